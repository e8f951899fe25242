// SPDX-License-Identifier: GPL-3.0-or-later
// year: every day of a year as the year window shows it.
#include "Year.h"

#include "Command.h"
#include "Values.h"
#include "engine/engine.h"
#include "lunar/almanac.h"
#include "lunar/lunar.h"

namespace cli {

namespace {

// Holds the drawing function that setYearDrawing() stores and year() calls for png and pdf; while
// it is null such a call ends in a Failure. year() reads and bounds the options, notes days
// without a score, and then either writes the engine's days through daysText() or passes a request
// to the drawing function. needsYearPicture() answers beforehand whether a call wants a picture,
// using the same yearCommand() and kFormats so that both read the arguments alike. A program that
// can draw must therefore register its function before year() runs.
YearDrawing registered = nullptr;

// Shared by needsYearPicture() and year(), both with csv as the default. A format added here also
// needs a branch in year(), where whatever is not csv or json is treated as a picture.
const QStringList kFormats{QStringLiteral("csv"), QStringLiteral("json"), QStringLiteral("png"),
                           QStringLiteral("pdf")};

int yearValue(const QString& text)
{
    bool ok = false;
    // Blanks around the number are accepted. Two-digit years are not completed as they are in
    // dates: 27 means the year 27 and is held against the bounds as such.
    const int y = text.trimmed().toInt(&ok);
    if (!ok || y < engine::kFirstYear || y > engine::kLastYear) {
        throw Refusal{QStringLiteral("'%1' 不是 %2~%3 之间的年份 / '%1' is not a year of %2..%3")
                          .arg(text)
                          .arg(engine::kFirstYear)
                          .arg(engine::kLastYear),
                      false};
    }
    return y;
}

QString daysText(int y, int floor, const std::vector<engine::YearDay>& days, bool json,
                 bool withLunar)
{
    // Filled only with --lunar, so lunarOf() and the lookups in it must stay behind that flag.
    // Note i is used for day i, which relies on yearNotes() and yearDays() both running through
    // the year day by day from the same start.
    std::vector<lunar::DayNote> notes;
    if (withLunar) {
        notes = lunar::yearNotes(y);
    }
    auto lunarOf = [&](std::size_t i) {
        // The prefix is added only to a lunar text that exists; otherwise the field would hold the
        // bare prefix instead of being empty.
        return notes[i].lunar.empty()
                   ? QString()
                   : QStringLiteral("农历") + QString::fromStdString(notes[i].lunar);
    };
    if (!json) {
        // The rows below append their fields in exactly this order, and the four lunar columns
        // come last, so the first three keep their places with or without --lunar.
        QStringList header{QStringLiteral("date"), QStringLiteral("score"), QStringLiteral("good")};
        if (withLunar) {
            header << QStringLiteral("weekday") << QStringLiteral("lunar")
                   << QStringLiteral("festival") << QStringLiteral("solar_term");
        }
        QString out = csvLine(header);
        for (std::size_t i = 0; i < days.size(); ++i) {
            // A day before both are born has no score: an empty field.
            QStringList row{isoText(days[i].day),
                            days[i].scored ? QString::number(days[i].score) : QString(),
                            days[i].good ? QStringLiteral("1") : QStringLiteral("0")};
            if (withLunar) {
                row << QString::fromStdString(lunar::weekdayText(days[i].day)) << lunarOf(i)
                    << QString::fromStdString(notes[i].festival)
                    << QString::fromStdString(notes[i].solarTerm);
            }
            out += csvLine(row);
        }
        return out;
    }
    QStringList objects;
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Here the types are kept: the score is a bare number, or null for a day without one, and
        // good is true or false, where CSV has an empty field and 1 or 0.
        QList<std::pair<QString, QString>> members{
            {QStringLiteral("date"), jsonString(isoText(days[i].day))},
            {QStringLiteral("score"),
             days[i].scored ? QString::number(days[i].score) : QStringLiteral("null")},
            {QStringLiteral("good"),
             days[i].good ? QStringLiteral("true") : QStringLiteral("false")},
        };
        if (withLunar) {
            members.append({QStringLiteral("weekday"),
                            jsonString(QString::fromStdString(lunar::weekdayText(days[i].day)))});
            members.append({QStringLiteral("lunar"), jsonString(lunarOf(i))});
            members.append({QStringLiteral("festival"),
                            jsonString(QString::fromStdString(notes[i].festival))});
            members.append({QStringLiteral("solar_term"),
                            jsonString(QString::fromStdString(notes[i].solarTerm))});
        }
        objects.append(jsonObject(members));
    }
    // The two numbers are filled into the opening part before the array is appended, so a percent
    // sign in the data could not be taken for a placeholder. The floor appears only in JSON; CSV
    // has no place for it.
    return QStringLiteral("{\"year\": %1, \"floor\": %2, \"days\": ").arg(y).arg(floor) +
           jsonArray(objects) + QStringLiteral("}\n");
}

// Notes a year that begins before the first scored day (the later birthday;
// party A's own when B is not given): the days before it have no score.
void noteUnscored(const Command& command, int y, engine::Date firstScored, bool withB)
{
    // A first scored day on 1 January or earlier leaves no gap in the year. For 1992-11-20 the
    // year 1993 gets no note, 1992 gets the one about the days before it, and 1991 the one saying
    // that the whole year has no score.
    if (firstScored <= engine::makeDate(y, 1, 1)) {
        return;
    }
    const QString day = QString::fromStdString(engine::dateText(firstScored));
    const QString born = withB ? QStringLiteral("两人都出生后") : QStringLiteral("出生后");
    const QString bornEnglish =
        withB ? QStringLiteral("when both are born") : QStringLiteral("the birthday");
    if (firstScored > engine::makeDate(y, 12, 31)) {
        // The year is passed as a string so that all four texts fit one arg() call and each
        // placeholder is filled once.
        command.note(QStringLiteral("%1 年全年没有评分：%3（%2 起）才有评分 / no day of %1 has a "
                                    "score: scores start on %2, %4")
                         .arg(QString::number(y), day, born, bornEnglish));
    } else {
        command.note(QStringLiteral("%1 之前没有评分，%2才有 / no score before %1, %3")
                         .arg(day, born, bornEnglish));
    }
}

// The couple as the exports name it; party B only when given.
QString coupleText(engine::Date a, engine::Date b, bool withB)
{
    QString text = QStringLiteral("甲方生日: %1").arg(QString::fromStdString(engine::dateText(a)));
    // In single mode the caller's b equals a, so the dates alone cannot tell whether B was given;
    // the flag has to come from the option itself.
    if (withB) {
        text += QStringLiteral("    乙方生日: %1").arg(QString::fromStdString(engine::dateText(b)));
    }
    return text;
}

// The year command's options and help.
Command yearCommand()
{
    // Built afresh for each caller, because parsing fills in the Command. Keeping the option list
    // in one place makes the early check and the real run accept the same arguments.
    return Command(
        QStringLiteral("year"),
        QStringLiteral("--a 日期 [--b 日期] --year 年份 [--floor 分数] --format csv|json|png|pdf "
                       "[--output 文件] [--query 日期] [--chart 日期] [--lunar] "
                       "[--encoding utf-8|gbk]"),
        QStringLiteral("全年每天的评分和好日子，与全年一览窗口相同；png 和 pdf 为它的图片。\n"
                       "Every day of a year with its score and whether it is a good day, as the "
                       "year window shows it; png and pdf are its picture."),
        {
            birthdayAOption(),
            birthdayBOption(),
            {QStringLiteral("year"), QStringLiteral("年份"), QStringLiteral("哪一年，如 2027"),
             QStringLiteral("the year, e.g. 2027")},
            floorOptionSpec(),
            {QStringLiteral("format"), QStringLiteral("csv|json|png|pdf"),
             QStringLiteral("输出格式，默认 csv；png 和 pdf 为图片"),
             QStringLiteral("output format, csv by default; png and pdf are pictures")},
            {QStringLiteral("output"), QStringLiteral("文件"),
             QStringLiteral("结果写入文件（整个写入或不写）；png 和 pdf 必需"),
             QStringLiteral("write the result to a file (whole or not at all); required for "
                            "png and pdf")},
            {QStringLiteral("query"), QStringLiteral("日期"),
             QStringLiteral("png 和 pdf 上标出的查询日期"),
             QStringLiteral("the query date png and pdf mark")},
            {QStringLiteral("chart"), QStringLiteral("日期"),
             QStringLiteral("png 和 pdf 上标出的图表日期"),
             QStringLiteral("the chart date png and pdf mark")},
            {QStringLiteral("lunar"), QString(), QStringLiteral("加上星期、农历、节日和节气"),
             QStringLiteral("add the weekday, lunar date, festival and solar term")},
        });
}

} // namespace

