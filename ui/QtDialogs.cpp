/*
 * Shows the program's messages, questions and file and print dialogs through Qt, and builds the
 * Environment that hands them to the windows. The boxes run modally, so a caller gets the user's
 * answer as the return value. One shared QtDialogs object serves every Environment built here.
 */
#include "QtDialogs.h"

#include "ApplicationTitle.h"
#include "diary/DiaryFile.h"
#include "toolkit/DateConvert.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// Null when no window of the program is active; the box then opens as a window without a parent.
QWidget* activeParent()
{
    return QApplication::activeWindow();
}

} // namespace

void QtDialogs::message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(ui::kApplicationTitle), text,
                    QMessageBox::Ok, activeParent());
    box.exec();
}

void QtDialogs::error(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ui::kApplicationTitle), text,
                    QMessageBox::Ok, activeParent());
    box.exec();
}

bool QtDialogs::ask(const QString& text, const QString& yes, const QString& no)
{
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(ui::kApplicationTitle), text,
                    QMessageBox::NoButton, activeParent());
    QPushButton* accept = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton* decline = box.addButton(no, QMessageBox::RejectRole);
    // Return and Escape both lead to the refusal, so true comes back only when the user picks the
    // accepting button itself.
    box.setDefaultButton(decline);
    box.setEscapeButton(decline);
    box.exec();
    return box.clickedButton() == accept;
}

QString QtDialogs::saveFileName(const QString& proposedName, const QString& filter,
                                QString* selectedFilter)
{
    // Qt's own dialog, which speaks Chinese with the program: a desktop's
    // native one (GNOME's, through the GTK theme) would speak the desktop's
    // language around Chinese buttons. Replacing a file is asked after the
    // name is complete (askSavePath), not here.
    return QFileDialog::getSaveFileName(
        activeParent(), QString(), proposedName, filter, selectedFilter,
        QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
}

bool QtDialogs::print(QPrinter& printer)
{
    QPrintDialog dialog(&printer, activeParent());
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::showModal(QDialog& dialog)
{
    dialog.exec();
}

void QtDialogs::openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

Environment desktopEnvironment()
{
    // Static, because env.dialogs keeps a pointer to it after this function has returned.
    static QtDialogs dialogs;
    Environment env;
    // A function, not a stored date: a program left open past midnight gets the new day at its
    // next call.
    env.today = [] { return toDate(QDate::currentDate()); };
    env.rosterPath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                     QStringLiteral("/Rirozu.nam");
    env.diaryPath = diary::defaultDiaryPath();
    env.dialogs = &dialogs;
    return env;
}
