// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtDialogs.h"

#include "ApplicationTitle.h"
#include "diary/DiaryFile.h"
#include "widgets/DateConvert.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>

namespace {

QWidget* activeParent()
{
    // Null while no window of the program is active; the dialog then opens without a parent.
    return QApplication::activeWindow();
}

// The file list's size, type and date columns in the dialog's language: Qt
// words them by the desktop's ("246 bytes", "Folder", "12/18/26 8:45 AM")
// while the rest of its dialog speaks Chinese.
class ChineseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Answers afresh from the file system model's own records on each request and stores nothing,
    // so the texts follow the model.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Other roles, such as icons and alignment, pass through untouched, as does everything
        // when the source is not a file system model.
        if (role != Qt::DisplayRole || !files) {
            return QIdentityProxyModel::data(index, role);
        }
        // The index belongs to this proxy, while the file system model's functions accept only
        // indexes of its own.
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case kSizeColumn: {
            const QFileInfo info = files->fileInfo(source);
            // A default-constructed QLocale is the application's default, which setUpApplication
            // sets to Chinese, so the size follows that and not the desktop.
            return info.isDir() ? QString() : QLocale().formattedDataSize(info.size());
        }
        case kTypeColumn: {
            const QFileInfo info = files->fileInfo(source);
            if (info.isDir()) {
                return QStringLiteral("文件夹");
            }
            // suffix() is what follows the last dot: "a.tar.gz" shows as "GZ 文件", and a name
            // without a dot as plain "文件".
            return info.suffix().isEmpty() ? QStringLiteral("文件")
                                           : info.suffix().toUpper() + QStringLiteral(" 文件");
        }
        case kDateColumn:
            return QLocale().toString(files->lastModified(source), QStringLiteral("yyyy-M-d H:mm"));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

private:
    // QFileSystemModel's columns: name, size, type, date modified.
    static constexpr int kSizeColumn = 1;
    static constexpr int kTypeColumn = 2;
    static constexpr int kDateColumn = 3;
};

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
    // Starts with no standard button, so that the two added below, with the caller's wording, are
    // the only ones.
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(ui::kApplicationTitle), text,
                    QMessageBox::NoButton, activeParent());
    QPushButton* accept = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton* decline = box.addButton(no, QMessageBox::RejectRole);
    // Enter on the freshly opened box declines, and so does Escape or closing it: agreeing takes a
    // deliberate choice of the other button.
    box.setDefaultButton(decline);
    box.setEscapeButton(decline);
    box.exec();
    // Compared by pointer, because exec() gives no standard button code for buttons added with
    // their own text.
    return box.clickedButton() == accept;
}

QString QtDialogs::saveFileName(const QString& proposedName, const QString& filter,
                                QString* selectedFilter)
{
    // Qt's own dialog, which speaks Chinese with the program: a desktop's
    // native one (GNOME's, through the GTK theme) would speak the desktop's
    // language around Chinese buttons. Replacing a file is asked after the
    // name is complete (askSavePath), not here.
    QFileDialog dialog(activeParent(), QString(), proposedName, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    // Set after the options, since a proxy model takes effect only in Qt's own dialog, not in a
    // native one. The dialog is the proxy's parent and deletes it.
    dialog.setProxyModel(new ChineseFileColumns(&dialog));
    if (selectedFilter && !selectedFilter->isEmpty()) {
        dialog.selectNameFilter(*selectedFilter);
    }
    if (dialog.exec() != QDialog::Accepted) {
        // A null string tells the caller that the user cancelled; `selectedFilter` then keeps the
        // value it came with.
        return QString();
    }
    if (selectedFilter) {
        *selectedFilter = dialog.selectedNameFilter();
    }
    // value(0) gives an empty string rather than failing if the list has no entry.
    return dialog.selectedFiles().value(0);
}

bool QtDialogs::print(QPrinter& printer)
{
    // The dialog writes the user's choices into `printer`; nothing is printed here, so the caller
    // paints after a true result.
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
    // Static because the environment carries only a pointer to it: the object must outlive this
    // call, and every environment made here shares it.
    static QtDialogs dialogs;
    Environment env;
    // A function rather than a stored date, so a program left open past midnight gets the new day.
    env.today = [] { return toDate(QDate::currentDate()); };
    // This location contains the application name, so setApplicationName must have run before;
    // otherwise the path would point to a different folder.
    env.rosterPath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                     QStringLiteral("/Rirozu.nam");
    env.diaryPath = diary::defaultDiaryPath();
    env.dialogs = &dialogs;
    return env;
}
