// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle diary's text and file: tolerant reading, lines kept byte for
// byte, the rule for a new start, the guarded save and owner-only files.

#include "ErrorOf.h"
#include "FileBytes.h"
#include "diary/DiaryFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using diary::CycleDiary;
using diary::DiaryDocument;
using diary::Record;
using engine::Date;
using engine::makeDate;

// Exercises the diary at three levels: single lines turned into records and back, whole texts held
// in memory, and files in a temporary folder. An edit in memory answers with an empty optional
// when it succeeds and with a message when it is refused. An edit through a document answers with
// an outcome, and throws when the file cannot be read or written. A document is loaded before it
// is edited, because its save is checked against what it last read. Today is fixed here, so the
// rules about future dates give the same result on any day the tests run.
const Date kToday = makeDate(2027, 3, 10);

QByteArray bytes(const char* text)
{
    return QByteArray(text);
}

// Keeps the order in which the diary hands out its records, so comparisons with this list also pin
// that order: newest start first, whatever the order of the lines in the file.
QStringList datesOf(const CycleDiary& d)
{
    QStringList result;
    for (const Record& r : d.records()) {
        result.append(QString::fromStdString(engine::isoDateText(r.start)));
    }
    return result;
}

TEST(DiaryLine, ReadsWhatAPersonWrites)
{
    // A null start means the line must give no record; the period and note are then not looked at.
    struct Case {
        const char* line;
        const char* start; // nullptr: no record
        std::optional<int> period;
        const char* note;
    };
    // The second word decides how the rest is read. A whole number there is the period and must
    // lie from 1 to 14, so 0 and 15 spoil the line instead of becoming a note. The last number is
    // too big for a 32-bit int and must be refused, not wrapped. A word such as 5x is no number
    // and starts the note, and a lone dash stands for no period. 2027 is not a leap year, so 29
    // February fails.
    const Case cases[] = {
        {"2027-03-01", "2027-03-01", {}, ""},
        {"2027-3-1", "2027-03-01", {}, ""},
        {"  2027-03-01 \t 5   有点累  ", "2027-03-01", 5, "有点累"},
        {"2027-03-01 - 有点累", "2027-03-01", {}, "有点累"},
        {"2027-03-01 有点累 5", "2027-03-01", {}, "有点累 5"},
        {"2027-03-01 5x", "2027-03-01", {}, "5x"},
        {"2027-03-01 14 a\tb", "2027-03-01", 14, "a b"},
        {"2027-03-01 0", nullptr, {}, ""},
        {"2027-03-01 15", nullptr, {}, ""},
        {"2027-03-01 99999999999", nullptr, {}, ""},
        {"2027-02-29", nullptr, {}, ""},
        {"27-03-01", nullptr, {}, ""},
        {"2027/03/01", nullptr, {}, ""},
        {"0000-01-01", nullptr, {}, ""},
        {"2027-03-01 5 \xB2\xE2", nullptr, {}, ""}, // GBK, not UTF-8
        {"2027-03-01 5 a\x01", nullptr, {}, ""},
        {"# 2027-03-01", nullptr, {}, ""},
        {"", nullptr, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<Record> record = diary::readRecordLine(bytes(c.line));
        // Stops the test on a mismatch. Past this point a record implies a non-null start, which
        // the comparison below relies on.
        ASSERT_EQ(record.has_value(), c.start != nullptr);
        if (record) {
            EXPECT_EQ(engine::isoDateText(record->start), c.start);
            EXPECT_EQ(record->periodDays, c.period);
            EXPECT_EQ(record->note, QString::fromUtf8(c.note));
        }
    }
}

TEST(DiaryLine, WrittenRecordsReadBack)
{
    // The third note begins with a number. Written straight after the date, its 12 would read back
    // as a period of 12 days, so a dash is put in the period's place. In the fourth the period 4
    // is already there, so the dash after it belongs to the note and must survive.
    const Record records[] = {
        {makeDate(2027, 3, 1), {}, {}},
        {makeDate(2027, 3, 1), 5, {}},
        {makeDate(2027, 3, 1), {}, QStringLiteral("12 点开始")},
        {makeDate(2027, 3, 1), 4, QStringLiteral("- 有点累")},
    };
    const char* lines[] = {"2027-03-01", "2027-03-01 5", "2027-03-01 - 12 点开始",
                           "2027-03-01 4 - 有点累"};
    for (std::size_t i = 0; i < std::size(records); ++i) {
        EXPECT_EQ(diary::recordLine(records[i]), QByteArray(lines[i]));
        EXPECT_EQ(diary::readRecordLine(lines[i]), records[i]);
    }
}

TEST(DiaryText, OddFileIsReadAndWrittenBackByteForByte)
{
    // A byte-order mark, CR LF, comments, blank lines, lines that do not
    // read (a NUL in one), a repeated date, a start too near, one in the
    // future, and no break after the last line.
    QByteArray file = bytes("\xEF\xBB\xBF# mine\r\n"
                            "2026-12-30 5\r\n"
                            "\r\n"
                            "2027-01-30 - 头疼\r\n"
                            "2027-13-01\r\n"
                            "2027-01-30\r\n"
                            "2027-02-05 4\r\n"
                            "2027-03-01\r\n"
                            "2027-04-01\r\n");
    // The length is given because the text holds a NUL, at which a plain C string would end. It
    // counts 1 tab, 10 for the date, 1 space, then a, NUL and b: 15 bytes.
    file += QByteArray("\t2027-03-09 a\0b", 15);
    const CycleDiary d = CycleDiary::fromBytes(file, kToday);
    // Of the two lines for 2027-01-30 the first wins, which the note checked next confirms.
    // 2027-02-05 is dropped for being 6 days after it.
    EXPECT_EQ(datesOf(d), (QStringList{"2027-03-01", "2027-01-30", "2026-12-30"}));
    EXPECT_EQ(d.records()[1].note, QStringLiteral("头疼"));
    QStringList problems;
    for (const diary::Message& m : d.problems()) {
        problems.append(m.chinese);
    }
    EXPECT_EQ(d.problems()[0].english,
              QStringLiteral("line 5 cannot be read, kept as it is: 2027-13-01"));
    // The reasons write dates without leading zeros, while the quoted line keeps its own spelling.
    // In the last message the tab is shown as a space and the NUL as U+FFFD, so control characters
    // do not reach the reader; the bytes kept for saving are untouched.
    EXPECT_EQ(problems,
              (QStringList{
                  QStringLiteral("第 5 行无法读取，原样保留：2027-13-01"),
                  QStringLiteral("第 6 行没有计入（2027-1-30 已经记录过了），原样保留：2027-01-30"),
                  QStringLiteral("第 7 行没有计入（2027-2-5 与已记录的 2027-1-30 只相隔 6 "
                                 "天，多半是同一次月经），原样保留：2027-02-05 4"),
                  QStringLiteral("第 9 行没有计入（2027-4-1 在今天（2027-3-10）之后），原样保留："
                                 "2027-04-01"),
                  QStringLiteral("第 10 行无法读取，原样保留： 2027-03-09 a\uFFFDb"),
              }));
    // Written back whole; only the missing last break is added.
    EXPECT_EQ(d.toBytes(), file + "\r\n");
    // Lone CRs stay lone CRs.
    EXPECT_EQ(CycleDiary::fromBytes("2027-03-01\r2027-01-30\r", kToday).toBytes(),
              bytes("2027-03-01\r2027-01-30\r"));
}

TEST(DiaryText, ChangesKeepEveryOtherLine)
{
    // A file kept oldest first, with a comment and a line that does not read.
    CycleDiary d = CycleDiary::fromBytes(bytes("# mine\n"
                                               "2026-12-30 5\n"
                                               "oops\n"
                                               "2027-01-30\n"),
                                         kToday);
    // The break inside the note becomes a space and the trailing space goes. Kept as it was, the
    // break would split the record over two lines, the second of which would not read as a record.
    EXPECT_FALSE(d.add({makeDate(2027, 3, 1), 4, QStringLiteral("有点\n累 ")}, kToday));
    // Earlier than the other records, so it goes in front of 2026-12-30 but stays below the
    // opening comment.
    EXPECT_FALSE(d.add({makeDate(2026, 11, 30), {}, {}}, kToday));
    EXPECT_EQ(d.toBytes(), bytes("# mine\n"
                                 "2026-11-30\n"
                                 "2026-12-30 5\n"
                                 "oops\n"
                                 "2027-01-30\n"
                                 "2027-03-01 4 有点 累\n"));
    // A change of the length keeps the line's place; a change of the date
    // moves it to its place among the others.
    EXPECT_FALSE(d.change(makeDate(2027, 1, 30), {makeDate(2027, 1, 30), 6, {}}, kToday));
    // 2027-02-14 is 15 days from both neighbours, 2027-01-30 and 2027-03-01, which is far enough
    // apart to be accepted.
    EXPECT_FALSE(d.change(makeDate(2026, 11, 30), {makeDate(2027, 2, 14), {}, {}}, kToday));
    EXPECT_FALSE(d.remove(makeDate(2026, 12, 30)));
    EXPECT_EQ(d.toBytes(), bytes("# mine\n"
                                 "oops\n"
                                 "2027-01-30 6\n"
                                 "2027-02-14\n"
                                 "2027-03-01 4 有点 累\n"));
    // An edit that is refused changes nothing.
    const QByteArray before = d.toBytes();
    // 2027-02-20 is 9 days before 2027-03-01, too near, so the record must stay at 2027-02-14.
    EXPECT_TRUE(d.change(makeDate(2027, 2, 14), {makeDate(2027, 2, 20), {}, {}}, kToday));
    // A record is found by its exact start: 2027-02-02 matches none, although 2027-01-30 is three
    // days away.
    EXPECT_TRUE(d.remove(makeDate(2027, 2, 2)));
    EXPECT_EQ(d.toBytes(), before);
}

TEST(DiaryText, NewDiaryBeginsWithItsFormat)
{
    CycleDiary d;
    // The comment line that explains the format is written along with the first record, so an
    // untouched diary still gives no bytes at all.
    EXPECT_EQ(d.toBytes(), QByteArray());
    EXPECT_FALSE(d.add({makeDate(2027, 3, 1), {}, {}}, kToday));
    EXPECT_EQ(
        d.toBytes(),
        QStringLiteral("# 节拍星 周期记录：每行一次月经，开始日期（年-月-日） [经期天数] [备注]\n"
                       "2027-03-01\n")
            .toUtf8());
}

TEST(DiaryText, RefusalsSayWhyInBothLanguages)
{
    CycleDiary d = CycleDiary::fromBytes("2027-01-30\n2027-03-01\n", kToday);
    struct Case {
        Date start;
        const char* chinese;
        const char* english;
    };
    // The dates are one day after today, an exact repeat, and 7 days after 2027-03-01. The repeat
    // has its own message and is not reported as a start 0 days away.
    const Case cases[] = {
        {makeDate(2027, 3, 11), "2027-3-11 在今天（2027-3-10）之后，没有记录。",
         "2027-3-11 is after today (2027-3-10): not recorded"},
        {makeDate(2027, 1, 30), "2027-1-30 已经记录过了，不再重复记录。",
         "2027-1-30 is already recorded"},
        {makeDate(2027, 3, 8),
         "2027-3-8 与已记录的 2027-3-1 只相隔 7 天，多半是同一次月经，没有记录。",
         "2027-3-8 is only 7 days from the recorded start 2027-3-1, most likely the same period: "
         "not recorded"},
    };
    for (const Case& c : cases) {
        const std::optional<diary::Message> m = d.add({c.start, {}, {}}, kToday);
        // The message is dereferenced below, so the test must stop here if the edit went through.
        ASSERT_TRUE(m);
        EXPECT_EQ(m->chinese, QString::fromUtf8(c.chinese));
        EXPECT_EQ(m->english, QString::fromUtf8(c.english));
        EXPECT_EQ(m->bilingual(), m->chinese + " / " + m->english);
    }
    const std::optional<diary::Message> gone = d.remove(makeDate(2027, 2, 1));
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->chinese, QStringLiteral("2027-2-1 没有记录。"));
    // None of the refused edits, the removal included, may have touched the two records.
    EXPECT_EQ(d.starts().size(), 2u);
}

