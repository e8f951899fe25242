// SPDX-License-Identifier: GPL-3.0-or-later
// Roster lines and the roster file: building and reading a line, loading and
// saving the file byte for byte, and the failures the user sees.

#include "ErrorOf.h"
#include "FileBytes.h"
#include "SmallDisk.h"
#include "engine/engine.h"
#include "files/FileWriter.h"
#include "files/GuardedFile.h"
#include "roster/RosterFile.h"
#include "roster/RosterLine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::string_view_literals;
using engine::Date;
using engine::makeDate;

QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string shown(const QByteArray& b)
{
    return b.toStdString();
}

// --- Century rule -----------------------------------------------------------

TEST(RosterCentury, TwoDigitYearAtTheFrontGetsTheCentury)
{
    struct Case {
        const char* formatted;
        Date birthday;
        int currentYear;
        const char* expected;
    };
    const Case cases[] = {
        // yy-M-d
        {"75-3-8", makeDate(1975, 3, 8), 2002, "1975-3-8"},
        {"00-1-1", makeDate(2000, 1, 1), 2002, "2000-1-1"},
        {"99-12-31", makeDate(1999, 12, 31), 2026, "1999-12-31"},
        {"00-1-1", makeDate(2000, 1, 1), 2026, "2000-1-1"},
        {"01-5-9", makeDate(2001, 5, 9), 2026, "2001-5-9"},
        // yyyy-M-d: the third character is a digit, nothing added
        {"1975-3-8", makeDate(1975, 3, 8), 2002, "1975-3-8"},
        {"1999-12-31", makeDate(1999, 12, 31), 2026, "1999-12-31"},
        {"2000-1-1", makeDate(2000, 1, 1), 2026, "2000-1-1"},
        // a two-digit year that is not at the front
        {"8/3/40", makeDate(1940, 3, 8), 2002, "8/3/40"},
        {"12/3/40", makeDate(1940, 3, 12), 2002, "12/3/40"},
        {"", makeDate(1940, 3, 12), 2002, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roster::withCentury(c.formatted, c.birthday, c.currentYear), c.expected)
            << c.formatted << " in " << c.currentYear;
    }
}

TEST(RosterCentury, CenturyTextsReadBackAsWritten)
{
    // Whatever the two-digit window says, a four-digit year reads as written.
    for (const Date day : {makeDate(1999, 12, 31), makeDate(2000, 1, 1), makeDate(1940, 6, 1)}) {
        const std::string text = roster::withCentury(engine::dateText(day).substr(2), day, 2026);
        EXPECT_EQ(engine::readDate(text, 2026), day) << text;
    }
}

// --- Building and reading a line ---------------------------------------------

TEST(RosterLine, MotherExampleByteForByte)
{
    const auto line = roster::rosterLine(QStringLiteral("Mother"), makeDate(1978, 11, 23), 2002);
    ASSERT_TRUE(line);
    EXPECT_EQ(shown(*line), "Mother       1978-11-23");
    EXPECT_EQ(line->size(), 23);
}

