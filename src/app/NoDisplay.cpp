// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoDisplay.h"

#include "cli/Output.h"

#include <QCoreApplication>
#include <QList>

#include <unistd.h>

#include <cstdio>

namespace {

QString requestedPlatform;
QtMessageHandler previousHandler = nullptr;

// A message held back while the platform starts.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> held;

// The platform is up: Qt's messages go out as ever, those held first.
void platformStarted()
{
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : std::as_const(held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
}

// What the program says when the platform cannot start, in Chinese and
// English, on two lines. `display` is $DISPLAY (empty: not set),
// `platform` the platform asked for with -platform or QT_QPA_PLATFORM
// (empty: Qt's own choice).
QString noDisplayText(const QString& display, const QString& platform)
{
    QString reason;
    if (!platform.isEmpty()) {
        reason = QStringLiteral("图形平台“%1”无法启动，无法打开窗口 / the display platform '%1' "
                                "cannot start: the window cannot open")
                     .arg(platform);
    } else if (display.isEmpty()) {
        reason = QStringLiteral("没有图形显示（未设置 DISPLAY），无法打开窗口 / no display "
                                "(DISPLAY is not set): the window cannot open");
    } else {
        reason = QStringLiteral("没有图形显示（无法连接到 %1），无法打开窗口 / no display (cannot "
                                "connect to %1): the window cannot open")
                     .arg(display);
    }
    return reason + QStringLiteral("\n命令行不需要图形显示，jiepaixing --help 列出各个命令 / the "
                                   "command words need no display: jiepaixing --help lists them\n");
}

void holdOrSayNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        held.append({type, QByteArray(context.category), text});
        return;
    }
    // Qt would abort now: the platform cannot start.
    const QByteArray message = cli::encodedLoosely(
        noDisplayText(qEnvironmentVariable("DISPLAY"), requestedPlatform), cli::terminalEncoding());
    std::fwrite(message.constData(), 1, static_cast<std::size_t>(message.size()), stderr);
    std::fflush(stderr);
    // The application is half made: nothing of it may run its teardown.
    _exit(1);
}

// The platform asked for on the command line ("-platform xcb",
// "--platform=xcb") or else in QT_QPA_PLATFORM; empty for Qt's own choice.
QString platformAskedFor(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        for (const char* name : {"-platform", "--platform"}) {
            if (argument == QLatin1String(name) && i + 1 < argc) {
                return QString::fromLocal8Bit(argv[i + 1]);
            }
            if (argument.startsWith(QLatin1String(name) + QLatin1Char('='))) {
                return argument.section(QLatin1Char('='), 1);
            }
        }
    }
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}

} // namespace

void guardPlatformStart(int argc, char* argv[])
{
    requestedPlatform = platformAskedFor(argc, argv);
    previousHandler = qInstallMessageHandler(holdOrSayNoDisplay);
    // Called from the application's constructor once the platform is up.
    qAddPreRoutine(platformStarted);
}
