// SPDX-License-Identifier: GPL-3.0-or-later
// The command line in-process: the three commands in each format, the lunar
// columns, GBK output, and refusals with the windows' messages.
#include "FileBytes.h"
#include "SmallDisk.h"
#include "cli/Cli.h"
#include "engine/engine.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using engine::Date;
using engine::makeDate;

// Passed as today on each run, so defaults and two-digit years do not depend on the real clock.
// Without --from the query date is this day, and '80-3-8' reads as 1980-3-8.
const Date kToday = makeDate(2026, 12, 15);

// Puts a program name in front, since cli::run() takes the whole argument list, and returns the
// result unchecked. Calls that are refused or that write a note on stderr go through here, because
// out() would fail them.
cli::Result run(const QStringList& arguments)
{
    return cli::run(QStringList{QStringLiteral("jiepaixing")} + arguments, kToday);
}

// For calls that must succeed silently: a status other than 0 or a single note on stderr fails the
// test. The checks are EXPECTs, so the text is still returned and the caller's own comparison runs
// too. The bytes are decoded as UTF-8, so a call with --encoding gbk needs run() instead.
QString out(const QStringList& arguments)
{
    const cli::Result r = run(arguments);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    return QString::fromUtf8(r.out);
}

// Ends each entry with LF, the last one included, as the command prints them. An empty list gives
// an empty text.
QString linesOf(const std::vector<std::string>& entries)
{
    QString text;
    for (const auto& e : entries) {
        text += QString::fromStdString(e) + QLatin1Char('\n');
    }
    return text;
}

// 2000-1-1 and 2002-9-27 are 1000 days apart: full score 71, default floor 68.
const QStringList kPair{"--a", "2000-1-1", "--b", "2002-9-27"};
// The same two birthdays as in kPair, in the engine's form. They must change together, or the
// expected lists are computed for another couple than the one on the command line.
const Date kA = makeDate(2000, 1, 1);
const Date kB = makeDate(2002, 9, 27);

// The expected list comes from engine::goodDayEntries(), so this pins how the options become
// birthdays, query date, span and floor, not the scores themselves.
TEST(CliGoodDays, ListsTheWindowsStateInDateOrder)
{
    // A value used other than given is named on stderr, the list unchanged.
    struct Case {
        // What follows the command word; the loop puts good-days in front.
        QStringList arguments;
        // The values the list must be computed with, after defaults, bounding and the move of the
        // query date.
        Date a, b, query;
        int span, floor;
        // The whole of stderr. A case that leaves it out demands silence, so an unneeded note
        // fails too.
        const char* note = "";
    };
    const Date a1980 = makeDate(1980, 3, 8);
    const Date from = makeDate(2027, 8, 1);
    // For kPair the full score is 71, so the floor runs from 51 to 71: 40 becomes 51, while 200
    // and 99 become 71. ' +60' shows that a leading space and a plus sign are accepted without a
    // note. Where both values are bounded, the span's note comes before the floor's. Moving the
    // query date to a later birthday gives no note.
    const Case cases[] = {
        // Single mode: B takes A's birthday, full score 100, floor 85, today, 365 days.
        {{"--a", "1980-3-8"}, a1980, a1980, kToday, 365, 85},
        {{"--a", "80-3-8"}, a1980, a1980, kToday, 365, 85}, // two-digit year, read in 2026
        {kPair + QStringList{"--from", "2027-8-1", "--span", "30"}, kA, kB, from, 30, 68},
        // A typed floor is bounded into full - 20 .. full; empty is the lowest.
        {kPair + QStringList{"--from", "2027-8-1", "--floor", "40"}, kA, kB, from, 365, 51,
         "分数下限 40 超出范围，按 51 计算 / floor 40 out of range, 51 used\n"},
        {kPair + QStringList{"--from", "2027-8-1", "--floor", "200"}, kA, kB, from, 365, 71,
         "分数下限 200 超出范围，按 71 计算 / floor 200 out of range, 71 used\n"},
        {kPair + QStringList{"--from", "2027-8-1", "--floor", " +60"}, kA, kB, from, 365, 60},
        {kPair + QStringList{"--from", "2027-8-1", "--floor="}, kA, kB, from, 365, 51,
         "分数下限为空，按 51 计算 / floor empty, 51 used\n"},
        // The span is bounded to 1..999; empty reads as 1.
        {kPair + QStringList{"--from", "2027-8-1", "--span", "0"}, kA, kB, from, 1, 68,
         "查询天数 0 超出范围，按 1 计算 / span 0 out of range, 1 used\n"},
        {kPair + QStringList{"--from", "2027-8-1", "--span", "5000", "--floor", "99"}, kA, kB, from,
         999, 71,
         "查询天数 5000 超出范围，按 999 计算 / span 5000 out of range, 999 used\n"
         "分数下限 99 超出范围，按 71 计算 / floor 99 out of range, 71 used\n"},
        {kPair + QStringList{"--from", "2027-8-1", "--span", "999"}, kA, kB, from, 999, 68},
        {kPair + QStringList{"--from", "2027-8-1", "--span="}, kA, kB, from, 1, 68,
         "查询天数为空，按 1 计算 / span empty, 1 used\n"},
        // A birthday later than the query date moves the query date to it.
        {{"--a", "2030-1-1", "--from", "2027-1-1"},
         makeDate(2030, 1, 1),
         makeDate(2030, 1, 1),
         makeDate(2030, 1, 1),
         365,
         85},
        {{"--a", "2000-1-1", "--b", "2031-5-6", "--span", "50"},
         kA,
         makeDate(2031, 5, 6),
         makeDate(2031, 5, 6),
         50,
         engine::defaultFloor(
             engine::comparePair(engine::daysBetween(kA, makeDate(2031, 5, 6))).fullScore)},
    };
    for (const Case& c : cases) {
        // run() and not out(), because several cases write a note.
        const cli::Result r = run(QStringList{"good-days"} + c.arguments);
        // A bounded value is still a success; status 2 is kept for input that is refused.
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(QString::fromUtf8(r.out),
                  linesOf(engine::goodDayEntries(c.a, c.b, c.query, c.span, c.floor)))
            << c.arguments.join(' ').toStdString();
        EXPECT_EQ(QString::fromUtf8(r.err), QString::fromUtf8(c.note))
            << c.arguments.join(' ').toStdString();
    }
}