TEST(RosterLine, BuildsAndReadsBack)
{
    struct Case {
        const char* name; // UTF-8 as typed
        std::string_view line;
        const char* readName; // UTF-8 as shown in the pickers
    };
    const Date birthday = makeDate(2002, 10, 1);
    const Case cases[] = {
        {"ABCDEFGHIJKLM", "ABCDEFGHIJKLM2002-10-1"sv, "ABCDEFGHIJKLM"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLM2002-10-1"sv, "ABCDEFGHIJKLM"},
        {"Bob  ", "Bob          2002-10-1"sv, "Bob"},
        {"  Bob", "  Bob        2002-10-1"sv, "  Bob"},
        {"", "             2002-10-1"sv, ""},
        // three Chinese characters take six bytes
        {"张小明", "\xd5\xc5\xd0\xa1\xc3\xf7       2002-10-1"sv, "张小明"},
        // six double-byte characters and one single byte fill the field
        {"一二三四五六A",
         "\xd2\xbb\xb6\xfe\xc8\xfd\xcb\xc4\xce\xe5\xc1\xf9"
         "A2002-10-1"sv,
         "一二三四五六A"},
        // a cut that would split a character drops it whole and pads
        {"一二三四五六七", "\xd2\xbb\xb6\xfe\xc8\xfd\xcb\xc4\xce\xe5\xc1\xf9 2002-10-1"sv,
         "一二三四五六"},
        {"ABCDEFGHIJKL张B", "ABCDEFGHIJKL 2002-10-1"sv, "ABCDEFGHIJKL"},
    };
    for (const Case& c : cases) {
        const auto line = roster::rosterLine(QString::fromUtf8(c.name), birthday, 2002);
        ASSERT_TRUE(line) << c.name;
        EXPECT_EQ(*line, bytes(c.line)) << c.name;
        EXPECT_EQ(roster::lineName(*line).toStdString(), c.readName) << c.name;
        EXPECT_EQ(roster::lineBirthday(*line, 2002), birthday) << c.name;
    }
}

TEST(RosterLine, RefusesNamesTheFileCannotHoldAndNamesTheCharacter)
{
    struct Case {
        QString name;
        QString refused; // the first character the file cannot hold
    };
    const Case cases[] = {
        {"Ann😀", "😀"},            // no GBK bytes for it
        {"𠀀", "𠀀"},             // nor for this one
        {"王䶮", "䶮"},           // nor for CJK extension A
        {"ABCDEFGHIJKLMN😀", "😀"}, // even past the cut
        {"Ann\nBob", "\n"},       // would split the line in two
        {"Ann\rBob", "\r"},
        {QString(QChar(u'\0')), QString(QChar(u'\0'))},
        {QString(QChar(0xd800)), QString(QChar(0xd800))}, // half a surrogate pair
        {"A😀\n", "😀"},                                    // the first of two
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(roster::rosterLine(c.name, makeDate(1990, 1, 1), 2026))
            << c.name.toStdString();
        EXPECT_EQ(roster::unstorableCharacter(c.name), c.refused) << c.name.toStdString();
    }
    EXPECT_EQ(roster::unstorableCharacter(QStringLiteral("王小明 Ann")), std::nullopt);
}

TEST(RosterLine, ReadsLinesItDidNotWrite)
{
    struct Case {
        std::string_view line;
        std::string_view nameBytes;
        const char* birthdayText;
        Date birthday; // when it reads
    };
    const Date none{};
    const Case cases[] = {
        {"Bob          75-3-8"sv, "Bob"sv, "75-3-8", makeDate(1975, 3, 8)},
        {"Bob          40-3-8"sv, "Bob"sv, "40-3-8", makeDate(2040, 3, 8)},
        {"Bob\t\x01\x20         1975-3-8"sv, "Bob"sv, "  1975-3-8", makeDate(1975, 3, 8)},
        // a half character left in the field by another writer
        {"ABCDEFGHIJKL\xd5"
         "1975-3-8"sv,
         "ABCDEFGHIJKL\xd5"sv, "1975-3-8", makeDate(1975, 3, 8)},
        {"\xff\xfe\x80\x81 name    1975-3-8"sv, "\xff\xfe\x80\x81 name"sv, "1975-3-8",
         makeDate(1975, 3, 8)},
        {"Bob          2002-2-30"sv, "Bob"sv, "2002-2-30", none},
        {"Bob          1975-3-8 "sv, "Bob"sv, "1975-3-8 ", none},
        {"ABCDEFGHIJKLM"sv, "ABCDEFGHIJKLM"sv, "", none},
        {"Bob"sv, "Bob"sv, "", none},
        {""sv, ""sv, "", none},
    };
    for (const Case& c : cases) {
        const QByteArray line = bytes(c.line);
        EXPECT_EQ(roster::nameBytes(line), bytes(c.nameBytes)) << c.line;
        EXPECT_EQ(shown(roster::birthdayText(line)), c.birthdayText) << c.line;
        if (c.birthday != none) {
            EXPECT_EQ(roster::lineBirthday(line, 2002), c.birthday) << c.line;
        } else {
            EXPECT_EQ(errorOf([&] { roster::lineBirthday(line, 2002); }),
                      "'" + std::string(c.birthdayText) + "' is not a valid date and time");
        }
        roster::lineName(line); // shows something, whatever the bytes
    }
}

TEST(RosterLine, BadBirthdayIsReportedAsTyped)
{
    // The error box shows Chinese text, not its GBK bytes.
    const QByteArray line = bytes("Bob          \xc9\xfa\xc8\xd5"sv); // 生日
    EXPECT_EQ(errorOf([&] { roster::lineBirthday(line, 2026); }),
              "'生日' is not a valid date and time");
}

TEST(RosterLine, OverlongBirthdayIsReportedByItsBeginning)
{
    // Up to 64 bytes the error names the whole text, as lineBirthday does;
    // beyond, its first 64 bytes and "…". A date reads as before.
    const QByteArray name = bytes("Bob          "sv);
    const std::string sixtyFour(64, '7');
    EXPECT_EQ(roster::lineBirthdayShortError(name + "1975-3-8", 2002), makeDate(1975, 3, 8));
    EXPECT_EQ(errorOf([&] { roster::lineBirthdayShortError(name + "1978-13-1", 2002); }),
              "'1978-13-1' is not a valid date and time");
    EXPECT_EQ(errorOf([&] {
                  roster::lineBirthdayShortError(name + QByteArray::fromStdString(sixtyFour), 2002);
              }),
              "'" + sixtyFour + "' is not a valid date and time");
    EXPECT_EQ(
        errorOf([&] { roster::lineBirthdayShortError(name + QByteArray(100000, '7'), 2002); }),
        "'" + sixtyFour + "…' is not a valid date and time");
}

TEST(RosterLine, LeadByteAtTheEndIsNotDropped)
{
    // A double-byte lead with nothing after it shows as a substitute, and in
    // the birthday text it keeps the text from reading as a date.
    EXPECT_EQ(roster::lineName(bytes("\xfd            1975-3-8"sv)),
              QString(QChar::ReplacementCharacter));
    EXPECT_EQ(roster::lineName(bytes("Bob\x81"sv)),
              QStringLiteral("Bob") + QChar::ReplacementCharacter);
    EXPECT_EQ(errorOf([&] { roster::lineBirthday(bytes("Bob          1975-3-8\x81"sv), 2002); }),
              "'1975-3-8\xef\xbf\xbd' is not a valid date and time");
}

TEST(RosterLine, InvalidGbkShowsWithoutTouchingTheBytes)
{
    const QByteArray line = bytes("\xff\x30\x80\xfe\x7f 1975-3-8"sv);
    const QByteArray copy = line;
    EXPECT_FALSE(roster::lineName(line).isEmpty());
    EXPECT_EQ(line, copy);
}

// --- The file ------------------------------------------------------------------

class RosterFile : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString path(const QString& name = QStringLiteral("Rirozu.nam")) const
    {
        return dir.filePath(name);
    }

    void write(const QString& file, std::string_view content) const
    {
        ASSERT_TRUE(writeBytes(file, QByteArray(content.data(), qsizetype(content.size()))));
    }

    static QByteArray read(const QString& file) { return fileBytes(file); }
};

