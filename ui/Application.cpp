#include "Application.h"

#include "Fonts.h"
#include "QtDialogs.h"
#include "Unit1.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include <exception>
#include <memory>

namespace ui {

int runApplication(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("jiepaixing"));
    // The title is not made the display name: on X11 Qt would append it to
    // every window caption.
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
