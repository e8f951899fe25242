// SPDX-License-Identifier: GPL-3.0-or-later
// compare: the pair-comparison row of the main window for two birthdays.
#include "Cli.h"
#include "Command.h"
#include "Values.h"
#include "engine/engine.h"

namespace cli {

namespace {

// Computes the comparison once and renders it as text, CSV or JSON from one pair of parallel
// lists, so the three formats cannot drift apart. Runs as the body of runCommand, after parsing; a
// missing --a or --b leaves here as a usage refusal thrown by required().
QString comparisonText(const Command& command, engine::Date today)
{
    const Format format = command.format();
    const QString aText = command.required(QStringLiteral("a"));
    const QString bText = command.required(QStringLiteral("b"));
    const engine::Date a = dateValue(aText, today);
    const engine::Date b = dateValue(bText, today);
    const engine::PairComparison pair = engine::comparePair(engine::birthdayGap(a, b));

    // Names and values are matched by position: a new figure goes into both lists at the same
    // place. The JSON loop below runs over names and indexes values, so a shorter values list
    // would be read past its end.
    const QStringList names{QStringLiteral("gap"), QStringLiteral("intellectual"),
                            QStringLiteral("physical"), QStringLiteral("emotional"),
                            QStringLiteral("full_score")};
    const QStringList values{QString::number(pair.gap), QString::number(pair.intellectualOffset),
                             QString::number(pair.physicalOffset),
                             QString::number(pair.emotionalOffset),
                             QString::number(pair.fullScore)};
    switch (format) {
    case Format::Text:
        // The text form is one tab-separated line without the names, so a script reading it
        // depends on the order above.
        return values.join(QLatin1Char('\t')) + QLatin1Char('\n');
    case Format::Csv:
        return csvLine(names) + csvLine(values);
    case Format::Json:
        break;
    }
    QList<std::pair<QString, QString>> members;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The values are plain decimal numbers, so they go into the JSON as they are; a text value
        // would first need jsonString, as the cycle command does for its dates.
        members.append({names[i], values[i]});
    }
    return jsonObject(members) + QLatin1Char('\n');
}

} // namespace

Result compare(const QStringList& arguments, engine::Date today)
{
    Command command(
        QStringLiteral("compare"),
        QStringLiteral("--a 日期 --b 日期 [--format text|csv|json] [--output 文件] "
                       "[--encoding utf-8|gbk]"),
        QStringLiteral("比较两人的生日：出生日相隔、智力/体力/情绪同步隔、满分。\n"
                       "Compares two birthdays: the gap in days, the intellectual, physical and "
                       "emotional sync offsets, the full score."),
        {
            {QStringLiteral("a"), QStringLiteral("日期"), QStringLiteral("甲方生日"),
             QStringLiteral("party A's birthday")},
            {QStringLiteral("b"), QStringLiteral("日期"), QStringLiteral("乙方生日"),
             QStringLiteral("party B's birthday")},
        });
    return runCommand(command, arguments,
                      [today](const Command& c) { return comparisonText(c, today); });
}

} // namespace cli