// --- The file ------------------------------------------------------------------

class DiaryFile : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each test, so no test sees another's files; the folder
    // is removed along with the fixture.
    QTemporaryDir dir;

    QString path(const QString& name = QStringLiteral("cycle-diary.txt")) const
    {
        return dir.filePath(name);
    }
    static void write(const QString& file, const QByteArray& content)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, which goes on and
        // fails at its own checks.
        ASSERT_TRUE(writeBytes(file, content));
    }
    static QByteArray read(const QString& file) { return fileBytes(file); }
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky.
    // When stat fails the result lies above that mask, so it cannot equal a mode a test expects.
    static unsigned mode(const QString& file)
    {
        struct stat info {};
        return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_mode & 07777
                                                                       : 01000000;
    }
};

TEST_F(DiaryFile, LivesBesideTheRoster)
{
    // The variable and the application name are settings of the whole process and outlast this
    // test. The other file tests pass their paths explicitly and so do not depend on them.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    QCoreApplication::setApplicationName(QStringLiteral("jiepaixing"));
    EXPECT_EQ(diary::defaultDiaryPath(), dir.path() + "/jiepaixing/cycle-diary.txt");
}

TEST_F(DiaryFile, NoFileIsAnEmptyDiaryAndMakesNone)
{
    const QString nested = path(QStringLiteral("data/jiepaixing/cycle-diary.txt"));
    DiaryDocument doc(nested);
    doc.load(kToday);
    EXPECT_FALSE(doc.fileExists());
    EXPECT_TRUE(doc.diary().records().empty());
    EXPECT_TRUE(doc.diary().problems().empty());
    // A refused first record makes neither file nor folder.
    EXPECT_EQ(doc.add({makeDate(2027, 4, 1), {}, {}}, kToday).outcome,
              DiaryDocument::Outcome::Refused);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data"))));
}

