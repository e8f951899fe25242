// SPDX-License-Identifier: GPL-3.0-or-later
// The window library's entry for commands that draw (pictures, PDF): a
// QGuiApplication on the offscreen platform, so that fonts, QImage,
// QPainter and QPdfWriter work with no display, then the command.
//
// Plugging in a command that draws:
//  1. list its call in cli::needsDrawing (cli/Cli.cpp), so that the program
//     routes it here rather than to the command line;
//  2. answer its word in runDrawingCommand below with a function that
//     returns a cli::Result (its bytes for stdout and stderr and its
//     status), built like the command line's own (cli/Command.h);
//  3. test it in-process under QT_QPA_PLATFORM=offscreen, and on the real
//     program with no display (tests/cli/cli_without_display.sh).
#include "cli/Cli.h"
#include "drawing/YearPictures.h"
#include "paint/Fonts.h"

#include <QGuiApplication>

namespace {

// Qt's platform start-up speaks of the desktop session it looks for ("QStandardPaths:
// XDG_RUNTIME_DIR not set ..." under cron or ssh), which a command that draws
// offscreen has no use for: its debug, info and warning messages are held
// back while the application starts. Critical and fatal ones still go out,
// and every message after the start does.
QtMessageHandler startUpHandler = nullptr;

void quietStartUp(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if ((type == QtCriticalMsg || type == QtFatalMsg) && startUpHandler) {
        startUpHandler(type, context, message);
    }
}

cli::Result runDrawingCommand(const QStringList& arguments, engine::Date today)
{
    // The year's PNG and PDF (cli/Year.h); the command line answers the rest.
    installYearPictures();
    return cli::run(arguments, today);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int jpx_drawing_main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    startUpHandler = qInstallMessageHandler(quietStartUp);
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(startUpHandler);
    installFontSubstitutions();
    return cli::finish(runDrawingCommand(QCoreApplication::arguments(), cli::localToday()));
}
