// SPDX-License-Identifier: GPL-3.0-or-later
// The diary command in-process: its three formats, add and remove under the
// window's rules, and the statuses of refusals and failures.
#include "FileBytes.h"
#include "cli/Cli.h"
#include "engine/engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Texts shown as text when they differ.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << text.toStdString();
}

namespace {

using engine::makeDate;

// Passed to the command in place of the real clock, so what counts as a future date and which
// predictions are listed stay the same on any day the tests run.
const engine::Date kToday = makeDate(2027, 3, 10);

// The command's example: latest start 2027-3-1, cycles 30, 29, 27, 31, 28.
const QByteArray kExample = "# mine\n"
                            "2026-10-07\n"
                            "2026-11-04 5\n"
                            "2026-12-05\n"
                            "2027-01-01 - 头疼\n"
                            "2027-01-30\n"
                            "2027-03-01 4 有点累\n";

// Each test gets its own folder and diary path. Nothing is created at that path until a test
// writes there or the command does, so a test that skips write() starts without a diary.
class DiaryCli : public ::testing::Test {
protected:
    // Must be declared before file, whose initializer calls dir.filePath(). The folder and its
    // contents are deleted when the fixture is destroyed.
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("cycle-diary.txt"));

    // Reads file at the time of the call, so a test can point it elsewhere between runs. The list
    // is taken by value, so the appended --diary option never reaches the caller's copy.
    cli::Result run(QStringList arguments) const
    {
        arguments.append({QStringLiteral("--diary"), file});
        return cli::run(
            QStringList{QStringLiteral("jiepaixing"), QStringLiteral("diary")} + arguments, kToday);
    }
    // For runs that must succeed without a word: status 0 and an empty err are checked here. A
    // test that expects a warning along with success has to call run() instead.
    QString out(const QStringList& arguments) const
    {
        const cli::Result r = run(arguments);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        return QString::fromUtf8(r.out);
    }
    // ASSERT_TRUE needs a function returning void, and it leaves only this function: if the write
    // fails, the failure is recorded and the calling test goes on.
    void write(const QByteArray& bytes) const { ASSERT_TRUE(writeBytes(file, bytes)); }
    QByteArray read() const { return fileBytes(file); }
};