TEST_F(DiaryFile, FirstRecordMakesAnOwnerOnlyFileAndFolder)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("shared")));
    // Qt's permission digits are hexadecimal and stand for owner, user, group and others, so
    // 0x7755 is mode 0755. Setting it explicitly keeps the umask out of the result.
    ASSERT_TRUE(
        QFile::setPermissions(path(QStringLiteral("shared")), QFileDevice::Permissions(0x7755)));
    const QString made = path(QStringLiteral("data/jiepaixing/cycle-diary.txt"));
    const QString beside = path(QStringLiteral("shared/cycle-diary.txt"));
    // The first path needs two folders made on the way; the second goes into the folder that
    // exists already.
    for (const QString& file : {made, beside}) {
        DiaryDocument doc(file);
        doc.load(kToday);
        EXPECT_EQ(doc.add({makeDate(2027, 3, 1), {}, {}}, kToday).outcome,
                  DiaryDocument::Outcome::Saved);
        EXPECT_TRUE(doc.fileExists());
        EXPECT_EQ(mode(file), 0600u);
    }
    EXPECT_EQ(mode(path(QStringLiteral("data/jiepaixing"))), 0700u);
    EXPECT_EQ(mode(path(QStringLiteral("shared"))), 0755u); // an existing folder stays
    // A file someone made readable by all becomes the owner's alone at the
    // next save.
    write(path(), "2027-01-30\n");
    // Mode 0644 in Qt's digits: the owner may write, everyone may read.
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::Permissions(0x6644)));
    DiaryDocument doc(path());
    doc.load(kToday);
    doc.add({makeDate(2027, 3, 1), {}, {}}, kToday);
    EXPECT_EQ(mode(path()), 0600u);
    EXPECT_EQ(read(path()), "2027-01-30\n2027-03-01\n");
}

