#include "Cli.h"

#include "Command.h"
#include "Year.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <cstring>
#include <memory>

namespace cli {

namespace {

QString generalHelp()
{
    return QStringLiteral(
        "节拍星 命令行 / 节拍星 command line\n"
        "\n"
        "用法 / Usage:\n"
        "  jiepaixing good-days --a 日期 [--b 日期] [--from 日期] [--span 天数] [--floor 分数]\n"
        "                       [--order score|date] [--format text|csv|json] [--lunar]\n"
        "                       [--encoding utf-8|gbk]\n"
        "  jiepaixing compare --a 日期 --b 日期 [--format text|csv|json] [--encoding utf-8|gbk]\n"
        "  jiepaixing year --a 日期 [--b 日期] --year 年份 [--floor 分数]\n"
        "                  --format csv|json|png|pdf [--output 文件] [--lunar] [--encoding utf-8|gbk]\n"
        "  jiepaixing cycle --last-period 日期 [--length 天数] [--from 日期] [--days 天数]\n"
        "                   [--format text|csv|json] [--encoding utf-8|gbk]\n"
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
        "\n"
        "日期写作 年-月-日，如 1980-3-8 / dates are written year-month-day, e.g. 1980-3-8.\n"
        "输入有误时退出码为 2，不输出任何结果 / refused input exits with status 2 and prints no "
        "result.\n");
}

Result usageRefusal(const QString& message)
{
    return {{}, (message + QStringLiteral("\n详见 / See: jiepaixing --help\n")).toUtf8(), kRefused};
}

engine::Date localToday()
{
    const QDate today = QDate::currentDate();
    return engine::makeDate(today.year(), today.month(), today.day());
}

void writeAll(std::FILE* stream, const QByteArray& bytes)
{
    if (!bytes.isEmpty()) {
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    }
    std::fflush(stream);
}

} // namespace

bool isCommandLine(int argc, const char* const argv[])
{
    if (argc < 2 || argv[1] == nullptr) {
        return false;
    }
    const char* first = argv[1];
    return first[0] != '-' || std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0 ||
           std::strcmp(first, "--version") == 0;
}

Result run(const QStringList& arguments, engine::Date today)
{
    if (arguments.size() < 2) {
        return usageRefusal(QStringLiteral("缺少命令 / missing command"));
    }
    const QString word = arguments[1];
    const QStringList rest = arguments.mid(1);
    if (word == QLatin1String("good-days")) {
        return goodDays(rest, today);
    }
    if (word == QLatin1String("compare")) {
        return compare(rest, today);
    }
    if (word == QLatin1String("cycle")) {
        return cycle(rest, today);
    }
    if (word == QLatin1String("year")) {
        return year(rest, today);
    }
    if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
        return {generalHelp().toUtf8(), {}, 0};
    }
    if (word == QLatin1String("--version")) {
        return {versionText().toUtf8(), {}, 0};
    }
    return usageRefusal(QStringLiteral("未知命令 / unknown command '%1'").arg(word));
}

int main(int argc, char* argv[])
{
    QStringList given;
    for (int i = 0; i < argc; ++i) {
        given << QString::fromLocal8Bit(argv[i]);
    }
    const auto make = yearPictures().makeApplication;
    const std::unique_ptr<QCoreApplication> app(wantsYearPicture(given) && make
                                                    ? make(argc, argv)
                                                    : new QCoreApplication(argc, argv));
    const Result result = run(QCoreApplication::arguments(), localToday());
    writeAll(stdout, result.out);
    writeAll(stderr, result.err);
    return result.status;
}

} // namespace cli