// The whole output is compared, so spacing, key order and line breaks are part of the contract.
// The learned length is the median of 27, 28, 29, 30 and 31, which is 29. Predictions step by it
// from the latest start: 2027-03-01 + 29 days = 2027-03-30, then 04-28 and 05-27. Each fertile
// span runs from 10 to 18 days after its predicted start.
TEST_F(DiaryCli, JsonIsTheScriptsShape)
{
    write(kExample);
    const QString json = out({"--format", "json"});
    EXPECT_EQ(json,
              QStringLiteral(
                  "{\"records\": [\n"
                  "  {\"start\": \"2027-03-01\", \"cycle\": null, \"missed\": false},\n"
                  "  {\"start\": \"2027-01-30\", \"cycle\": 30, \"missed\": false},\n"
                  "  {\"start\": \"2027-01-01\", \"cycle\": 29, \"missed\": false},\n"
                  "  {\"start\": \"2026-12-05\", \"cycle\": 27, \"missed\": false},\n"
                  "  {\"start\": \"2026-11-04\", \"cycle\": 31, \"missed\": false},\n"
                  "  {\"start\": \"2026-10-07\", \"cycle\": 28, \"missed\": false}\n"
                  "], \"learned_length\": 29, \"shortest\": 27, \"longest\": 31, "
                  "\"regular\": true, \"predictions\": [\n"
                  "  {\"start\": \"2027-03-30\", \"fertile\": [\"2027-04-09\", \"2027-04-17\"]},\n"
                  "  {\"start\": \"2027-04-28\", \"fertile\": [\"2027-05-08\", \"2027-05-16\"]},\n"
                  "  {\"start\": \"2027-05-27\", \"fertile\": [\"2027-06-06\", \"2027-06-14\"]}\n"
                  "]}\n"));
    QJsonParseError error{};
    // Parsing checks separately that the expected text is itself valid JSON, which a string
    // comparison alone would not show.
    QJsonDocument::fromJson(json.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError);

    // No file: no records, statistics null, and still no file.
    QFile::remove(file);
    EXPECT_EQ(out({"--format", "json"}),
              QStringLiteral("{\"records\": [], \"learned_length\": null, \"shortest\": null, "
                             "\"longest\": null, \"regular\": null, \"predictions\": []}\n"));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(DiaryCli, TextAndCsvCarryTheSameFacts)
{
    // A missed cycle (2026-7-1 to 2026-10-7, 98 days), and a clock far ahead.
    write(kExample + "2026-07-01\n");
    // Called directly because run() always passes kToday. On 2027-6-1 the predicted starts 3-30,
    // 4-28 and 5-27 have gone by, so the list begins at 3-1 + 4 × 29 days = 6-25. The latest
    // record is 92 days old, more than two learned cycles (58 days), which brings the closing
    // line.
    const cli::Result r = cli::run({"jiepaixing", "diary", "--diary", file}, makeDate(2027, 6, 1));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(QString::fromUtf8(r.out),
              QStringLiteral("开始日期\t周期\t经期\t备注\n"
                             "2027-3-1\t—\t4 天\t有点累\n"
                             "2027-1-30\t30 天\t—\t\n"
                             "2027-1-1\t29 天\t—\t头疼\n"
                             "2026-12-5\t27 天\t—\t\n"
                             "2026-11-4\t31 天\t5 天\t\n"
                             "2026-10-7\t28 天\t—\t\n"
                             "2026-7-1\t98 天（漏记？未计入）\t—\t\n"
                             "学习周期 29 天（最近 5 个周期的中位数）\n"
                             "最短 27 天，最长 31 天，规律（相差 4 天）\n"
                             "1 个周期超过 60 天，多半漏记了一次，未计入统计\n"
                             "预测\t2027-6-25，受孕期 2027-7-5 至 2027-7-13\n"
                             "预测\t2027-7-24，受孕期 2027-8-3 至 2027-8-11\n"
                             "预测\t2027-8-22，受孕期 2027-9-1 至 2027-9-9\n"
                             "最近一次记录已超过两个学习周期，可能漏记了较新的一次月经。\n"));

    // This run is back on kToday, so its first prediction is 2027-03-30 and not the 6-25 of the
    // text above.
    const QString csv = out({"--format", "csv"});
    const QStringList lines = csv.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0),
              QStringLiteral("kind,date,cycle,missed,period,note,fertile_first,"
                             "fertile_last,learned_length,shortest,longest,regular"));
    EXPECT_EQ(lines.value(1), QStringLiteral("record,2027-03-01,,0,4,有点累,,,,,,"));
    // The 98-day cycle is printed with its missed flag set to 1, yet the statistics row still
    // gives 29, 27 and 31: the long gap is shown but not counted.
    EXPECT_EQ(lines.value(7), QStringLiteral("record,2026-07-01,98,1,,,,,,,,"));
    EXPECT_EQ(lines.value(8),
              QStringLiteral("prediction,2027-03-30,,,,,2027-04-09,2027-04-17,,,,"));
    EXPECT_EQ(lines.value(11), QStringLiteral("statistics,,,,,,,,29,27,31,1"));
    // One header, seven records, three predictions and one statistics row.
    EXPECT_EQ(lines.size(), 12);
}

