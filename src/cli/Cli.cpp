// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cli.h"

#include "Command.h"
#include "Year.h"

#include <QCoreApplication>
#include <QDate>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace cli {

namespace {

// generalUsage() cuts its excerpt out of this text: it looks for the "用法 / Usage:" heading and
// stops at the next blank line. Keep the heading as it is and put no blank line inside the usage
// block, or refusals will show a wrong excerpt.
QString generalHelp()
{
    return QStringLiteral(
        "节拍星 命令行 / 节拍星 command line\n"
        "\n"
        "用法 / Usage:\n"
        "  jiepaixing good-days --a 日期 [--b 日期] [--from 日期] [--span 天数] [--floor 分数]\n"
        "                       [--order score|date] [--format text|csv|json] [--lunar]\n"
        "                       [--output 文件] [--encoding utf-8|gbk]\n"
        "  jiepaixing compare --a 日期 --b 日期 [--format text|csv|json] [--output 文件]\n"
        "                     [--encoding utf-8|gbk]\n"
        "  jiepaixing year --a 日期 [--b 日期] --year 年份 [--floor 分数]\n"
        "                  --format csv|json|png|pdf [--output 文件] [--query 日期] [--chart "
        "日期]\n"
        "                  [--lunar] [--encoding utf-8|gbk]\n"
        "  jiepaixing cycle --last-period 日期 [--length 天数] [--from 日期] [--days 天数]\n"
        "                   [--format text|csv|json] [--output 文件] [--encoding utf-8|gbk]\n"
        "  jiepaixing diary [add|remove 日期] [--diary 文件] [--format text|csv|json]\n"
        "                   [--output 文件] [--encoding utf-8|gbk]\n"
        "  jiepaixing <命令 / command> --help\n"
        "  jiepaixing --version\n"
        "  jiepaixing                 不带参数启动窗口 / with no arguments: the window\n"
        "\n"
        "命令 / Commands:\n"
        "  good-days   好日子列表，与主窗口的列表相同 / the good-day list, as the main window "
        "lists it\n"
        "  compare     两人生日比较：相隔天数、三个同步隔、满分 / two birthdays compared: gap, "
        "sync offsets, full score\n"
        "  year        全年每天的评分和好日子，或全年一览的图片 / every day of a year with its "
        "score, or the year's picture\n"
        "  cycle       月经周期：每天的阶段和预产期 / menstrual cycle: each day's phase and the "
        "delivery date\n"
        "  diary       周期记录：月经开始日、学习周期和预测 / the cycle diary: period starts, "
        "the learned cycle, predictions\n"
        "\n"
        "日期写作 年-月-日，如 1980-3-8 / dates are written year-month-day, e.g. 1980-3-8.\n"
        "--output 文件：结果整个写入文件，写不成时旧文件不变 / --output FILE: the result is "
        "written to the file whole, or the old file is kept.\n"
        "输入有误时退出码为 2，不输出任何结果 / refused input exits with status 2 and prints no "
        "result.\n");
}

// The usage lines of the general help, for refusals of the command line as
// a whole.
QString generalUsage()
{
    const QString help = generalHelp();
    const qsizetype from = help.indexOf(QStringLiteral("用法 / Usage:"));
    // The blank line that ends the block is two line feeds in a row; the + 1 below keeps the first
    // of them, so the last usage line is ended and the "See" line that usageRefusal() adds starts
    // on its own line.
    const qsizetype to = help.indexOf(QStringLiteral("\n\n"), from);
    return help.mid(from, to - from + 1);
}

// For calls that no command has taken. A refusal inside a command comes from runCommand() instead
// and shows only that command's usage.
Result usageRefusal(const QString& message)
{
    return {{},
            encodedLoosely(message + QLatin1Char('\n') + generalUsage() +
                               QStringLiteral("详见 / See: jiepaixing --help\n"),
                           terminalEncoding()),
            kRefused};
}

// The command words and their runs. A new command adds its line here (and
// to needsDrawing when it draws).
struct CommandWord {
    // Compared exactly and with case, so "Year" is an unknown command.
    QLatin1String word;
    Result (*run)(const QStringList& arguments, engine::Date today);
};
const CommandWord kCommands[] = {
    {QLatin1String("good-days"), goodDays}, {QLatin1String("compare"), compare},
    {QLatin1String("cycle"), cycle},        {QLatin1String("year"), year},
    {QLatin1String("diary"), cycleDiary},
};

bool isHelpOrVersion(const QString& argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h") ||
           argument == QLatin1String("--version");
}

// The first argument that is not one of Qt's window options or their values.
std::optional<QString> firstForeignArgument(const QStringList& arguments)
{
    // Index 0 is the program's name and is never judged.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        bool valueFollows = false;
        if (!isWindowOption(arguments[i], &valueFollows)) {
            return arguments[i];
        }
        // In "-platform offscreen" the value "offscreen" would otherwise count as foreign. When
        // such an option stands last, the extra step only ends the loop and the missing value is
        // not reported here.
        if (valueFollows) {
            ++i;
        }
    }
    return std::nullopt;
}

// Writes and flushes; the error number of a failed write, 0 when all went.
int writeAll(std::FILE* stream, const QByteArray& bytes)
{
    // A failed call may leave errno untouched; clearing it keeps an older number from being
    // reported as the cause, and EIO below stands in so that a failure never returns 0.
    errno = 0;
    const auto size = static_cast<std::size_t>(bytes.size());
    // stdio buffers, so fwrite can take every byte and the full disk show only in fflush. Empty
    // output skips the write but is still flushed.
    if ((size > 0 && std::fwrite(bytes.constData(), 1, size, stream) != size) ||
        std::fflush(stream) != 0) {
        return errno != 0 ? errno : EIO;
    }
    return 0;
}

} // namespace