// Sorts the default output here and compares it with what --order score prints. Text order is not
// date order within a score: dates are unpadded, so 2027-8-10 comes before 2027-8-2.
TEST(CliGoodDays, ScoreOrderIsTheListsTextOrder)
{
    const QStringList args = QStringList{"good-days"} + kPair + QStringList{"--from", "2027-8-1"};
    const QString byDate = out(args);
    const QString byScore = out(args + QStringList{"--order", "score"});
    // The option's value is matched whatever its case, and date is the order used when none is
    // given.
    EXPECT_EQ(out(args + QStringList{"--order", "DATE"}), byDate);

    // Drops the empty part after the last LF, which would otherwise sort to the front as a line of
    // its own.
    QStringList lines = byDate.split('\n', Qt::SkipEmptyParts);
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(byScore, lines.join('\n') + '\n');
    // Makes sure the chosen dates tell the two orders apart; with equal lists the check above
    // would pass even if --order were ignored.
    EXPECT_NE(byScore, byDate);
}

// The text output is the reference: each of its lines is read back with the engine's parsers and
// compared with the CSV row and the JSON object at the same position.
TEST(CliGoodDays, CsvAndJsonCarryTheSameEntries)
{
    const QStringList args =
        QStringList{"good-days"} + kPair + QStringList{"--from", "2027-8-1", "--order", "score"};
    const QStringList entries = out(args).split('\n', Qt::SkipEmptyParts);
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GT(entries.size(), 3);

    const QStringList csv = out(args + QStringList{"--format", "csv"}).split('\n');
    // An ASSERT, because the loop indexes csv by the number of entries. Four entries, for example,
    // would give six parts.
    ASSERT_EQ(csv.size(), entries.size() + 2); // header, rows, the empty rest after the last LF
    EXPECT_EQ(csv.first(), "score,date");
    EXPECT_EQ(csv.last(), "");

    const QString json = out(args + QStringList{"--format", "json"});
    QJsonParseError error{};
    // A parse error yields an empty array here, so the error is checked first, to report the JSON
    // text and not just a wrong count.
    const QJsonArray array = QJsonDocument::fromJson(json.toUtf8(), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    ASSERT_EQ(array.size(), entries.size());

    for (qsizetype i = 0; i < entries.size(); ++i) {
        const std::string entry = entries[i].toStdString();
        const int score = engine::entryScore(entry);
        // The text holds unpadded dates such as 2027-8-8, while CSV and JSON carry 2027-08-08, so
        // the entry's date is parsed and rewritten before comparing.
        const QString iso =
            QString::fromStdString(engine::isoDateText(engine::entryDate(entry, 2026)));
        // Row 0 is the header, so entry i stands in row i + 1.
        EXPECT_EQ(csv[i + 1], QString::number(score) + ',' + iso);
        EXPECT_EQ(array[i].toObject().value("score").toInt(), score);
        EXPECT_EQ(array[i].toObject().value("date").toString(), iso);
    }
    // Members in the documented order, one object per line.
    EXPECT_TRUE(json.startsWith("[\n  {\"score\": ")) << json.toStdString();
    // The last object closes without a comma and the array ends with LF.
    EXPECT_TRUE(json.endsWith("\"}\n]\n"));
}

// Checks the two added columns in the three formats. The text keeps its unpadded date and sets the
// columns off with tabs; CSV and JSON use the padded date and named fields.
TEST(CliGoodDays, LunarAddsWeekdayAndLunarDate)
{
    // A span of one lists the query date alone, whatever its score.
    const QStringList args{"good-days", "--a",    "1980-3-8", "--from",
                           "2027-8-8",  "--span", "1",        "--lunar"};
    const QString text = out(args);
    // Taken from the output itself, so the expected lines below pin the columns and leave the
    // score to other tests.
    const QString score = text.section(' ', 0, 0);
    EXPECT_EQ(text, score + "  2027-8-8\t星期日\t丁未年七月初七\n");
    EXPECT_EQ(out(args + QStringList{"--format", "csv"}),
              "score,date,weekday,lunar\n" + score + ",2027-08-08,星期日,丁未年七月初七\n");
    EXPECT_EQ(out(args + QStringList{"--format", "json"}),
              "[\n  {\"score\": " + score +
                  ", \"date\": \"2027-08-08\", \"weekday\": \"星期日\", \"lunar\": "
                  "\"丁未年七月初七\"}\n]\n");

    // Outside the lunar calendar's years the lunar column is left empty.
    EXPECT_EQ(out({"good-days", "--a", "1800-1-1", "--from", "1850-1-1", "--span", "1", "--lunar"})
                  .section('\t', 1),
              "星期二\t\n");
}

// Compares one call in both encodings: decoded, the two outputs must be the same text.
TEST(CliGoodDays, GbkEncodingWritesGbkBytes)
{
    const QStringList args{"good-days", "--a",    "1980-3-8", "--from",
                           "2027-8-8",  "--span", "1",        "--lunar"};
    // The reference, in the default encoding.
    const cli::Result utf8 = run(args);
    const cli::Result gbk = run(args + QStringList{"--encoding", "gbk"});
    ASSERT_EQ(gbk.status, 0);
    // Looks at the raw bytes, two for each character, so that output left in UTF-8 is caught
    // before anything is decoded.
    EXPECT_TRUE(gbk.out.contains("2027-8-8\t\xD0\xC7\xC6\xDA\xC8\xD5\t")); // 星期日
    QStringDecoder decoder("GBK");
    EXPECT_EQ(QString(decoder.decode(gbk.out)), QString::fromUtf8(utf8.out));
    // Lines end with a bare LF in this encoding as well.
    EXPECT_FALSE(gbk.out.contains("\r"));
}

// The columns are the gap from A to B in days, three signed differences and the full score. For
// 1000 days the differences agree with the distance to the nearest multiple of 33, 23 and 28: 1000
// = 30 × 33 + 10 = 43 × 23 + 11 = 36 × 28 - 8.
TEST(CliCompare, TheFiveComparisonBoxes)
{
    EXPECT_EQ(out(QStringList{"compare"} + kPair), "1000\t10\t11\t-8\t71\n");
    // Swapping the birthdays flips the sign of the gap and of the three differences, but leaves
    // the full score at 71.
    EXPECT_EQ(out({"compare", "--a", "2002-9-27", "--b", "2000-1-1"}), "-1000\t-10\t-11\t8\t71\n");
    // Equal birthdays are accepted: no gap, no differences and the full score of 100.
    EXPECT_EQ(out({"compare", "--a", "1980-3-8", "--b", "1980-3-8"}), "0\t0\t0\t0\t100\n");
    EXPECT_EQ(out(QStringList{"compare"} + kPair + QStringList{"--format", "csv"}),
              "gap,intellectual,physical,emotional,full_score\n1000,10,11,-8,71\n");
    const QString json = out(QStringList{"compare"} + kPair + QStringList{"--format", "json"});
    // Compared as text, which fixes the order of the members and the spacing; the parse below then
    // shows that this text is valid JSON.
    EXPECT_EQ(json, "{\"gap\": 1000, \"intellectual\": 10, \"physical\": 11, \"emotional\": -8, "
                    "\"full_score\": 71}\n");
    EXPECT_TRUE(QJsonDocument::fromJson(json.toUtf8()).isObject());
}

// Covers phases before and after the period start, the default length, the bounds of the length
// and day count, and the end of the calendar. The expected delivery dates fit start + 252 days +
// cycle length: 2002-1-1 + 252 + 28 gives 2002-10-8.
TEST(CliCycle, PhasesAndDeliveryDate)
{
    // Starts one day before the last period, so the phase must also be worked out for days that
    // precede it.
    const QStringList around{"cycle",      "--last-period", "2002-1-1", "--from",
                             "2001-12-31", "--days",        "3"};
    // In the text the delivery line has its label first and the date second, the reverse of the
    // day lines.
    EXPECT_EQ(out(around), "2001-12-31\t安全期\n2002-1-1\t月经期\n2002-1-2\t月经期\n"
                           "预产期\t2002-10-8\n");
    // In CSV the delivery date is an ordinary last row with the label in the phase column, so the
    // order date, phase holds throughout.
    EXPECT_EQ(out(around + QStringList{"--format", "csv"}),
              "date,phase\n2001-12-31,安全期\n2002-01-01,月经期\n2002-01-02,月经期\n"
              "2002-10-08,预产期\n");
    const QString json = out(around + QStringList{"--format", "json"});
    // In JSON the delivery date is a member of its own, outside the days array.
    EXPECT_EQ(json, "{\n  \"days\": [\n"
                    "    {\"date\": \"2001-12-31\", \"phase\": \"安全期\"},\n"
                    "    {\"date\": \"2002-01-01\", \"phase\": \"月经期\"},\n"
                    "    {\"date\": \"2002-01-02\", \"phase\": \"月经期\"}\n"
                    "  ],\n  \"delivery\": \"2002-10-08\"\n}\n");
    EXPECT_TRUE(QJsonDocument::fromJson(json.toUtf8()).isObject());

    // By default one whole cycle from the last period start; the fertile days
    // of a 28-day cycle are indices 9 to 17.
    const QStringList cycle = out({"cycle", "--last-period", "2002-1-1"}).split('\n');
    // 28 days, the delivery line and the empty part after the last LF.
    ASSERT_EQ(cycle.size(), 28 + 2);
    // The index in this list is the number of days since the period start, so index 9 is
    // 2002-1-10. Both edges of the fertile days are checked from either side: 8 against 9, and 17
    // against 18.
    EXPECT_EQ(cycle[8], "2002-1-9\t安全期");
    EXPECT_EQ(cycle[9], "2002-1-10\t受孕期");
    EXPECT_EQ(cycle[17], "2002-1-18\t受孕期");
    EXPECT_EQ(cycle[18], "2002-1-19\t安全期");

    // The length field's bounds: outside 21..60 the nearest bound is used,
    // and said so on stderr.
    struct Case {
        const char* length;
        const char* delivery;
        const char* note;
    };
    // The delivery date shows which length was really used. 5 and -1 give the date of 21, which is
    // 2002-10-1, and 75 gives 2002-11-9, which is 252 + 60 days after the start. A negative length
    // is bounded with a note, whereas a negative --span is refused as invalid input.
    for (const Case& c :
         {Case{"30", "2002-10-10", ""},
          Case{"5", "2002-10-1",
               "月经周期 5 超出范围，按 21 计算 / length 5 out of range, 21 used\n"},
          Case{"21", "2002-10-1", ""},
          Case{"75", "2002-11-9",
               "月经周期 75 超出范围，按 60 计算 / length 75 out of range, 60 used\n"},
          Case{"-1", "2002-10-1",
               "月经周期 -1 超出范围，按 21 计算 / length -1 out of range, 21 used\n"}}) {
        // One day is enough here, since only the delivery line depends on the length in these
        // checks.
        const cli::Result r =
            run({"cycle", "--last-period", "2002-1-1", "--length", c.length, "--days", "1"});
        const QString text = QString::fromUtf8(r.out);
        // Only the end of the output is compared, so the day line before it does not matter.
        EXPECT_TRUE(text.endsWith(QStringLiteral("预产期\t") + c.delivery + '\n'))
            << c.length << ": " << text.toStdString();
        EXPECT_EQ(QString::fromUtf8(r.err), QString::fromUtf8(c.note));
    }
    // Near the last date: no day past it, and no delivery date past it.
    EXPECT_EQ(out({"cycle", "--last-period", "9999-12-30", "--days", "5"}),
              "9999-12-30\t月经期\n9999-12-31\t月经期\n");
    // JSON keeps the delivery member and sets it to null, so a reader finds the same members in
    // each result; text and CSV leave the line out.
    EXPECT_TRUE(out({"cycle", "--last-period", "9999-12-30", "--format", "json"})
                    .endsWith("\"delivery\": null\n}\n"));
    EXPECT_EQ(out({"cycle", "--last-period", "9999-12-30", "--days", "2", "--format", "csv"}),
              "date,phase\n9999-12-30,月经期\n9999-12-31,月经期\n");
    // --days is bounded as the span is.
    const cli::Result none = run({"cycle", "--last-period", "2002-1-1", "--days", "0"});
    // One day line and the delivery line.
    EXPECT_EQ(none.out.count('\n'), 2);
    EXPECT_EQ(QString::fromUtf8(none.err),
              "列出天数 0 超出范围，按 1 计算 / days 0 out of range, 1 used\n");
    const cli::Result many = run({"cycle", "--last-period", "2002-1-1", "--days", "4000"});
    // 999 day lines and the delivery line.
    EXPECT_EQ(many.out.count('\n'), 1000);
    EXPECT_TRUE(many.err.startsWith("列出天数 4000 超出范围，按 999 计算"));
}

// Covers values that are well placed but unreadable. Each gives exactly one line on stderr,
// without the usage text that a malformed command line gets.
TEST(CliRefusals, WindowMessagesAndStatusTwo)
{
    struct Case {
        QStringList arguments;
        const char* err;
    };
    // The window's text and the other language on one line.
    const Case cases[] = {
        {{"good-days", "--a", "1980-13-1"},
         "'1980-13-1' 不是有效的日期 / '1980-13-1' is not a valid date and time\n"},
        {{"good-days", "--a", "1960-2-30"},
         "'1960-2-30' 不是有效的日期 / '1960-2-30' is not a valid date and time\n"},
        {{"good-days", "--a", "1980-3-8", "--b", "x"},
         "'x' 不是有效的日期 / 'x' is not a valid date and time\n"},
        {{"good-days", "--a", "1980-3-8", "--from", "2027/1/1"},
         "'2027/1/1' 不是有效的日期 / '2027/1/1' is not a valid date and time\n"},
        {{"good-days", "--a", "1980-3-8", "--span", "abc"},
         "非法输入！ / invalid input for --span: 'abc'\n"},
        {{"good-days", "--a", "1980-3-8", "--span", "-1"},
         "非法输入！ / invalid input for --span: '-1'\n"},
        {{"good-days", "--a", "1980-3-8", "--floor", "abc"},
         "非法输入！ / invalid input for --floor: 'abc'\n"},
        {{"good-days", "--a", "1980-3-8", "--floor=-1"},
         "非法输入！ / invalid input for --floor: '-1'\n"},
        {{"compare", "--a", "2000-1-1", "--b", "2000-2-30"},
         "'2000-2-30' 不是有效的日期 / '2000-2-30' is not a valid date and time\n"},
        {{"cycle", "--last-period", "2002-1-1", "--length", "x"},
         "'x' 不是有效的整数 / 'x' is not a valid integer value\n"},
        {{"cycle", "--last-period", "2002-1-1", "--days", "1.5"},
         "'1.5' 不是有效的整数 / '1.5' is not a valid integer value\n"},
        {{"cycle", "--last-period", ""}, "'' 不是有效的日期 / '' is not a valid date and time\n"},
    };
    // A refusal leaves standard output empty, so a caller that redirects it never takes part of a
    // list for a result. The comparison covers the whole of stderr, so an extra line fails as
    // well.
    for (const Case& c : cases) {
        const cli::Result r = run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(QString::fromUtf8(r.err), QString::fromUtf8(c.err))
            << c.arguments.join(' ').toStdString();
    }

    // --encoding is the output's: the message is in the terminal's encoding
    // (UTF-8 under this test's locale).
    const cli::Result gbk =
        run({"good-days", "--a", "1980-3-8", "--span", "x", "--encoding", "gbk"});
    EXPECT_EQ(gbk.status, 2);
    // Decoded as UTF-8 although the call asks for gbk: --encoding must not reach the message.
    EXPECT_EQ(QString::fromUtf8(gbk.err), "非法输入！ / invalid input for --span: 'x'\n");
}

// The terminal's encoding from its locale's character set, as nl_langinfo
// names it: GBK only where GBK bytes read right.
TEST(CliMessages, TerminalEncodingFollowsTheLocale)
{
    // Names match whatever their case, and UTF-8 is the fallback for a character set that is not
    // in the GBK family, even another Chinese one such as BIG5. GB18030 extends GBK, so GBK bytes
    // read the same there.
    const std::pair<const char*, cli::Encoding> cases[] = {
        {"UTF-8", cli::Encoding::Utf8},          {"utf8", cli::Encoding::Utf8},
        {"ANSI_X3.4-1968", cli::Encoding::Utf8}, {"ISO-8859-1", cli::Encoding::Utf8},
        {"BIG5", cli::Encoding::Utf8},           {"GBK", cli::Encoding::Gbk},
        {"gb2312", cli::Encoding::Gbk},          {"GB18030", cli::Encoding::Gbk},
        {"EUC-CN", cli::Encoding::Gbk},
    };
    for (const auto& [characterSet, encoding] : cases) {
        EXPECT_EQ(cli::encodingOf(characterSet), encoding) << characterSet;
    }
}

// Mistakes in the form of the command line: a missing, unknown or misplaced option, a missing
// command, or a value outside a fixed choice. The first line names the mistake and a usage text
// follows.
TEST(CliRefusals, MalformedCommandLinesGiveUsage)
{
    struct Case {
        QStringList arguments;
        const char* firstLine;
        // A part of the usage text expected somewhere in stderr; it tells which of the usages was
        // given.
        const char* usage;
    };
    // Given once the command word is known, so the user sees the options of that command.
    const char* goodDaysUsage = "用法 / Usage: jiepaixing good-days --a 日期";
    // Given when no known command word was found, which leaves only the general help to point to.
    const char* generalUsage = "详见 / See: jiepaixing --help";
    // Details these cases fix: '-bogus=1' is reported without its value, '--Help' is unknown
    // because option names are case-sensitive, and an empty --output is refused although an empty
    // --floor or --span is bounded. In the last two cases -platform takes offscreen as its value,
    // while -reverse takes none and so leaves 'stray' over.
    const Case cases[] = {
        {{"good-days"}, "缺少 --a / missing --a", goodDaysUsage},
        {{"good-days", "--b", "1980-3-8"}, "缺少 --a / missing --a", goodDaysUsage},
        // An unknown option reads as it does before a command word, as typed.
        {{"good-days", "--a", "1980-3-8", "--bogus"},
         "未知选项 / unknown option '--bogus'",
         goodDaysUsage},
        {{"good-days", "--verison"}, "未知选项 / unknown option '--verison'", goodDaysUsage},
        {{"good-days", "-bogus=1", "--a", "1980-3-8"},
         "未知选项 / unknown option '-bogus'",
         goodDaysUsage},
        {{"good-days", "--a"}, "--a 缺少值 / missing value after '--a'", goodDaysUsage},
        {{"good-days", "--a", "1980-3-8", "--lunar=yes"},
         "--lunar 不带值 / unexpected value after '--lunar'",
         goodDaysUsage},
        {{"good-days", "--a", "1980-3-8", "--output="},
         "--output 需要文件名 / --output needs a file name",
         goodDaysUsage},
        {{"good-days", "--a", "1980-3-8", "extra"},
         "多余的参数 / unexpected argument 'extra'",
         goodDaysUsage},
        {{"good-days", "--a", "1980-3-8", "--format", "xml"},
         "'xml' 不是 --format 的可选值（text, csv, json）/ 'xml' is not a value of --format "
         "(text, csv, json)",
         goodDaysUsage},
        {{"good-days", "--a", "1980-3-8", "--order", "name"},
         "'name' 不是 --order 的可选值（score, date）/ 'name' is not a value of --order "
         "(score, date)",
         goodDaysUsage},
        {{"good-days", "--a", "1980-3-8", "--encoding", "latin1"},
         "'latin1' 不是 --encoding 的可选值（utf-8, utf8, gbk）/ 'latin1' is not a value of "
         "--encoding (utf-8, utf8, gbk)",
         goodDaysUsage},
        {{"compare", "--a", "2000-1-1"},
         "缺少 --b / missing --b",
         "用法 / Usage: jiepaixing compare --a 日期 --b 日期"},
        {{"cycle", "--length", "28"},
         "缺少 --last-period / missing --last-period",
         "用法 / Usage: jiepaixing cycle --last-period 日期"},
        {{}, "缺少命令 / missing command", generalUsage},
        {{"good-day"}, "未知命令 / unknown command 'good-day'", generalUsage},
        // Options the program does not know, Qt's window options before them
        // or not.
        {{"--verison"}, "未知选项 / unknown option '--verison'", generalUsage},
        {{"-x"}, "未知选项 / unknown option '-x'", generalUsage},
        {{"--Help"}, "未知选项 / unknown option '--Help'", generalUsage},
        {{"-platform", "offscreen", "--frobnicate"},
         "未知选项 / unknown option '--frobnicate'",
         generalUsage},
        {{"-reverse", "stray"}, "多余的参数 / unexpected argument 'stray'", generalUsage},
    };
    for (const Case& c : cases) {
        const cli::Result r = run(c.arguments);
        const QString err = QString::fromUtf8(r.err);
        EXPECT_EQ(r.status, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.arguments.join(' ').toStdString();
        // The first line must match exactly; the usage is only searched for, so its wording can
        // grow without touching these cases.
        EXPECT_EQ(err.section('\n', 0, 0), QString::fromUtf8(c.firstLine)) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.usage))) << err.toStdString();
    }
}

