// The year command: its CSV and JSON against the engine and the window's
// default floor, its PNG and PDF against the window's picture, and its
// refusals.
#include "WindowFixture.h"
#include "app/YearPictures.h"
#include "cli/Cli.h"
#include "ui/YearRenderer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const engine::Date kToday = ymd(2026, 12, 15);

cli::Result runYear(const QStringList& arguments)
{
    return cli::run(QStringList{"jiepaixing", "year"} + arguments, kToday);
}

QStringList lines(const cli::Result& r)
{
    return QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class YearCliTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installYearPictures(); }

    // Each row is the engine's day; the floor defaults as the window's does.
    void csvAndJsonFollowTheEngine()
    {
        WindowFixture w(kToday);
        w->CheckBox4->click();
        w.pickDate(w->DateTimePicker1, ymd(1990, 3, 8));
        w.pickDate(w->DateTimePicker2, ymd(1992, 11, 20));
        const int windowFloor = w->Edit7->text().toInt();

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
        QCOMPARE(root["days"].toArray()[0].toObject()["score"].toInt(),
                 engine::yearDays(ymd(1990, 3, 8), ymd(1990, 3, 8), 2027, 90)[0].score);
    }

    void lunarColumns()
    {
        const cli::Result csv = runYear({"--a", "1990-3-8", "--year", "2027", "--format", "csv",
                                         "--lunar", "--encoding", "gbk"});
        QCOMPARE(csv.status, 0);
        const QStringList rows = QString(QStringDecoder("GBK").decode(csv.out)).split('\n');
        QCOMPARE(rows[0], QString("date,score,good,weekday,lunar,festival,solar_term"));
        const int at = 31 + 28 + 31 + 30 + 31 + 30 + 31 + 20; // 2027-08-20 is row at
        QVERIFY2(rows[at].startsWith("2027-08-20,"), qPrintable(rows[at]));
        QVERIFY(rows[at].endsWith(",星期五,农历七月十九,,"));
        QVERIFY(rows[31 + 28 + 31 + 5].endsWith(",星期一,农历二月廿九,清明,清明"));
        const QJsonObject json =
            QJsonDocument::fromJson(
                runYear({"--a", "1990-3-8", "--year", "2027", "--format", "json", "--lunar"}).out)
                .object();
        const QJsonObject midAutumn = json["days"].toArray()[257].toObject();
        QCOMPARE(midAutumn["date"].toString(), QString("2027-09-15"));
        QCOMPARE(midAutumn["festival"].toString(), QString("中秋"));
        QCOMPARE(midAutumn["lunar"].toString(), QString("农历八月十五"));
    }

    // The PNG is the window's exported picture; the PDF one page of it.
    void pngAndPdf()
    {
        QTemporaryDir dir;
        const QString png = dir.filePath("year.png");
        const cli::Result r = runYear({"--a", "1990-3-8", "--b", "1992-11-20", "--year", "2028",
                                       "--format", "png", "--output", png});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.isEmpty());
        const int fullScore =
            engine::comparePair(engine::birthdayGap(ymd(1990, 3, 8), ymd(1992, 11, 20))).fullScore;
        YearPicture picture = makeYearPicture(2028, ymd(1990, 3, 8), ymd(1992, 11, 20),
                                              engine::defaultFloor(fullScore));
        setExportTitle(picture, "甲方生日: 1990-3-8    乙方生日: 1992-11-20");
        const QImage saved(png);
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), yearImage(picture, true));

        const QString pdf = dir.filePath("year.pdf");
        QCOMPARE(runYear({"--a", "1990-3-8", "--year", "2027", "--format", "PDF", "--output", pdf})
                     .status,
                 0);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF-"));
        if (*PDFTOTEXT_PROGRAM) {
            QProcess text;
            text.start(PDFTOTEXT_PROGRAM, {pdf, "-"});
            QVERIFY(text.waitForFinished());
            const QString words = QString::fromUtf8(text.readAllStandardOutput());
            QVERIFY2(words.contains("2027年全年一览"), qPrintable(words));
            QVERIFY(words.contains("甲方生日: 1990-3-8"));
            QVERIFY(!words.contains("乙方"));
        }
    }

    void refusals()
    {
        QTemporaryDir dir;
        const QStringList a{"--a", "1990-3-8"};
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
        };
        for (const auto& c : cases) {
            const cli::Result r = runYear(c.arguments);
            QCOMPARE(r.status, cli::kRefused);
            QVERIFY(r.out.isEmpty());
            QVERIFY2(QString::fromUtf8(r.err).contains(c.says),
                     qPrintable(c.arguments.join(' ') + " -> " + QString::fromUtf8(r.err)));
        }
        // A file that cannot be written: a failure, and nothing left behind.
        const cli::Result r =
            runYear(a + QStringList{"--year", "2027", "--format", "png", "--output", dir.path()});
        QCOMPARE(r.status, cli::kFailed);
        QVERIFY(QString::fromUtf8(r.err).startsWith("Cannot create file " + dir.path() + "\n"));
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_MAIN(YearCliTest)
#include "test_year_cli.moc"