TEST_F(DiaryCli, AddAndRemoveFollowTheWindowsRules)
{
    write(kExample);
    // Each refusal: status 2, the message in both languages, the file as it was.
    struct Case {
        QStringList arguments;
        const char* message;
    };
    // Each entry breaks one rule and is otherwise acceptable: 2026-1-1, for instance, is far from
    // every recorded start, so only the period of 15 can be refused. The entries share one diary,
    // which works because none of them may change it.
    const Case refusals[] = {
        {{"add", "2027-3-11"},
         "2027-3-11 在今天（2027-3-10）之后，没有记录。 / 2027-3-11 is after today (2027-3-10): "
         "not recorded"},
        {{"add", "2027-1-30"},
         "2027-1-30 已经记录过了，不再重复记录。 / 2027-1-30 is already "
         "recorded"},
        {{"add", "2027-3-5", "--note", "x"},
         "2027-3-5 与已记录的 2027-3-1 只相隔 4 天，多半是同一次月经，没有记录。 / 2027-3-5 is "
         "only 4 days from the recorded start 2027-3-1, most likely the same period: not recorded"},
        {{"remove", "2027-2-1"}, "2027-2-1 没有记录。 / 2027-2-1 is not recorded"},
        {{"add", "2027-2-30"},
         "'2027-2-30' 不是有效的日期 / '2027-2-30' is not a valid date and time"},
        {{"add", "2026-1-1", "--period", "15"},
         "经期天数须为 1～14 天 / --period must be 1..14 days"},
        {{"add"}, "缺少日期 / missing DATE"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const cli::Result r = run(c.arguments);
        EXPECT_EQ(r.status, cli::kRefused);
        EXPECT_TRUE(r.out.isEmpty());
        // Only the first line of err is fixed; more text may follow it.
        EXPECT_TRUE(QString::fromUtf8(r.err).startsWith(QString::fromUtf8(c.message) + "\n"))
            << r.err.toStdString();
        EXPECT_EQ(read(), kExample);
    }

    // Done: the diary as it now stands is printed.
    const QString added =
        out({"add", "2026-9-8", "--period", "5", "--note", "第一次", "--format", "json"});
    EXPECT_TRUE(added.contains(
        QStringLiteral("{\"start\": \"2026-09-08\", \"cycle\": 29, \"missed\": false}\n]")))
        << added.toStdString();
    // The new start goes in date order below the heading comment, not at the end. mid(7) skips the
    // 7 bytes of "# mine\n". From 2026-9-8 to 2026-10-7 is 29 days, the cycle expected above.
    EXPECT_EQ(read(), "# mine\n2026-09-08 5 第一次\n" + kExample.mid(7));
    out({"remove", "2027-1-1"});
    // The note stood on the removed line, so it must go with the record.
    EXPECT_FALSE(read().contains("头疼"));
}

TEST_F(DiaryCli, FailuresAreStatusOne)
{
    // A diary that cannot be read, and one that cannot be written.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("cycle-diary.txt")));
    // A folder now stands where the diary should be, so opening it as a file fails. That differs
    // from a missing diary, which counts as empty.
    const cli::Result unreadable = run({});
    EXPECT_EQ(unreadable.status, cli::kFailed);
    EXPECT_EQ(
        unreadable.err,
        ("无法读取周期记录 / cannot read the diary: Cannot open file " + file + "\n").toUtf8());

    // write() follows file, so this first makes "plain" an ordinary file. Moving file to a path
    // beneath it then gives a diary whose parent is not a folder, so it cannot be created.
    file = dir.filePath(QStringLiteral("plain"));
    write("x");
    file = dir.filePath(QStringLiteral("plain/cycle-diary.txt"));
    const cli::Result unwritable = run({"add", "2027-3-1"});
    EXPECT_EQ(unwritable.status, cli::kFailed);
    EXPECT_EQ(QString::fromUtf8(unwritable.err),
              "无法写入文件 " + file + "：路径中有一项不是文件夹 / Cannot create file " + file +
                  ": a part of the path is not a folder\n");
    EXPECT_TRUE(unwritable.out.isEmpty());
}

// An unreadable line is a warning, not a failure: the change is made with status 0, and err names
// the line, counted from 1. The line must survive the rewrite byte for byte and in its place.
TEST_F(DiaryCli, LinesThatDoNotReadAreNamedAndKept)
{
    write("2027-01-30\nnonsense\n");
    const cli::Result r = run({"add", "2027-3-1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(QString::fromUtf8(r.err),
              QStringLiteral("第 2 行无法读取，原样保留：nonsense / line 2 cannot be read, kept as "
                             "it is: nonsense\n"));
    EXPECT_EQ(read(), "2027-01-30\nnonsense\n2027-03-01\n");
}

TEST_F(DiaryCli, OutputFileAndEncoding)
{
    write(kExample);
    const QString target = dir.filePath(QStringLiteral("out.txt"));
    const cli::Result r = run({"--output", target, "--encoding", "gbk"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.isEmpty());
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringDecoder gbk("GBK");
    // The decoder does its work when the result is converted to QString, so the type must be
    // spelled out: with auto, nothing would be decoded yet and the bytes from readAll() would be
    // gone. hasError() means something only after this.
    const QString text = gbk.decode(f.readAll());
    EXPECT_FALSE(gbk.hasError());
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("开始日期\t周期\t经期\t备注\n2027-3-1\t—\t4 天\t有点累\n")))
        << text.toStdString();
}

// GBK output of a note GBK cannot hold names the record and the character,
// in the terminal's encoding (UTF-8 here), and a change that would need it
// is not made.
TEST_F(DiaryCli, GbkOutputNamesTheNoteItCannotHold)
{
    // GBK has no code for 䶮. It stands in the older record, so a command that touches only the
    // other one still has to print it.
    const QByteArray diary = "2027-01-30 - 王䶮来了\n2027-03-01\n";
    write(diary);
    // Builds the expected err. changing adds the ending, in both languages, that says the diary
    // was left alone; a plain listing has no such ending.
    const auto names = [](const char* date, const char* character, const char* code,
                          bool changing) {
        return QStringLiteral("%1 的备注中的“%2”（%3）在 GBK 中没有编码，无法以 GBK 输出%4 / the "
                              "note of %1 holds '%2' (%3), which GBK has no code for%5\n")
            .arg(date, character, code, changing ? "；周期记录未改动" : "",
                 changing ? "; the diary is left unchanged" : "");
    };
    struct Case {
        QStringList arguments;
        int status;
        QString err;
    };
    // 2027-2-14 is 15 days from both neighbours, so the date rules accept it and only the note
    // stands in the way. 😀 takes two UTF-16 units but must be reported as the single code point
    // U+1F600. Removing 2027-3-1 fails because the diary left to print still holds 䶮.
    const Case cases[] = {
        {{"--encoding", "gbk"}, cli::kFailed, names("2027-1-30", "䶮", "U+4DAE", false)},
        {{"--encoding", "gbk", "--format", "csv"},
         cli::kFailed,
         names("2027-1-30", "䶮", "U+4DAE", false)},
        {{"add", "2027-2-14", "--note", "好😀", "--encoding", "gbk"},
         cli::kFailed,
         names("2027-2-14", "😀", "U+1F600", true)},
        {{"remove", "2027-3-1", "--encoding", "gbk"},
         cli::kFailed,
         names("2027-1-30", "䶮", "U+4DAE", true)},
        // A start the rules refuse is refused as ever: the note is not the reason.
        {{"add", "2027-2-20", "--note", "😀", "--encoding", "gbk"},
         cli::kRefused,
         "2027-2-20 与已记录的 2027-3-1 只相隔 9 天，多半是同一次月经，没有记录。 / 2027-2-20 is "
         "only 9 days from the recorded start 2027-3-1, most likely the same period: not "
         "recorded\n"},
    };
    for (const Case& c : cases) {
        const cli::Result r = run(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(QString::fromUtf8(r.err), c.err);
        // Checked after every case, as the next one relies on the same diary.
        EXPECT_EQ(read(), diary);
    }
    // The JSON holds no notes; UTF-8 holds every one.
    EXPECT_TRUE(out({"--encoding", "gbk", "--format", "json"}).startsWith("{\"records\""));
    EXPECT_TRUE(out({}).contains(QStringLiteral("王䶮来了")));
}

TEST_F(DiaryCli, DefaultFileIsTheWindowsOwnerOnly)
{
    // The default location depends on this variable and on the application name, so both must be
    // set before the command runs; otherwise it would use the real data folder. Both settings
    // apply to the whole process.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    QCoreApplication::setApplicationName(QStringLiteral("jiepaixing"));
    // run() would add --diary, so the command is called directly to make it choose the path
    // itself. Its folder does not exist yet and has to be created too.
    const cli::Result r = cli::run({"jiepaixing", "diary", "add", "2027-3-1"}, kToday);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QString made = dir.filePath(QStringLiteral("jiepaixing/cycle-diary.txt"));
    EXPECT_TRUE(QFile::exists(made));
    // In QFile's permission flags the group bits are 0x0070 and the others' bits 0x0007, so the
    // mask covers both and leaves out the owner's.
    EXPECT_EQ(static_cast<int>(QFile::permissions(made)) & 0x00FF, 0); // nothing for group, others
}

} // namespace