// --output puts exactly what standard output would have held into the file,
// for every command, format and encoding, and nothing on standard output;
// the notes stay on standard error.
TEST(CliOutput, EveryCommandAndFormatWritesItsFile)
{
    // Removed with its contents when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath("out");
    // Each call is run in its listed formats and in both encodings, 22 combinations in all. The
    // year command is listed with csv and json only. The span of 5000 makes good-days write a
    // note, so the comparison of stderr has something to compare.
    const struct {
        QStringList call;
        QStringList formats;
    } commands[] = {
        {{"good-days", "--a", "1980-3-8", "--from", "2027-8-1", "--span", "5000", "--lunar"},
         {"text", "csv", "json"}},
        {QStringList{"compare"} + kPair, {"text", "csv", "json"}},
        {{"cycle", "--last-period", "2002-1-1"}, {"text", "csv", "json"}},
        {{"year", "--a", "1990-3-8", "--b", "2030-5-1", "--year", "2030", "--lunar"},
         {"csv", "json"}},
    };
    for (const auto& command : commands) {
        for (const QString& format : command.formats) {
            for (const char* encoding : {"utf-8", "gbk"}) {
                const QStringList call =
                    command.call + QStringList{"--format", format, "--encoding", encoding};
                const std::string name = call.join(' ').toStdString();
                // The same call without --output gives the expected bytes and notes.
                const cli::Result printed = run(call);
                ASSERT_EQ(printed.status, 0) << name;
                // Old contents are put back before each write, so a call that writes nothing or
                // appends to the file is caught.
                ASSERT_TRUE(writeBytes(file, "old"));
                const cli::Result written = run(call + QStringList{"--output", file});
                EXPECT_EQ(written.status, 0) << name;
                EXPECT_TRUE(written.out.isEmpty()) << name;
                EXPECT_EQ(written.err, printed.err) << name;
                // Compared as bytes, since half of the runs write GBK.
                EXPECT_EQ(fileBytes(file), printed.out) << name;
            }
        }
    }
}

