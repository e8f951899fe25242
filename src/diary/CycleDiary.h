// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The cycle diary's text: one period start per line, read tolerantly and
// written back so that every line the program did not change keeps its
// bytes. QtCore only.
//
// A line is a record, a comment or blank, or a line that cannot be read:
//
//   # comment (kept as it is, like blank lines)
//   2027-03-01                 the first day of a period (year-month-day)
//   2027-03-29 5               ... with the period's length in days (1..14)
//   2027-04-27 - 有点累         ... with a short note and no length
//   2027-05-26 4 有点累         ... with both
//
// Lines end at LF, CR LF or CR; a UTF-8 byte-order mark is allowed. A line
// that cannot be read, and a record that breaks the rule for a new start
// (a date in the future, repeated, or at most 14 days from an earlier line's
// start), is named in problems() and kept as it is on the next save, but
// not counted.

#include "engine/cycle_history.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace diary {

// The longest period a record can carry, in days.
inline constexpr int kMaxPeriodDays = 14;
// The longest note the window takes.
inline constexpr int kMaxNoteLength = 100;

struct Record {
    engine::Date start;
    std::optional<int> periodDays; // 1..kMaxPeriodDays
    QString note;                  // one line, no control characters

    friend bool operator==(const Record&, const Record&) = default;
};

// A refusal in the program's two languages: the window shows the Chinese,
// the command line both.
struct Message {
    QString chinese;
    QString english;

    // "中文 / English", for standard error.
    QString bilingual() const;
};

// Why a start cannot be recorded, removed or changed, said to the user.
Message refusalMessage(const engine::StartRefusal& refusal);

// A note as it will be stored: control characters (a pasted line break)
// become blanks, blanks at either end are dropped.
QString cleanNote(const QString& note);

class CycleDiary {
public:
    CycleDiary() = default;

    // Reads a diary file's bytes. `today` decides which starts lie in the
    // future.
    static CycleDiary fromBytes(const QByteArray& bytes, engine::Date today);
    // The file's bytes: unchanged lines as read, in their order, each ended
    // as the file's first line was (LF for a new file), a byte-order mark
    // kept when the file had one.
    QByteArray toBytes() const;

    // The counted records, newest first.
    std::vector<Record> records() const;
    std::vector<engine::Date> starts() const;
    const Record* find(engine::Date start) const;
    // One message per line read but not counted (line number and text).
    const QList<Message>& problems() const { return problems_; }

    // Adds a record, under the rule for a new start. A record goes before
    // the first record line with a later start, else at the end, so that a
    // file kept oldest first stays so; the first record of an empty diary
    // comes after a comment line that explains the format.
    std::optional<Message> add(Record record, engine::Date today);
    // Replaces the record of `start`: its line keeps its place when the
    // start is unchanged; a new start must pass the rule against the others.
    std::optional<Message> change(engine::Date start, Record record, engine::Date today);
    std::optional<Message> remove(engine::Date start);

private:
    struct Line {
        QByteArray bytes;             // as read or as written
        std::optional<Record> record; // a counted record
    };
    std::optional<Message> checkStart(engine::Date start, engine::Date today,
                                      std::optional<engine::Date> replacing) const;
    void insertRecord(const Record& record);
    std::vector<Line>::iterator lineOf(engine::Date start);

    std::vector<Line> lines_;
    QList<Message> problems_;
    bool byteOrderMark_ = false;
    QByteArray lineEnd_ = "\n";
};

// The line a record is written as: "2027-03-29 5 有点累".
QByteArray recordLine(const Record& record);

// Reads one line as a record; nullopt when it is no record (comments and
// blank lines included) or holds a control character other than a tab,
// which the note shows as a blank.
std::optional<Record> readRecordLine(const QByteArray& line);

} // namespace diary
