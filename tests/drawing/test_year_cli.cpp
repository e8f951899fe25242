// SPDX-License-Identifier: GPL-3.0-or-later
// The year command: its CSV and JSON against the engine and the window's
// default floor, its PNG and PDF against the window's picture, and its
// refusals.
#include "Poppler.h"
#include "WindowFixture.h"
#include "cli/Cli.h"
#include "drawing/YearPictures.h"
#include "paint/Fonts.h"
#include "pictures/YearPicture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Calls the year command as a function with a fixed today and checks its status, output and error
// text. Expected values come from calling the engine and the picture code directly, so the command
// is held to the same results they give. Table output is compared day by day, PNG output pixel by
// pixel, and PDF output through the text and word positions that poppler reads back. Fonts and
// year pictures are installed once before the other tests, which the drawn comparisons depend on.
// Today lies in 2026, so its mark can appear in a picture of that year and not in one of 2027 or
// 2028.
const engine::Date kToday = ymd(2026, 12, 15);

// The first word stands where a program's name would be and the second picks the command; the
// caller's arguments follow. Passing today in keeps the results apart from the real clock.
cli::Result runYear(const QStringList& arguments)
{
    return cli::run(QStringList{"jiepaixing", "year"} + arguments, kToday);
}

// Dropping empty pieces removes the one after the final line break. The list is then the header at
// index 0 followed by one row per day, so day n of the year is at index n.
QStringList lines(const cli::Result& r)
{
    return QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class YearCliTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs before the other slots. The command and the tests draw in the same process, so both
        // use this font setup, without which the pixel comparisons would say little.
        installFontSubstitutions();
        installYearPictures();
    }

    // Each row is the engine's day; the floor defaults as the window's does.
    void csvAndJsonFollowTheEngine()
    {
        // Sets up the couple in a real window just to read the floor it fills in. No floor is
        // passed to the command in the loop below, so it has to arrive at the same number by
        // itself.
        WindowFixture w(kToday);
        w->partyBCheck->click();
        w.pickDate(w->birthdayAField, ymd(1990, 3, 8));
        w.pickDate(w->birthdayBField, ymd(1992, 11, 20));
        const int windowFloor = w->floorBox->text().toInt();

        // A common year and a leap year: 365 and 366 days, so 366 and 367 CSV lines with the
        // header.
        for (const int year : {2027, 2028}) {
            const QStringList common{"--a",        "1990-3-8", "--b",
                                     "1992-11-20", "--year",   QString::number(year)};
            const cli::Result csv = runYear(common + QStringList{"--format", "csv"});
            QCOMPARE(csv.status, 0);
            const QStringList rows = lines(csv);
            const auto days =
                engine::yearDays(ymd(1990, 3, 8), ymd(1992, 11, 20), year, windowFloor);
            QCOMPARE(rows.size(), static_cast<qsizetype>(days.size()) + 1);
            QCOMPARE(rows[0], QString("date,score,good"));
            for (std::size_t i = 0; i < days.size(); ++i) {
                // The header shifts the rows by one: the engine's day 0, 1 January, is row 1. Good
                // days are written as 1 and 0 here, but as true and false in JSON.
                QCOMPARE(rows[static_cast<qsizetype>(i) + 1],
                         QString("%1,%2,%3")
                             .arg(QString::fromStdString(engine::isoDateText(days[i].day)))
                             .arg(days[i].score)
                             .arg(days[i].good ? 1 : 0));
            }

            const cli::Result json = runYear(common + QStringList{"--format", "json"});
            QCOMPARE(json.status, 0);
            QJsonParseError error;
            const QJsonObject root = QJsonDocument::fromJson(json.out, &error).object();
            // Text that does not parse gives an empty object, so this check names the real cause
            // before the fields are compared.
            QCOMPARE(error.error, QJsonParseError::NoError);
            QCOMPARE(root["year"].toInt(), year);
            QCOMPARE(root["floor"].toInt(), windowFloor);
            const QJsonArray array = root["days"].toArray();
            QCOMPARE(array.size(), static_cast<qsizetype>(days.size()));
            for (std::size_t i = 0; i < days.size(); ++i) {
                const QJsonObject d = array[static_cast<qsizetype>(i)].toObject();
                QCOMPARE(d["date"].toString(),
                         QString::fromStdString(engine::isoDateText(days[i].day)));
                QCOMPARE(d["score"].toInt(), days[i].score);
                QCOMPARE(d["good"].toBool(), days[i].good);
            }
        }
        // Party A alone and a floor of one's own.
        const cli::Result single =
            runYear({"--a", "1990-3-8", "--year", "2027", "--floor", "90", "--format", "json"});
        const QJsonObject root = QJsonDocument::fromJson(single.out).object();
        QCOMPARE(root["floor"].toInt(), 90);
        // For one person the engine is given the same birthday twice, and the command must score
        // party A alone in that same way.
        QCOMPARE(root["days"].toArray()[0].toObject()["score"].toInt(),
                 engine::yearDays(ymd(1990, 3, 8), ymd(1990, 3, 8), 2027, 90)[0].score);
    }

    // Days before the later birthday have no score: an empty field in CSV,
    // null in JSON, never good, and a note naming the first scored day.
    void noScoreBeforeBothAreBorn()
    {
        // The birthdays are 70 years apart, so the later one, B's, decides where scores begin.
        const QStringList couple{"--a", "1960-3-8", "--b", "2030-5-1"};
        const cli::Result csv = runYear(couple + QStringList{"--year", "2030", "--format", "csv"});
        QCOMPARE(csv.status, 0);
        QCOMPARE(QString::fromUtf8(csv.err),
                 QString("2030-5-1 之前没有评分，两人都出生后才有 / no score before 2030-5-1, "
                         "when both are born\n"));
        const QStringList rows = lines(csv);
        // January to April of 2030 have 120 days, so 1 May is day 121. With the header at index 0
        // it is row 121, and 30 April is row 120.
        const int may1 = 31 + 28 + 31 + 30 + 1; // 2030-05-01 is row may1
        QCOMPARE(rows[1], QString("2030-01-01,,0"));
        QCOMPARE(rows[may1 - 1], QString("2030-04-30,,0"));
        // The score must be filled in and lie from 1 to 99, without a leading zero. Its exact
        // value is left open, since this test is about where scores start.
        QVERIFY2(QRegularExpression("^2030-05-01,[1-9][0-9]?,[01]$").match(rows[may1]).hasMatch(),
                 qPrintable(rows[may1]));
        const QJsonArray days =
            QJsonDocument::fromJson(
                runYear(couple + QStringList{"--year", "2030", "--format", "json"}).out)
                .object()["days"]
                .toArray();
        // JSON has no header, so indexes are one lower than in the CSV: 119 is 30 April and 120 is
        // 1 May.
        QVERIFY(days[119].toObject()["score"].isNull());
        // Compared as a JSON value because toBool() also gives false for null, which would hide a
        // field of the wrong type.
        QCOMPARE(days[119].toObject()["good"], QJsonValue(false));
        QVERIFY(days[120].toObject()["score"].isDouble());
        for (qsizetype i = 0; i < 120; ++i) {
            QVERIFY(!days[i].toObject()["good"].toBool());
        }
        QVERIFY(csv.out.contains(",1\n")); // good days from the birth on

        // A year wholly before: no scored day, and the note says when scores start.
        const cli::Result before =
            runYear(couple + QStringList{"--year", "2023", "--format", "csv"});
        // A year without a single score is still a success: the rows are written as usual and the
        // explanation goes to the error text.
        QCOMPARE(before.status, 0);
        QCOMPARE(
            QString::fromUtf8(before.err),
            QString("2023 年全年没有评分：两人都出生后（2030-5-1 起）才有评分 / no day of 2023 "
                    "has a score: scores start on 2030-5-1, when both are born\n"));
        // Skips the header; each remaining row must end in an empty score followed by 0 for not
        // good.
        for (const QString& row : lines(before).mid(1)) {
            QVERIFY2(row.endsWith(",,0"), qPrintable(row));
        }
        // A year after both births says nothing; party A alone is scored
        // from A's birthday.
        QVERIFY(runYear(couple + QStringList{"--year", "2031", "--format", "json"}).err.isEmpty());
        // With one person the note speaks of the birthday instead of both being born, so the
        // wording depends on whether B is given.
        QCOMPARE(QString::fromUtf8(
                     runYear({"--a", "2030-5-1", "--year", "2030", "--format", "csv"}).err),
                 QString("2030-5-1 之前没有评分，出生后才有 / no score before 2030-5-1, the "
                         "birthday\n"));
    }

    void lunarColumns()
    {
        const cli::Result csv = runYear({"--a", "1990-3-8", "--year", "2027", "--format", "csv",
                                         "--lunar", "--encoding", "gbk"});
        QCOMPARE(csv.status, 0);
        // The bytes are GBK, so the UTF-8 helper above cannot be used. This split keeps the empty
        // piece after the last line break, which does no harm because rows are picked by index and
        // not counted.
        const QStringList rows = QString(QStringDecoder("GBK").decode(csv.out)).split('\n');
        QCOMPARE(rows[0], QString("date,score,good,weekday,lunar,festival,solar_term"));
        // The seven months before August have 212 days in 2027, so 20 August is row 232.
        const int at = 31 + 28 + 31 + 30 + 31 + 30 + 31 + 20; // 2027-08-20 is row at
        QVERIFY2(rows[at].startsWith("2027-08-20,"), qPrintable(rows[at]));
        // An ordinary day: the two commas at the end are the empty festival and solar term, which
        // keep their places so the columns stay aligned.
        QVERIFY(rows[at].endsWith(",星期五,农历七月十九,,"));
        // Row 95 is 5 April. 清明 is both a festival and a solar term, so it must appear in both
        // columns.
        QVERIFY(rows[31 + 28 + 31 + 5].endsWith(",星期一,农历二月廿九,清明,清明"));
        const QJsonObject json =
            QJsonDocument::fromJson(
                runYear({"--a", "1990-3-8", "--year", "2027", "--format", "json", "--lunar"}).out)
                .object();
        // 15 September is day 258 of 2027, hence index 257 in the array. The date is checked
        // first, so a wrong index shows up as such.
        const QJsonObject midAutumn = json["days"].toArray()[257].toObject();
        QCOMPARE(midAutumn["date"].toString(), QString("2027-09-15"));
        QCOMPARE(midAutumn["festival"].toString(), QString("中秋"));
        QCOMPARE(midAutumn["lunar"].toString(), QString("农历八月十五"));

        // Two festivals on one day are both given, joined with "、".
        const QStringList rows2033 =
            lines(runYear({"--a", "1990-3-8", "--year", "2033", "--format", "csv", "--lunar"}));
        // January to September have 273 days in 2033, so 1 October is row 274. That day is also
        // the ninth day of the ninth lunar month, which is why two festivals meet.
        const int october1 = 31 + 28 + 31 + 30 + 31 + 30 + 31 + 31 + 30 + 1;
        QVERIFY2(rows2033[october1].startsWith("2033-10-01,"), qPrintable(rows2033[october1]));
        QVERIFY2(rows2033[october1].endsWith(",农历九月初九,国庆、重阳,"),
                 qPrintable(rows2033[october1]));
    }

    // The PNG is the window's exported picture; the PDF one page of it.
    void pngAndPdf()
    {
        QTemporaryDir dir;
        const QString png = dir.filePath("year.png");
        const cli::Result r = runYear({"--a", "1990-3-8", "--b", "1992-11-20", "--year", "2028",
                                       "--format", "png", "--output", png});
        QCOMPARE(r.status, 0);
        // The picture goes to the named file, so nothing may appear on the output.
        QVERIFY(r.out.isEmpty());
        // No floor is passed to the command, so the expected picture takes the default that
        // follows from this couple's full score.
        const int fullScore =
            engine::comparePair(engine::birthdayGap(ymd(1990, 3, 8), ymd(1992, 11, 20))).fullScore;
        YearPicture picture = makeYearPicture(2028, ymd(1990, 3, 8), ymd(1992, 11, 20),
                                              engine::defaultFloor(fullScore));
        // The title is drawn into the picture, so the pixel comparison holds only if this text
        // matches the command's own, spaces included.
        setExportTitle(picture, "甲方生日: 1990-3-8    乙方生日: 1992-11-20");
        const QImage saved(png);
        // Images in different pixel formats do not compare equal, so the loaded file is converted
        // first. No marks are set on the expected picture: today is in 2026 and the picture shows
        // 2028.
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), yearImage(picture, true));

        const QString pdf = dir.filePath("year.pdf");
        // The format is given in capitals here, so its name must be accepted regardless of case.
        QCOMPARE(runYear({"--a", "1990-3-8", "--year", "2027", "--format", "PDF", "--output", pdf})
                     .status,
                 0);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF-"));
        // An empty program path means pdftotext is not available. The test then settles for the
        // PDF signature checked above.
        if (*PDFTOTEXT_PROGRAM) {
            const QString words = pdfText(pdf);
            QVERIFY2(words.contains("2027年全年一览"), qPrintable(words));
            QVERIFY(words.contains("甲方生日: 1990-3-8"));
            // Party B was not given, so the title must not mention one.
            QVERIFY(!words.contains("乙方"));
        }
    }

    // The PDF writes the day cells' captions apart from the other text; each
    // must still sit centred in its own cell, placed by the same page scale
    // as the month titles (a leap year, two inks, terms and festivals).
    void pdfCaptionsInTheirCells()
    {
        if (!*PDFTOTEXT_PROGRAM) {
            QSKIP("poppler-utils is not installed");
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath("year.pdf");
        QCOMPARE(runYear({"--a", "1990-3-8", "--b", "1992-11-20", "--year", "2028", "--format",
                          "pdf", "--output", pdf})
                     .status,
                 0);
        // With -bbox pdftotext gives one element per word with the corners of its box, and the
        // last dash sends that to standard output.
        const QString page = QString::fromUtf8(poppler(PDFTOTEXT_PROGRAM, {"-bbox", pdf, "-"}));
        // A multi-hash, because captions repeat: the day number 1 alone occurs in twelve months.
        QMultiHash<QString, QPointF> words; // centres in points
        static const QRegularExpression word(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
        for (auto m = word.globalMatch(page); m.hasNext();) {
            const auto w = m.next();
            words.insert(w.captured(5),
                         QPointF((w.captured(1).toDouble() + w.captured(3).toDouble()) / 2,
                                 (w.captured(2).toDouble() + w.captured(4).toDouble()) / 2));
        }
        // These two titles fix the page scale below, so each must occur exactly once for its
        // position to be unambiguous.
        QCOMPARE(words.values("1月").size(), 1);
        QCOMPARE(words.values("12月").size(), 1);

        // Layout pixels to points, from the centres of the first and last
        // month titles.
        const YearLayout layout(2028, true);
        auto titleCentre = [&](int month) {
            const QRect area = layout.monthRect(month);
            // QRect::center() works in whole pixels with a right edge of left plus width minus
            // one. Adding half a pixel makes up for that: left 0 and width 11 give 5, then 5.5,
            // the true middle.
            return QPointF(area.center().x() + 0.5,
                           area.top() + (YearLayout::kMonthTitleHeight - 2) / 2.0);
        };
        const QPointF januaryInLayout = titleCentre(1), decemberInLayout = titleCentre(12);
        const QPointF januaryOnPage = words.value("1月"), decemberOnPage = words.value("12月");
        // Points on the page per layout pixel, measured across the page. January and December must
        // lie in different columns and rows, or this division and the one below would be by zero.
        const double scale =
            (decemberOnPage.x() - januaryOnPage.x()) / (decemberInLayout.x() - januaryInLayout.x());
        // The scale measured down the page must agree within one percent; otherwise the page is
        // stretched and a single scale cannot place the captions.
        QVERIFY(qAbs((decemberOnPage.y() - januaryOnPage.y()) /
                         (decemberInLayout.y() - januaryInLayout.y()) -
                     scale) < 0.01 * scale);
        // Maps a layout point to the page by its distance from January's title, so the page
        // margins need not be known.
        auto toPage = [&](QPointF p) { return januaryOnPage + (p - januaryInLayout) * scale; };
        auto foundNear = [&](const QString& caption, QPointF layoutPoint) {
            const QPointF expected = toPage(layoutPoint);
            const QList<QPointF> centres = words.values(caption);
            // Other days may carry the same caption, so finding the text is not enough: one
            // occurrence must lie within 1.5 layout pixels sideways and 4 up or down. A caption
            // absent from the page has no centres and fails.
            return std::any_of(centres.begin(), centres.end(), [&](QPointF c) {
                return qAbs(c.x() - expected.x()) <= 1.5 * scale &&
                       qAbs(c.y() - expected.y()) <= 4 * scale;
            });
        };

        // Supplies the dates and labels to look for. The floor of 72 is not passed to the command
        // and has no part in the comparison, since only the day and the note's label are read from
        // this picture.
        const YearPicture picture = makeYearPicture(2028, ymd(1990, 3, 8), ymd(1992, 11, 20), 72);
        QCOMPARE(picture.days.size(), std::size_t{366});
        for (int i = 0; i < 366; ++i) {
            // The cell without its one-pixel border; the two text bands below are measured from
            // this inner area.
            const QRect fill = layout.cellRect(i).adjusted(1, 1, -1, -1);
            const QString day = QString::number(
                static_cast<unsigned>(std::chrono::year_month_day(picture.days[i].day).day()));
            // The day number's band starts 2 pixels down and is 12 high, so its centre lies 8
            // below the top. The label's band starts at 14 and is 10 high, which puts its centre
            // at 19.
            QVERIFY2(foundNear(day, QRectF(fill.left(), fill.top() + 2, fill.width(), 12).center()),
                     qPrintable(QString("day %1").arg(i)));
            const QString label = QString::fromStdString(picture.notes[i].label);
            QVERIFY2(
                foundNear(label, QRectF(fill.left(), fill.top() + 14, fill.width(), 10).center()),
                qPrintable(QString("day %1: %2").arg(i).arg(label)));
        }
    }

    // The pictures draw the marks their legend names: today (the command's
    // today), and the query and chart dates when given; a mark that falls
    // outside the year is neither drawn nor named, and a day before the
    // couple's first score is named when the year has one.
    void picturesDrawWhatTheLegendNames()
    {
        QTemporaryDir dir;
        const QStringList couple{"--a", "1990-3-8", "--b", "1992-11-20"};
        const engine::Date query = ymd(2026, 3, 1);
        const engine::Date chart = ymd(2026, 6, 1);
        const QString png = dir.filePath("marks.png");
        QCOMPARE(runYear(couple + QStringList{"--year", "2026", "--query", "2026-3-1", "--chart",
                                              "2026-6-1", "--format", "png", "--output", png})
                     .status,
                 0);
        const int fullScore =
            engine::comparePair(engine::birthdayGap(ymd(1990, 3, 8), ymd(1992, 11, 20))).fullScore;
        YearPicture picture = makeYearPicture(2026, ymd(1990, 3, 8), ymd(1992, 11, 20),
                                              engine::defaultFloor(fullScore));
        setExportTitle(picture, "甲方生日: 1990-3-8    乙方生日: 1992-11-20");
        // A copy taken before the marks are set, so the plain and the marked picture differ in
        // nothing but the three dates.
        YearPicture marked = picture;
        marked.today = kToday;
        marked.query = query;
        marked.chart = chart;
        const QImage drawn = QImage(png).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(drawn, yearImage(marked, true));
        const QImage bare = yearImage(picture, true);
        const YearLayout layout(2026, true);
        for (const engine::Date day : {kToday, query, chart}) {
            // Cells count from 0 on 1 January: 1 March is cell 59, 1 June 151 and 15 December 348.
            const QRect cell = layout.cellRect(static_cast<int>((day - ymd(2026, 1, 1)).count()));
            // The equality above would also hold if neither side drew a mark. Comparing with the
            // plain picture shows that something really changes in these cells.
            QVERIFY(drawn.copy(cell) != bare.copy(cell));
        }

        // The PNG checks have run by now; only the legend's words need poppler.
        if (!*PDFTOTEXT_PROGRAM) {
            QSKIP("poppler-utils is not installed");
        }
        // In the third case today and the query date fall in 2026 while the picture shows 2028, so
        // the chart date alone is named. In the fourth B is born in mid-July of the year shown,
        // which leaves unscored days before it and so brings in 未出生.
        const struct {
            QStringList arguments;
            QStringList named;
        } cases[] = {
            {couple + QStringList{"--year", "2026"}, {"今天"}},
            {couple + QStringList{"--year", "2026", "--query", "2026-3-1", "--chart", "2026-6-1"},
             {"今天", "查询日期", "图表日期"}},
            {couple + QStringList{"--year", "2028", "--query", "2026-3-1", "--chart", "2028-1-9"},
             {"图表日期"}},
            {QStringList{"--a", "1990-3-8", "--b", "2026-7-15", "--year", "2026"},
             {"今天", "未出生"}},
        };
        for (const auto& c : cases) {
            const QString pdf = dir.filePath("marks.pdf");
            QCOMPARE(runYear(c.arguments + QStringList{"--format", "pdf", "--output", pdf}).status,
                     0);
            const QString words = pdfText(pdf);
            for (const char* mark : {"今天", "查询日期", "图表日期", "未出生"}) {
                // Tests both directions: a mark in the list must be named, and one outside it must
                // not be.
                QVERIFY2(words.contains(mark) == c.named.contains(mark),
                         qPrintable(c.arguments.join(' ') + ": " + mark));
            }
        }
    }

    void refusals()
    {
        QTemporaryDir dir;
        const QStringList a{"--a", "1990-3-8"};
        // Each case pairs arguments with a fragment the error text must contain, usually the
        // offending value or option. The years 0 and 10000 are refused as well as a word, and an
        // empty output path counts like none at all.
        const struct {
            QStringList arguments;
            const char* says;
        } cases[] = {
            {QStringList{"--a", "1990-2-30", "--year", "2027"}, "not a valid date"},
            {a + QStringList{"--b", "x", "--year", "2027"}, "not a valid date"},
            {a + QStringList{"--year", "0"}, "'0'"},
            {a + QStringList{"--year", "10000"}, "'10000'"},
            {a + QStringList{"--year", "twenty"}, "'twenty'"},
            {a, "--year"},
            {QStringList{"--year", "2027"}, "--a"},
            {a + QStringList{"--year", "2027", "--format", "svg"}, "'svg'"},
            {a + QStringList{"--year", "2027", "--format", "png"}, "--output"},
            {a + QStringList{"--year", "2027", "--format", "pdf", "--output", ""}, "--output"},
            {a + QStringList{"--year", "2027", "--floor", "x"}, "非法输入"},
            {a + QStringList{"--year", "2027", "--colour"}, "colour"},
            {a + QStringList{"--year", "2027", "--query", "2027-2-30"}, "not a valid date"},
            {a + QStringList{"--year", "2027", "--chart", "x"}, "not a valid date"},
        };
        for (const auto& c : cases) {
            const cli::Result r = runYear(c.arguments);
            QCOMPARE(r.status, cli::kRefused);
            // A refused command writes nothing to the output, so a caller that redirects it does
            // not take an error for data.
            QVERIFY(r.out.isEmpty());
            QVERIFY2(QString::fromUtf8(r.err).contains(c.says),
                     qPrintable(c.arguments.join(' ') + " -> " + QString::fromUtf8(r.err)));
        }
        // A file that cannot be written: a failure, and nothing left behind.
        const cli::Result r =
            runYear(a + QStringList{"--year", "2027", "--format", "png", "--output", dir.path()});
        // The arguments are in order here and the trouble comes from the target, an existing
        // folder, so the status is the one for failure and not for refusal.
        QCOMPARE(r.status, cli::kFailed);
        QCOMPARE(QString::fromUtf8(r.err), "无法写入文件 " + dir.path() +
                                               "：这是一个文件夹 / Cannot create file " +
                                               dir.path() + ": it is a folder\n");
        QVERIFY(r.out.isEmpty());
    }
};

// Supplies main() and runs the test slots. The moc include after it is needed because the Q_OBJECT
// class is declared in a source file and not in a header.
QTEST_MAIN(YearCliTest)
#include "test_year_cli.moc"