// A file that cannot be written is a failure (status 1) named with its
// reason in both languages; the old file stays as it was.
TEST(CliOutput, AFailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    // The folder 'none' is not created, so the file has no place to go.
    const QString missing = dir.filePath("none/list.csv");
    const QString folder = dir.path();
    // The span of 5000 is there for its note, which must still be printed when the write fails.
    const QStringList call{"good-days", "--a", "1980-3-8", "--span", "5000", "--format", "csv"};
    const struct {
        QString file;
        QString says;
    } cases[] = {
        {missing, "无法写入文件 " + missing + "：文件夹不存在 / Cannot create file " + missing +
                      ": no such folder\n"},
        {folder, "无法写入文件 " + folder + "：这是一个文件夹 / Cannot create file " + folder +
                     ": it is a folder\n"},
    };
    for (const auto& c : cases) {
        const cli::Result r = run(call + QStringList{"--output", c.file});
        // Differs from the 2 of a refusal: the command line was right and the work was done, but
        // the file could not be written.
        EXPECT_EQ(r.status, cli::kFailed);
        EXPECT_TRUE(r.out.isEmpty());
        // The note on the bounded span comes first, then the failure.
        EXPECT_EQ(QString::fromUtf8(r.err),
                  "查询天数 5000 超出范围，按 999 计算 / span 5000 out of range, 999 used\n" +
                      c.says)
            << r.err.toStdString();
    }

    // The full disk comes last, because GTEST_SKIP() leaves the test at once; the cases above
    // still run where mounting is not permitted.
    SmallDisk disk;
    if (!disk.mounted()) {
        GTEST_SKIP() << "no right to mount a file system here";
    }
    const QString file = disk.path("list.csv");
    // Written while there is still room, so that there is an old file to keep.
    ASSERT_TRUE(writeBytes(file, "score,date\n"));
    disk.fill(0);
    // Its arguments need no bounding, so the failure is the only thing on stderr.
    const cli::Result r = run(QStringList{"year", "--a", "1990-3-8", "--year", "2027", "--format",
                                          "json", "--lunar", "--output", file});
    EXPECT_EQ(r.status, cli::kFailed);
    EXPECT_EQ(QString::fromUtf8(r.err), "无法写入文件 " + file +
                                            "：磁盘空间不足 / Cannot create file " + file +
                                            ": no space left on the disk\n");
    // The old contents must be whole: opening the target and emptying it before the write would
    // already lose them.
    EXPECT_EQ(fileBytes(file), "score,date\n");
    // A failed write may not leave a second file, such as a partly written one, beside the old one
    // in this listing.
    EXPECT_EQ(QDir(disk.path(".")).entryList(QDir::Files), QStringList{"list.csv"});
}