void setYearDrawing(YearDrawing drawing)
{
    // The last call wins, and a null pointer takes the ability to draw away again.
    registered = drawing;
}

bool needsYearPicture(const QStringList& arguments)
{
    // The test for an empty list must come first, as the next one reads the first argument.
    if (arguments.isEmpty() || arguments[0] != QLatin1String("year")) {
        return false;
    }
    // The command's own reading of its options: a call it refuses is
    // refused here, without loading what draws.
    Command command = yearCommand();
    try {
        // Only the options and the format are looked at; the dates and the year are not converted
        // here. True therefore says that a picture is wanted, not that year() will accept the
        // call.
        command.parse(arguments);
        const QString format =
            command.choice(QStringLiteral("format"), kFormats, QStringLiteral("csv"));
        return format == QLatin1String("png") || format == QLatin1String("pdf");
    } catch (const Refusal&) {
        // False sends a refused call down the path without drawing, where year() reads the same
        // arguments again.
        return false;
    }
}

Result year(const QStringList& arguments, engine::Date today)
{
    Command command = yearCommand();
    // The function captures by reference, including command and today, so it may only run while
    // this call is active.
    return runCommand(command, arguments, [&](const Command& c) -> Output {
        const QString format = c.choice(QStringLiteral("format"), kFormats, QStringLiteral("csv"));
        const engine::Date a = dateValue(c.required(QStringLiteral("a")), today);
        const auto bText = c.value(QStringLiteral("b"));
        // Party A alone pairs with itself, as the window's single mode does.
        const engine::Date b = bText ? dateValue(*bText, today) : a;
        const int y = yearValue(c.required(QStringLiteral("year")));
        const int fullScore = engine::comparePair(engine::birthdayGap(a, b)).fullScore;
        const int floor = floorOption(c, fullScore);
        // Placed ahead of the split by format, so that the note is left for pictures as well as
        // for CSV and JSON.
        noteUnscored(c, y, engine::firstScoredDay(a, b), bText.has_value());
        auto markedDay = [&](const char* name) -> std::optional<engine::Date> {
            const auto text = c.value(QLatin1String(name));
            return text ? std::optional(dateValue(*text, today)) : std::nullopt;
        };
        // Both marks are read before the format is looked at: an invalid --query or --chart date
        // is refused even for csv and json, which do not use them.
        const std::optional<engine::Date> query = markedDay("query");
        const std::optional<engine::Date> chart = markedDay("chart");

        if (format == QLatin1String("csv") || format == QLatin1String("json")) {
            return daysText(y, floor, engine::yearDays(a, b, y, floor),
                            format == QLatin1String("json"), c.isSet(QStringLiteral("lunar")));
        }
        // A missing --output is reported before the test for a drawing function, so the user hears
        // of the wrong call first, also in a program that cannot draw.
        if (!c.outputFile()) {
            throw Refusal{
                QStringLiteral("%1 需要 --output 文件 / %1 needs --output FILE").arg(format), true};
        }
        if (!registered) {
            throw Failure{QStringLiteral("此程序不能绘图 / this program cannot draw pictures")};
        }
        // The values fill YearPictureRequest by position. Moving a field in that struct means
        // moving it here too, and a swap of the two birthdays or of query and chart would still
        // compile.
        const QByteArray picture =
            registered({y, a, b, floor, coupleText(a, b, bText.has_value()),
                        format == QLatin1String("pdf"), today, query, chart});
        // Empty bytes are the drawing function's only sign of failure, so they must be caught
        // before they become an Output.
        if (picture.isEmpty()) {
            throw Failure{QStringLiteral("无法生成图片 / the picture could not be made")};
        }
        return Output::fileBytes(picture);
    });
}

} // namespace cli
