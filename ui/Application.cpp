#include "Application.h"

#include "ApplicationTitle.h"
#include "QtDialogs.h"
#include "Unit1.h"
#include "toolkit/Fonts.h"

#include <QApplication>
#include <QLibraryInfo>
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

int runApplication(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("jiepaixing"));
    // The title is not made the display name: on X11 Qt would append it to
    // every window caption.
    installQtTranslations(app);
    installFontSubstitutions();
    try {
        const Environment env = desktopEnvironment();
        TForm1 form(env);
        const QRect screen = form.screen()->availableGeometry();
        form.move(screen.center() - form.rect().center());
        form.show();
        return app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QString::fromUtf8(kApplicationTitle),
                              QString::fromUtf8(e.what()));
        return 1;
    }
}

} // namespace ui