TEST_F(RosterFile, SplitsLinesAtEveryKindOfBreak)
{
    struct Case {
        std::string_view content;
        std::vector<std::string_view> lines;
    };
    const Case cases[] = {
        {""sv, {}},
        {"a"sv, {"a"}},
        {"a\r\n"sv, {"a"}},
        {"a\r\n\r\n"sv, {"a", ""}},
        {"\r\n"sv, {""}},
        {"a\r\nb"sv, {"a", "b"}},
        {"a\nb\n"sv, {"a", "b"}},
        {"a\rb\r"sv, {"a", "b"}},
        {"a\n\rb"sv, {"a", "", "b"}},
        {"a\r\r\nb"sv, {"a", "", "b"}},
        {"a\r\nb\0c\r\nd\r\n"sv, {"a", "b"}},
        {"\0a\r\n"sv, {}},
        {"a\r\n\0"sv, {"a"}},
    };
    for (const Case& c : cases) {
        write(path(), c.content);
        const auto lines = roster::loadRosterFile(path());
        ASSERT_TRUE(lines);
        QList<QByteArray> expected;
        for (std::string_view line : c.lines)
            expected.append(bytes(line));
        EXPECT_EQ(*lines, expected) << testing::PrintToString(std::string(c.content));
    }
}

TEST_F(RosterFile, SavesCrLfAfterEveryLine)
{
    struct Case {
        std::string_view content;
        std::string_view saved;
    };
    const Case cases[] = {
        {"Mother       1978-11-23\r\nBob          1975-3-8\r\n"sv,
         "Mother       1978-11-23\r\nBob          1975-3-8\r\n"sv},
        {"a\nb\n"sv, "a\r\nb\r\n"sv},
        {"a\rb"sv, "a\r\nb\r\n"sv},
        {"a\r\n\r\nb"sv, "a\r\n\r\nb\r\n"sv},
        {"a\r\nb\0junk"sv, "a\r\nb\r\n"sv},
        {""sv, ""sv},
    };
    for (const Case& c : cases) {
        write(path(QStringLiteral("in.nam")), c.content);
        const auto lines = roster::loadRosterFile(path(QStringLiteral("in.nam")));
        ASSERT_TRUE(lines);
        roster::saveRosterFile(path(), *lines);
        EXPECT_EQ(read(path()), bytes(c.saved));
    }
}