TEST_F(DiaryFile, OnlyARegularFileOfASaneSizeIsRead)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // A plain open of a FIFO for reading waits until a writer appears. A load that did so would
    // hang here instead of giving an error.
    ASSERT_EQ(mkfifo(QFile::encodeName(path(QStringLiteral("fifo"))).constData(), 0600), 0);
    QFile huge(path(QStringLiteral("huge")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte over the limit, the smallest size that must be refused.
    ASSERT_TRUE(huge.resize(diary::kMaxDiaryBytes + 1)); // sparse: costs no disk
    huge.close();
    for (const char* name : {"folder", "fifo", "huge"}) {
        const QString file = path(QString::fromLatin1(name));
        DiaryDocument doc(file);
        std::string expected = "Cannot open file " + file.toStdString();
        // The oversized file alone gets a second line with the reason; the folder and the FIFO
        // give just the first.
        if (QByteArray(name) == "huge") expected += "\n周期记录文件太大（超过 4 MB），没有读入";
        EXPECT_EQ(errorOf([&] { doc.load(kToday); }), expected);
        // Nothing is written over what could not be read.
        EXPECT_NE(errorOf([&] { doc.add({makeDate(2027, 3, 1), {}, {}}, kToday); }), "(no error)");
    }
    // After the attempted edits the folder is still a folder and the big file still has its full
    // size, so neither was replaced by a new diary.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder"))).isDir());
    EXPECT_EQ(QFileInfo(path(QStringLiteral("huge"))).size(), diary::kMaxDiaryBytes + 1);
}

TEST_F(DiaryFile, SecondWriterIsRefusedAndShownWhatIsOnDisk)
{
    write(path(), "2027-01-30\n");
    DiaryDocument first(path());
    DiaryDocument second(path());
    // Both documents read the same single record before either saves. That makes the second one's
    // copy stale as soon as the first has saved.
    first.load(kToday);
    second.load(kToday);
    EXPECT_EQ(first.add({makeDate(2027, 3, 1), {}, {}}, kToday).outcome,
              DiaryDocument::Outcome::Saved);
    // The removal is not carried over to the newer content: the file keeps both records, and the
    // second document now holds them too.
    const DiaryDocument::Result late = second.remove(makeDate(2027, 1, 30), kToday);
    EXPECT_EQ(late.outcome, DiaryDocument::Outcome::ChangedElsewhere);
    EXPECT_EQ(late.message.chinese,
              QStringLiteral("周期记录已在别处被修改，没有保存。现在显示的是文件中的记录。"));
    EXPECT_EQ(read(path()), "2027-01-30\n2027-03-01\n");
    EXPECT_EQ(datesOf(second.diary()), (QStringList{"2027-03-01", "2027-01-30"}));
    // Having seen it, the second may change it.
    EXPECT_EQ(second.remove(makeDate(2027, 1, 30), kToday).outcome, DiaryDocument::Outcome::Saved);
    EXPECT_EQ(read(path()), "2027-03-01\n");
}

TEST_F(DiaryFile, FailedWriteKeepsTheFileAndTheDiary)
{
    // A plain file where the folder should be: the folder cannot be made.
    write(path(QStringLiteral("plain")), "x");
    DiaryDocument doc(path(QStringLiteral("plain/cycle-diary.txt")));
    doc.load(kToday);
    // The failure comes as an exception, not as an outcome. Only its first line is compared;
    // whatever follows the line break is left open.
    const std::string error = errorOf([&] { doc.add({makeDate(2027, 3, 1), {}, {}}, kToday); });
    EXPECT_EQ(error.substr(0, error.find('\n')),
              "Cannot create file " + path(QStringLiteral("plain/cycle-diary.txt")).toStdString());
    // The record that could not be saved must not linger in memory, or the diary would show
    // something the file does not hold.
    EXPECT_TRUE(doc.diary().records().empty());
    EXPECT_EQ(read(path(QStringLiteral("plain"))), "x");
}

} // namespace