// Looks for single parts of the help, not its full wording, so texts can be edited freely. The
// version line is exact and has to change with the program's version.
TEST(CliHelp, ChineseAndEnglish)
{
    const QString general = out({"--help"});
    EXPECT_EQ(out({"-h"}), general);
    for (const char* part :
         {"用法 / Usage:", "good-days", "compare", "cycle", "命令 / Commands:"}) {
        EXPECT_TRUE(general.contains(QString::fromUtf8(part))) << part;
    }
    const QString goodDays = out({"good-days", "--help"});
    for (const char* part : {"--lunar", "加上星期和农历", "add the weekday and the lunar date",
                             "--encoding <utf-8|gbk>", "--output <文件>", "-h, --help"}) {
        EXPECT_TRUE(goodDays.contains(QString::fromUtf8(part))) << part;
    }
    EXPECT_TRUE(out({"cycle", "-h"}).contains("--last-period <日期>"));
    EXPECT_EQ(out({"--version"}), "节拍星 (jiepaixing) 3.32\n");
}

// The general help's usage of each command word names every option that the
// command's own help lists, so that neither leaves one out.
TEST(CliHelp, GeneralUsageNamesEveryOptionOfEachCommand)
{
    // The general help is cut into one usage per command and each is held against that command's
    // own help, so an option added in one place but not in the other fails.
    const QString general = out({"--help"});
    const qsizetype from = general.indexOf(QStringLiteral("命令 / Commands:"));
    // Without the heading the position would be -1 and the cut below would be meaningless.
    ASSERT_GE(from, 0);
    // The list of commands runs from the heading to the first blank line.
    const QStringList commandLines = general.mid(from)
                                         .section(QStringLiteral("\n\n"), 0, 0)
                                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Exactly two spaces and then a lower-case word, so the heading and lines indented further are
    // not taken for commands.
    static const QRegularExpression commandWord(QStringLiteral("^  ([a-z-]+) "));
    // Takes the long name and steps over the short form in '-h, --help'. Lines that do not begin
    // with an option are passed over.
    static const QRegularExpression optionName(QStringLiteral("^  (?:-h, )?(--[a-z-]+)"));
    QStringList words;
    for (const QString& line : commandLines) {
        if (const auto m = commandWord.match(line); m.hasMatch()) words << m.captured(1);
    }
    // Fixes the commands and their order, so a new command must be added here as well. The extra
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(words, (QStringList{"good-days", "compare", "year", "cycle", "diary"}));
    for (const QString& word : words) {
        // The usage of one command: its first line and the lines continuing it.
        const qsizetype at =
            general.indexOf(QStringLiteral("  jiepaixing ") + word + QLatin1Char(' '));
        ASSERT_GE(at, 0) << word.toStdString();
        // The next usage line starts with the program's name, while continuation lines do not and
        // so stay within this command's part. Searching from at + 1 avoids finding the same line
        // again.
        qsizetype end = general.indexOf(QStringLiteral("\n  jiepaixing "), at + 1);
        const QString usage = general.mid(at, end - at);
        for (const QString& line : out({word, "--help"}).split(QLatin1Char('\n'))) {
            const auto m = optionName.match(line);
            // --help is not demanded in the usage of each command.
            if (!m.hasMatch() || m.captured(1) == QLatin1String("--help")) continue;
            // The name must be followed by a space or a closing bracket, so a longer option that
            // merely begins with it does not count. An option placed right before a line break
            // would not be found either.
            EXPECT_TRUE(usage.contains(m.captured(1) + QLatin1Char(' ')) ||
                        usage.contains(m.captured(1) + QLatin1Char(']')))
                << word.toStdString() << " " << m.captured(1).toStdString();
        }
    }
}

