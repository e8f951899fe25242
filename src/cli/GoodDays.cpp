// SPDX-License-Identifier: GPL-3.0-or-later
// good-days: the good-day list as the main window lists it.
#include "Cli.h"
#include "Command.h"
#include "Values.h"
#include "engine/engine.h"
#include "lunar/lunar.h"

#include <algorithm>

namespace cli {

namespace {

// Turns the options of a good-days call into the finished text of the list. goodDays() declares
// the options and hands runCommand() a function that reads the format first, then lets
// listedDays() collect the days and listText() write them as plain lines, CSV or JSON. A ListedDay
// carries the engine's entry text together with the score and date read back from it, because the
// plain form prints the entry while the other two need separate fields. Its weekday and lunar
// texts stay empty unless --lunar is set.
struct ListedDay {
    QString entry;
    int score;
    engine::Date day;
    QString weekday;
    QString lunar;
};

QString lunarTextOf(engine::Date day)
{
    // lunarDate() can come back without a value; the text is then empty and the day still keeps
    // its row.
    const auto date = lunar::lunarDate(day);
    return date ? QString::fromStdString(lunar::lunarText(*date)) : QString();
}

// The window's state for the options: single mode pairs A with itself, and a
// birthday later than the query date moves the query date to it.
std::vector<ListedDay> listedDays(const Command& command, engine::Date today)
{
    const QString order =
        command.choice(QStringLiteral("order"), {QStringLiteral("score"), QStringLiteral("date")},
                       QStringLiteral("date"));
    const engine::Date a = dateValue(command.required(QStringLiteral("a")), today);
    const auto bText = command.value(QStringLiteral("b"));
    const engine::Date b = bText ? dateValue(*bText, today) : a;
    const auto fromText = command.value(QStringLiteral("from"));
    // The latest of the three dates wins. With A born 1980-3-8, B born 1992-11-20 and --from
    // 1990-1-1 the query starts on 1992-11-20, so no day before both are born is asked for.
    const engine::Date query = std::max({fromText ? dateValue(*fromText, today) : today, a, b});

    // The full score has to be known before the floor is read, since both the default floor and
    // the bounds of a given one depend on it.
    const int fullScore = engine::comparePair(engine::birthdayGap(a, b)).fullScore;
    const auto spanText = command.value(QStringLiteral("span"));
    const int span = spanText ? spanValue(*spanText, command) : 365;
    const int floor = floorOption(command, fullScore);

    std::vector<std::string> entries = engine::goodDayEntries(a, b, query, span, floor);
    // For date order the entries stay as the engine returned them. The sort compares whole entry
    // strings, so it has to run here, before they are taken apart into fields.
    if (order == QLatin1String("score")) {
        engine::sortEntriesAsText(entries);
    }

    const bool withLunar = command.isSet(QStringLiteral("lunar"));
    std::vector<ListedDay> days;
    days.reserve(entries.size());
    for (const std::string& entry : entries) {
        // Score and date are read out of the same entry string that is printed, so the fields of a
        // row belong together in every format and either order.
        const engine::Date day = engine::entryDate(entry, currentYear(today));
        days.push_back({QString::fromStdString(entry), engine::entryScore(entry), day,
                        withLunar ? QString::fromStdString(lunar::weekdayText(day)) : QString(),
                        withLunar ? lunarTextOf(day) : QString()});
    }
    return days;
}

QString listText(const std::vector<ListedDay>& days, Format format, bool withLunar)
{
    QString out;
    if (format == Format::Text) {
        for (const ListedDay& d : days) {
            out += d.entry;
            if (withLunar) {
                // Tabs separate the added columns. A day without a lunar text still gets its
                // second tab, which keeps the number of columns constant.
                out += QLatin1Char('\t') + d.weekday + QLatin1Char('\t') + d.lunar;
            }
            out += QLatin1Char('\n');
        }
        return out;
    }
    if (format == Format::Csv) {
        // The header and the rows below test the same flag; a column added to one must be added to
        // the other in the same place.
        out += withLunar ? csvLine({QStringLiteral("score"), QStringLiteral("date"),
                                    QStringLiteral("weekday"), QStringLiteral("lunar")})
                         : csvLine({QStringLiteral("score"), QStringLiteral("date")});
        for (const ListedDay& d : days) {
            QStringList row{QString::number(d.score), isoText(d.day)};
            if (withLunar) {
                row << d.weekday << d.lunar;
            }
            out += csvLine(row);
        }
        return out;
    }
    QStringList objects;
    for (const ListedDay& d : days) {
        // jsonObject() inserts values as they are, so the score goes in as a bare number while
        // texts must pass through jsonString() first.
        QList<std::pair<QString, QString>> members{
            {QStringLiteral("score"), QString::number(d.score)},
            {QStringLiteral("date"), jsonString(isoText(d.day))},
        };
        if (withLunar) {
            members.append({QStringLiteral("weekday"), jsonString(d.weekday)});
            members.append({QStringLiteral("lunar"), jsonString(d.lunar)});
        }
        objects.append(jsonObject(members));
    }
    // jsonArray() ends at its bracket, so the closing line break is added here.
    return jsonArray(objects) + QLatin1Char('\n');
}

} // namespace

Result goodDays(const QStringList& arguments, engine::Date today)
{
    Command command(QStringLiteral("good-days"),
                    QStringLiteral("--a 日期 [--b 日期] [--from 日期] [--span 天数] [--floor 分数] "
                                   "[--order score|date] [--format text|csv|json] [--lunar] "
                                   "[--output 文件] [--encoding utf-8|gbk]"),
                    QStringLiteral("列出好日子，与主窗口的好日子列表相同。\n"
                                   "Lists the good days exactly as the main window lists them."),
                    {
                        birthdayAOption(),
                        birthdayBOption(),
                        {QStringLiteral("from"), QStringLiteral("日期"),
                         QStringLiteral("查询日期，默认今天；早于生日时取生日"),
                         QStringLiteral("query date, today by default; a later birthday moves it")},
                        {QStringLiteral("span"), QStringLiteral("天数"),
                         QStringLiteral("查多少天，1~999，默认 365"),
                         QStringLiteral("days to scan, 1..999, 365 by default")},
                        floorOptionSpec(),
                        {QStringLiteral("order"), QStringLiteral("score|date"),
                         QStringLiteral("排列：按分数或按日期，默认按日期"),
                         QStringLiteral("order by score (as text) or by date, date by default")},
                        {QStringLiteral("lunar"), QString(), QStringLiteral("加上星期和农历"),
                         QStringLiteral("add the weekday and the lunar date")},
                    });
    return runCommand(command, arguments, [today](const Command& c) {
        const Format format = c.format();
        return listText(listedDays(c, today), format, c.isSet(QStringLiteral("lunar")));
    });
}

} // namespace cli
