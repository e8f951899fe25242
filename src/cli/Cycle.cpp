// SPDX-License-Identifier: GPL-3.0-or-later
// cycle: the phase of each day and the expected delivery date.
#include "Cli.h"
#include "Command.h"
#include "Values.h"
#include "engine/engine.h"

namespace cli {

namespace {

// Resolves the options into a start, a cycle length, a first day and a day count, has the engine
// work out the phases and the delivery date, then writes both in the chosen format. Only
// --last-period is required; each other value falls back to one resolved before it or to an engine
// constant.
QString cycleText(const Command& command, engine::Date today)
{
    const Format format = command.format();
    const engine::Date start = dateValue(command.required(QStringLiteral("last-period")), today);
    const auto lengthText = command.value(QStringLiteral("length"));
    // Must be settled before the day count, which falls back to it: --length 30 without --days
    // lists 30 days, while --length 30 --days 5 lists 5 days of the same 30-day cycle.
    const int length =
        lengthText ? cycleLengthValue(*lengthText, command) : engine::kCycleLengthDefault;
    const auto fromText = command.value(QStringLiteral("from"));
    // Moves just the first day listed. The phases are still reckoned from the last period start,
    // which goes to cycleDays separately.
    const engine::Date from = fromText ? dateValue(*fromText, today) : start;
    const auto daysText = command.value(QStringLiteral("days"));
    const int count = daysText ? dayCountValue(*daysText, command) : length;

    const std::vector<engine::CycleDay> days = engine::cycleDays(start, length, from, count);
    // A delivery date past the last date the program handles is left out.
    const engine::Date delivery = engine::deliveryDate(start, length);
    // Decided once for all three formats, which show a missing delivery date differently: text and
    // CSV drop the line, while JSON keeps the key with null.
    const bool hasDelivery = delivery <= engine::kLastDate;
    QString out;
    switch (format) {
    case Format::Text:
        for (const engine::CycleDay& d : days) {
            // Text output takes the engine's own date wording; CSV and JSON use isoText instead,
            // so the two date styles should not be swapped.
            out += QString::fromStdString(engine::dateText(d.day)) + QLatin1Char('\t') +
                   QString::fromUtf8(engine::cyclePhaseText(d.phase)) + QLatin1Char('\n');
        }
        if (hasDelivery) {
            out += QStringLiteral("预产期\t") + QString::fromStdString(engine::dateText(delivery)) +
                   QLatin1Char('\n');
        }
        return out;
    case Format::Csv:
        out += csvLine({QStringLiteral("date"), QStringLiteral("phase")});
        for (const engine::CycleDay& d : days) {
            out += csvLine({isoText(d.day), QString::fromUtf8(engine::cyclePhaseText(d.phase))});
        }
        // The delivery date as a last row, its "phase" the word the text
        // output gives it.
        if (hasDelivery) {
            out += csvLine({isoText(delivery), QStringLiteral("预产期")});
        }
        return out;
    case Format::Json:
        break;
    }
    // Each day becomes a finished JSON object first; jsonArray then joins them, and the outer
    // object is put together by hand below, since its two members are an array and a string or
    // null.
    QStringList objects;
    for (const engine::CycleDay& d : days) {
        objects.append(
            jsonObject({{QStringLiteral("date"), jsonString(isoText(d.day))},
                        {QStringLiteral("phase"),
                         jsonString(QString::fromUtf8(engine::cyclePhaseText(d.phase)))}}));
    }
    return QStringLiteral("{\n  \"days\": ") + jsonArray(objects, QStringLiteral("  ")) +
           QStringLiteral(",\n  \"delivery\": ") +
           (hasDelivery ? jsonString(isoText(delivery)) : QStringLiteral("null")) +
           QStringLiteral("\n}\n");
}

} // namespace

// Declares the options and hands over to runCommand. The body captures today by value, so every
// date in one run is read against the same day.
Result cycle(const QStringList& arguments, engine::Date today)
{
    Command command(
        QStringLiteral("cycle"),
        QStringLiteral("--last-period 日期 [--length 天数] [--from 日期] [--days 天数] "
                       "[--format text|csv|json] [--output 文件] [--encoding utf-8|gbk]"),
        QStringLiteral("月经周期：每天的阶段（月经期/安全期/受孕期）和预产期。\n"
                       "Menstrual cycle: each day's phase (menstruation, safe, fertile) and the "
                       "expected delivery date."),
        {
            {QStringLiteral("last-period"), QStringLiteral("日期"),
             QStringLiteral("末次月经开始时间"), QStringLiteral("first day of the last period")},
            {QStringLiteral("length"), QStringLiteral("天数"),
             QStringLiteral("月经周期，21~60，默认 28"),
             QStringLiteral("cycle length, 21..60, 28 by default")},
            {QStringLiteral("from"), QStringLiteral("日期"),
             QStringLiteral("从哪天起，默认末次月经开始时间"),
             QStringLiteral("first day printed, the last period start by default")},
            {QStringLiteral("days"), QStringLiteral("天数"),
             QStringLiteral("列多少天，1~999，默认一个周期"),
             QStringLiteral("days printed, 1..999, one cycle by default")},
        });
    return runCommand(command, arguments,
                      [today](const Command& c) { return cycleText(c, today); });
}

} // namespace cli
