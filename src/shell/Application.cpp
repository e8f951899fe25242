// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "AppIcon.h"
#include "ApplicationTitle.h"
#include "QtDialogs.h"
#include "files/FileWriter.h"
#include "paint/Fonts.h"
#include "widgets/FocusStyle.h"
#include "windows/common/ErrorText.h"
#include "windows/main/Accessibility.h"
#include "windows/main/MainWindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>

#include <exception>

namespace ui {

bool installQtTranslations(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

void setUpApplication(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("jiepaixing"));
    // The title is not made the display name: on X11 Qt would append it to
    // every window caption.

    // The desktop entry's name lets the desktop match windows to the menu
    // entry (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(JPX_APP_ID));
    // The installed icons in the sizes the desktop asks for, compiled in so
    // that a program run from the build folder shows them too.
    QApplication::setWindowIcon(applicationIcon());
    // Qt's own widgets and dialogs (the pop-up calendars, the file dialog)
    // speak Chinese whatever the desktop's language; the dates and numbers
    // the program writes are made by the engine and do not follow it.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QApplication::setStyle(new FocusStyle);
    accessibility::installRoles();
    installQtTranslations(app);
    installFontSubstitutions();
}

int runApplication(int argc, char* argv[])
{
    ignoreFileSizeSignal();
    QApplication app(argc, argv);
    setUpApplication(app);
    try {
        const Environment env = desktopEnvironment();
        MainWindow form(env);
        const QRect screen = form.screen()->availableGeometry();
        form.move(screen.center() - form.rect().center());
        form.show();
        return app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QString::fromUtf8(kApplicationTitle), errorText(e));
        return 1;
    }
}

} // namespace ui