// Decides from the arguments alone whether to run as a command line or open the window.
TEST(CliDispatch, CommandWordsAndHelpGoToTheCommandLine)
{
    struct Case {
        std::vector<const char*> argv;
        // True for the command line, false for the window.
        bool commandLine;
    };
    // The option table must know which window options take a value: -style swallows '-x', so the
    // window opens, but -reverse takes none, so '-x' is an unknown option and goes to the command
    // line. A lone '-' and a mistyped command go there too, to be refused with a message.
    const Case cases[] = {
        {{"jiepaixing"}, false},
        {{"jiepaixing", "good-days", "--a", "1980-3-8"}, true},
        {{"jiepaixing", "compare"}, true},
        {{"jiepaixing", "cycle"}, true},
        {{"jiepaixing", "typo"}, true},
        {{"jiepaixing", "--help"}, true},
        {{"jiepaixing", "-h"}, true},
        {{"jiepaixing", "--version"}, true},
        // Qt's own window options reach the window, in either spelling.
        {{"jiepaixing", "-platform", "offscreen"}, false},
        {{"jiepaixing", "--platform=offscreen", "-reverse", "-style", "fusion"}, false},
        {{"jiepaixing", "-qwindowgeometry", "400x300+0+0", "-display", ":0"}, false},
        {{"jiepaixing", "-geometry", "+10+10", "--fontengine=freetype"}, false},
        // Anything else is refused on the command line, needing no display;
        // the value of a window option is not taken for an option.
        {{"jiepaixing", "--helpme"}, true},
        {{"jiepaixing", "--verison"}, true},
        {{"jiepaixing", "-reverse", "-x"}, true},
        {{"jiepaixing", "-style", "-x"}, false},
        {{"jiepaixing", "-"}, true},
    };
    for (const Case& c : cases) {
        // Unlike the argv of main(), these vectors have no closing null pointer, so the count
        // passed here is the only limit.
        EXPECT_EQ(cli::isCommandLine(static_cast<int>(c.argv.size()), c.argv.data()), c.commandLine)
            << (c.argv.size() > 1 ? c.argv[1] : "(none)");
    }
}

} // namespace