bool isWindowOption(const QString& argument, bool* valueFollows)
{
    // Qt's options: QGuiApplication's, its X11 platform's and QApplication's.
    static const QStringList withValue{
        QStringLiteral("platform"),
        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"),
        QStringLiteral("geometry"),
        QStringLiteral("qwindowtitle"),
        QStringLiteral("title"),
        QStringLiteral("qwindowicon"),
        QStringLiteral("icon"),
        QStringLiteral("session"),
        QStringLiteral("display"),
        QStringLiteral("name"),
        QStringLiteral("style"),
        QStringLiteral("stylesheet"),
        QStringLiteral("dialogs"),
        QStringLiteral("fontengine"),
        QStringLiteral("qmljsdebugger"),
    };
    static const QStringList flags{
        QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("testability"),
        QStringLiteral("nograb"),  QStringLiteral("dograb"),      QStringLiteral("sync"),
    };
    // Cleared before any return, so a caller that reuses its variable never sees the answer for an
    // earlier argument.
    if (valueFollows) {
        *valueFollows = false;
    }
    if (!argument.startsWith(QLatin1Char('-'))) {
        return false;
    }
    // Takes off two dashes at most: "---style" leaves "-style", which is in neither list.
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    if (equals >= 0) {
        // "--style=fusion" is looked up as "style" and carries its value with it, so valueFollows
        // stays false. A flag takes no value: "-reverse=1" is not a window option.
        return withValue.contains(name.left(equals));
    }
    if (withValue.contains(name)) {
        if (valueFollows) {
            *valueFollows = true;
        }
        return true;
    }
    return flags.contains(name);
}

bool needsDrawing(const QStringList& arguments)
{
    return needsYearPicture(arguments);
}

Route route(int argc, const char* const argv[])
{
    QStringList arguments;
    // Also stops at a null entry, and an argc of 0 gives an empty list, which the size test below
    // sends to the window.
    for (int i = 0; i < argc && argv[i] != nullptr; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (arguments.size() < 2) {
        return Route::Window;
    }
    const QString& first = arguments[1];
    if (!first.startsWith(QLatin1Char('-'))) {
        // needsDrawing() expects the command word first, so the program's name is dropped.
        return needsDrawing(arguments.mid(1)) ? Route::Drawing : Route::CommandLine;
    }
    // With "-platform offscreen good-days" the first argument is an option and "good-days" is
    // foreign: the call goes to the command line, where run() refuses it as an unexpected
    // argument.
    if (isHelpOrVersion(first) || firstForeignArgument(arguments)) {
        return Route::CommandLine;
    }
    return Route::Window;
}

bool isCommandLine(int argc, const char* const argv[])
{
    // False for a call that draws as well, since route() gives that a value of its own.
    return route(argc, argv) == Route::CommandLine;
}

Result run(const QStringList& arguments, engine::Date today)
{
    if (arguments.size() < 2) {
        return usageRefusal(QStringLiteral("缺少命令 / missing command"));
    }
    const QString word = arguments[1];
    // The command word stays at index 0, the place QCommandLineParser keeps for the program's name
    // and skips.
    const QStringList rest = arguments.mid(1);
    for (const CommandWord& command : kCommands) {
        if (word == command.word) {
            return command.run(rest, today);
        }
    }
    if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
        return {generalHelp().toUtf8(), {}, 0};
    }
    if (word == QLatin1String("--version")) {
        return {versionText().toUtf8(), {}, 0};
    }
    if (word.startsWith(QLatin1Char('-'))) {
        // Qt's window options pass; the first other argument is refused.
        const std::optional<QString> foreign = firstForeignArgument(arguments);
        // route() opens the window for a call made up of window options alone, so this answers
        // code that calls run() directly.
        if (!foreign) {
            return usageRefusal(QStringLiteral("缺少命令 / missing command"));
        }
        if (foreign->startsWith(QLatin1Char('-'))) {
            return usageRefusal(unknownOptionText(*foreign));
        }
        return usageRefusal(QStringLiteral("多余的参数 / unexpected argument '%1'").arg(*foreign));
    }
    return usageRefusal(QStringLiteral("未知命令 / unknown command '%1'").arg(word));
}

// The date is read once and handed down, so one run keeps to one day even across midnight, and a
// caller of run() can choose its own.
engine::Date localToday()
{
    const QDate today = QDate::currentDate();
    return engine::makeDate(today.year(), today.month(), today.day());
}

int finish(const Result& result)
{
    QByteArray err = result.err;
    int status = result.status;
    // Standard output goes first, so that its failure can still be told on standard error. The
    // failure replaces the command's own status, whether that was 0 or 2.
    const int outError = writeAll(stdout, result.out);
    if (outError != 0) {
        status = kFailed;
        // A reader that left needs no word of it (where SIGPIPE has not
        // already ended the run).
        if (outError != EPIPE) {
            // The empty path makes writeFailureText() speak of standard output instead of a file.
            err += encodedLoosely(writeFailureText(QString(), outError) + QLatin1Char('\n'),
                                  terminalEncoding());
        }
    }
    // The result is not looked at: when standard error fails too, there is nowhere left to say so.
    writeAll(stderr, err);
    return status;
}

int main(int argc, char* argv[])
{
    // Must exist before QCoreApplication::arguments() is asked, and must outlive the run.
    QCoreApplication app(argc, argv);
    // The data folder (the cycle diary's) is named after the program, not
    // after whatever the executable is called.
    QCoreApplication::setApplicationName(QStringLiteral("jiepaixing"));
    return finish(run(QCoreApplication::arguments(), localToday()));
}

} // namespace cli