TEST_F(RosterFile, BytesThatAreNotGbkSurviveLoadAndSave)
{
    const std::string_view content = "\xff\xfe\x80\x81 name    1975-3-8\r\n"
                                     "ABCDEFGHIJKL\xd5"
                                     "1975-3-8\r\n"
                                     "\xd5\xc5\xd0\xa1\xc3\xf7       2002-10-1\r\n"
                                     "\x7f\x01\xa0\xa0\r\n"sv;
    write(path(), content);
    const auto lines = roster::loadRosterFile(path());
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 4);
    for (const QByteArray& line : *lines)
        roster::lineName(line);
    roster::saveRosterFile(path(), *lines);
    EXPECT_EQ(read(path()), bytes(content));
}

TEST_F(RosterFile, BuiltLinesRoundTrip)
{
    QList<QByteArray> lines;
    for (const char* name : {"Mother", "张小明", "  Bob", "ABCDEFGHIJKLMNOP"})
        lines.append(*roster::rosterLine(QString::fromUtf8(name), makeDate(1999, 12, 31), 2026));
    roster::saveRosterFile(path(), lines);
    const auto loaded = roster::loadRosterFile(path());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, lines);
    EXPECT_EQ(roster::lineName(loaded->at(1)).toStdString(), "张小明");
    EXPECT_EQ(roster::lineBirthday(loaded->at(3), 2026), makeDate(1999, 12, 31));
}

TEST_F(RosterFile, MissingFileIsNotAnError)
{
    EXPECT_FALSE(roster::loadRosterFile(path()));
    EXPECT_FALSE(roster::loadRosterFile(path(QStringLiteral("no/such/folder/Rirozu.nam"))));
}

TEST_F(RosterFile, UnreadableFileCannotBeOpened)
{
    // A folder in the file's place cannot be read as a roster.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Rirozu.nam")));
    EXPECT_EQ(errorOf([&] { roster::loadRosterFile(path()); }),
              "Cannot open file " + path().toStdString());
}

TEST_F(RosterFile, OnlyARegularFileOfASaneSizeIsRead)
{
    // A FIFO would block the open for ever, /dev/zero would fill the memory,
    // a huge file would take minutes: each is refused at once.
    ASSERT_EQ(mkfifo(QFile::encodeName(path(QStringLiteral("fifo"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("zero"))));
    for (const QString& name : {QStringLiteral("fifo"), QStringLiteral("zero")}) {
        EXPECT_EQ(errorOf([&] { roster::loadRosterFile(path(name)); }),
                  "Cannot open file " + path(name).toStdString());
    }
    QFile huge(path(QStringLiteral("huge")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(roster::kMaxRosterBytes + 1)); // sparse: costs no disk
    huge.close();
    const std::string error =
        errorOf([&] { roster::loadRosterFile(path(QStringLiteral("huge"))); });
    EXPECT_EQ(error, "Cannot open file " + path(QStringLiteral("huge")).toStdString() +
                         "\n名单文件太大（超过 64 MB），没有读入");
    // A file of exactly the bound is still a roster.
    ASSERT_TRUE(huge.resize(roster::kMaxRosterBytes));
    EXPECT_TRUE(roster::loadRosterFile(path(QStringLiteral("huge"))));
}

TEST_F(RosterFile, SaveCreatesMissingFolders)
{
    const QString nested = path(QStringLiteral("a/b/Rirozu.nam"));
    roster::saveRosterFile(nested, {bytes("Bob          1975-3-8")});
    EXPECT_EQ(read(nested), bytes("Bob          1975-3-8\r\n"));
}

TEST_F(RosterFile, EmptyRosterReplacesTheFileWithZeroBytes)
{
    write(path(), "Bob          1975-3-8\r\n");
    roster::saveRosterFile(path(), {});
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(read(path()).size(), 0);
    const auto lines = roster::loadRosterFile(path());
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->isEmpty());
}

TEST_F(RosterFile, FailedSaveReportsThePathAndKeepsTheOldFile)
{
    // A regular file where the folder should be: neither the folder nor the
    // roster can be made.
    write(path(QStringLiteral("plain")), "x");
    const QString underFile = path(QStringLiteral("plain/Rirozu.nam"));
    const QString deeper = path(QStringLiteral("plain/sub/Rirozu.nam"));
    for (const QString& target : {underFile, deeper}) {
        const std::string error = errorOf([&] { roster::saveRosterFile(target, {bytes("a")}); });
        EXPECT_EQ(error.substr(0, error.find('\n')), "Cannot create file " + target.toStdString());
        EXPECT_NE(error.find('\n'), std::string::npos) << "no reason given: " << error;
    }
    EXPECT_EQ(read(path(QStringLiteral("plain"))), bytes("x"));

    // A folder in the roster's place stays a folder.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Rirozu.nam/keep")));
    EXPECT_EQ(errorOf([&] { roster::saveRosterFile(path(), {bytes("a")}); }),
              "Cannot create file " + path().toStdString() + "\n这是一个文件夹");
    EXPECT_TRUE(QDir(path(QStringLiteral("Rirozu.nam/keep"))).exists());
}

TEST_F(RosterFile, DiskFullMidWriteKeepsTheOldFile)
{
    // The file size limit stands in for a full disk; it applies to the child
    // only, which reports the error text through its exit code.
    const std::string_view old = "Mother       1978-11-23\r\n"sv;
    write(path(), old);
    QList<QByteArray> big(20000, bytes("Bob          1975-3-8"));

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The program's own start-up step, not a test's signal handler: a
        // write past the limit must fail and be reported, not kill it.
        ignoreFileSizeSignal();
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string error = errorOf([&] { roster::saveRosterFile(path(), big); });
        _exit(error == "Cannot create file " + path().toStdString() + "\n文件超过大小限制" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail as reported";
    EXPECT_EQ(read(path()), bytes(old));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Rirozu.nam")});
}

TEST_F(RosterFile, DiskFullInTheLastBufferIsNoSuccess)
{
    // A text smaller than the save file's buffer is written only when the
    // file is committed: a disk that fills up then must still be reported,
    // and the old file must stay (a good-day list of 241 bytes, 64 free).
    const std::string_view old = "85  2002-10-10\r\n"sv;
    write(path(), old);
    QStringList entries;
    for (int day = 1; day <= 16; ++day) {
        entries << QStringLiteral("85  2002-10-%1").arg(day);
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ignoreFileSizeSignal();
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string error = errorOf([&] { writeGbkLines(path(), entries); });
        _exit(error == "Cannot create file " + path().toStdString() + "\n文件超过大小限制" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a cut file was reported as written";
    EXPECT_EQ(read(path()), bytes(old));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Rirozu.nam")});
}

// Every step of a guarded save on a real small disk says what it met: the
// folder, the lock file, the temporary file. The old roster stays whole and
// nothing is left beside it.
TEST(GuardedSave, EachStepGivesItsReason)
{
    const QByteArray old = bytes("Mother       1978-11-23\r\n");
    const QList<QByteArray> lines(400, bytes("Bob          1975-3-8")); // 9 KiB
    const struct {
        const char* what;
        int freePages;    // -1: read-only
        const char* file; // relative to the disk
        const char* reason;
    } cases[] = {
        {"full: the lock file cannot be written", 0, "Rirozu.nam", "磁盘空间不足"},
        {"one page: the lock fits, the roster does not", 1, "Rirozu.nam", "磁盘空间不足"},
        {"read-only: the lock file cannot be made", -1, "Rirozu.nam", "只读文件系统"},
        {"read-only: the folder cannot be made", -1, "new/Rirozu.nam", "只读文件系统"},
    };
    for (const auto& c : cases) {
        SmallDisk disk;
        if (!disk.mounted()) {
            GTEST_SKIP() << "no right to mount a file system here";
        }
        const QString roster = disk.path(QStringLiteral("Rirozu.nam"));
        const QString target = disk.path(QString::fromUtf8(c.file));
        {
            QFile file(roster);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(old), old.size());
        }
        const std::optional<QByteArray> expected =
            target == roster ? std::optional<QByteArray>(old) : std::nullopt;
        if (c.freePages >= 0) {
            disk.fill(c.freePages);
        } else {
            ASSERT_TRUE(disk.makeReadOnly());
        }
        EXPECT_EQ(errorOf([&] { roster::saveRosterFileIfUnchanged(target, lines, expected); }),
                  "Cannot create file " + target.toStdString() + "\n" + c.reason)
            << c.what;
        QFile file(roster);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old) << c.what;
        EXPECT_EQ(
            QDir(disk.path(QStringLiteral("."))).entryList(QDir::Files | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("Rirozu.nam")})
            << c.what;
    }
}

} // namespace
