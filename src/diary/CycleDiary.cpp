// SPDX-License-Identifier: GPL-3.0-or-later
#include "CycleDiary.h"

#include "DiaryText.h"
#include "engine/dates.h"

#include <QStringDecoder>

#include <algorithm>

namespace diary {

namespace {

// Keeps a diary text as a list of lines, each with its raw bytes and, when it counts as an entry,
// the Record read from it. fromBytes() fills the list and collects a problem for each line it
// cannot count; toBytes() writes all lines back, so comments and unreadable lines survive a round
// trip. add(), change() and remove() touch single lines and return a Message when they refuse,
// nothing on success. New and moved starts pass checkStart() before any line is altered, which
// keeps the counted starts free of conflicts.
const QByteArray kByteOrderMark("\xEF\xBB\xBF");

// The comment a new diary file begins with.
const QByteArray kHeader =
    QStringLiteral("# 节拍星 周期记录：每行一次月经，开始日期（年-月-日） [经期天数] [备注]")
        .toUtf8();

// The lines of a text, split at LF, CR LF and CR. Unlike the roster's
// reading, a NUL does not end the text: the line holding it is simply not
// readable, and it is kept like any other.
std::vector<QByteArray> splitLines(const QByteArray& bytes)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    // A break at the very end opens no further line: "a\n" gives one line, "a\n\n" gives "a" and
    // an empty one.
    while (start < size) {
        qsizetype stop = start;
        while (stop < size && bytes[stop] != '\n' && bytes[stop] != '\r')
            ++stop;
        lines.push_back(bytes.mid(start, stop - start));
        // Steps over the CR of a CR LF pair so that both count as one break; otherwise each such
        // line would be followed by an empty one and the line numbers in messages would be wrong.
        if (stop < size && bytes[stop] == '\r' && stop + 1 < size && bytes[stop + 1] == '\n')
            ++stop;
        start = stop + 1;
    }
    return lines;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isCommentOrBlank(const QByteArray& line)
{
    // Trimming first lets an indented "#" count as a comment too.
    const QByteArray trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith('#');
}

// A whole number of at most `maxDigits` digits.
std::optional<int> number(const QByteArray& text, int maxDigits)
{
    // The limit on digits also keeps the sum below from overflowing. Leading zeros count as
    // digits: with a limit of 2, "05" is 5 but "005" is nothing.
    if (text.isEmpty() || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "2027-03-01" or "2027-3-1": a four-digit year, then month and day.
std::optional<engine::Date> isoDate(const QByteArray& text)
{
    const QList<QByteArray> parts = text.split('-');
    if (parts.size() != 3 || parts[0].size() != 4) return std::nullopt;
    const auto y = number(parts[0], 4);
    const auto m = number(parts[1], 2);
    const auto d = number(parts[2], 2);
    // Year 0 is excluded here. Month and day are only known to be numbers of up to two digits;
    // ok() below rejects values such as month 13 or 2027-02-29.
    if (!y || !m || !d || *y < 1) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(*y),
                                          std::chrono::month(static_cast<unsigned>(*m)),
                                          std::chrono::day(static_cast<unsigned>(*d))};
    if (!ymd.ok()) return std::nullopt;
    return std::chrono::sys_days(ymd);
}

// The next blank-separated word of `line` from `at`, which moves past it.
QByteArray nextWord(const QByteArray& line, qsizetype& at)
{
    // At the end of the line the word is empty and the position stays there, so callers need no
    // separate test for a missing word.
    while (at < line.size() && isBlank(line[at]))
        ++at;
    const qsizetype begin = at;
    while (at < line.size() && !isBlank(line[at]))
        ++at;
    return line.mid(begin, at - begin);
}

// The line's text for a message, cut short so the box stays small.
QString shownLine(const QByteArray& line)
{
    QString text = QString::fromUtf8(line);
    // Control characters would disturb the message, so tabs become blanks and the rest the
    // replacement character. This changes only the shown text; the line itself is kept unchanged.
    for (QChar& c : text) {
        if (c == QLatin1Char('\t')) {
            c = QLatin1Char(' ');
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            c = QChar(QChar::ReplacementCharacter);
        }
    }
    if (text.size() > 60) text = text.left(60) + QStringLiteral("…");
    return text;
}

Message notRecorded(engine::Date start)
{
    return {QStringLiteral("%1 没有记录。").arg(dateText(start)),
            QStringLiteral("%1 is not recorded").arg(dateText(start))};
}

// The reason a start breaks the rule, without what came of it.
Message refusalReason(const engine::StartRefusal& r)
{
    const QString start = dateText(r.start);
    // For a start in the future this date is today, as the message shows; in the other cases it is
    // the recorded start in conflict.
    const QString other = dateText(r.recorded);
    switch (r.conflict) {
    case engine::StartConflict::Future:
        return {QStringLiteral("%1 在今天（%2）之后").arg(start, other),
                QStringLiteral("%1 is after today (%2)").arg(start, other)};
    case engine::StartConflict::AlreadyRecorded:
        return {QStringLiteral("%1 已经记录过了").arg(start),
                QStringLiteral("%1 is already recorded").arg(start)};
    case engine::StartConflict::SamePeriod:
        break;
    }
    // The new start may lie before or after the recorded one, so the sign is dropped: 2027-03-01
    // against 2027-03-04 gives 3 either way.
    const int apart = std::abs(engine::daysBetween(r.recorded, r.start));
    return {QStringLiteral("%1 与已记录的 %2 只相隔 %3 天，多半是同一次月经")
                .arg(start, other)
                .arg(apart),
            QStringLiteral("%1 is only %3 days from the recorded start %2, most likely the same "
                           "period")
                .arg(start, other)
                .arg(apart)};
}

} // namespace

QString Message::bilingual() const
{
    return chinese + QStringLiteral(" / ") + english;
}

Message refusalMessage(const engine::StartRefusal& refusal)
{
    const Message reason = refusalReason(refusal);
    // The reason already says that the start is recorded, so "not recorded" must not be added to
    // it; the English text stands as it is.
    if (refusal.conflict == engine::StartConflict::AlreadyRecorded)
        return {reason.chinese + QStringLiteral("，不再重复记录。"), reason.english};
    return {reason.chinese + QStringLiteral("，没有记录。"),
            reason.english + QStringLiteral(": not recorded")};
}

QString cleanNote(const QString& note)
{
    QString clean = note;
    for (QChar& c : clean) {
        // Replacing line breaks with blanks is what holds a record on one line: a note "a", line
        // feed, "b" becomes "a b". Blanks at the ends go afterwards, including those made here.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char(' ');
    }
    return clean.trimmed();
}

// Writes the form that readRecordLine() reads back: "2027-03-01 5 note" with a length, "2027-03-01
// - note" without one, and the date alone when there is neither. A change to one of the two needs
// the same change in the other.
QByteArray recordLine(const Record& record)
{
    QByteArray line = QByteArray::fromStdString(engine::isoDateText(record.start));
    const QString note = cleanNote(record.note);
    if (record.periodDays) {
        line += ' ' + QByteArray::number(*record.periodDays);
    } else if (!note.isEmpty()) {
        line += " -"; // the note must not be taken for a length
    }
    if (!note.isEmpty()) line += ' ' + note.toUtf8();
    return line;
}

std::optional<Record> readRecordLine(const QByteArray& line)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(line); // converted only when kept
    // A line with invalid UTF-8 is refused as a whole, since its note could not be shown or
    // rewritten faithfully.
    if (decoder.hasError()) return std::nullopt;
    for (const char c : line) {
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) return std::nullopt;
    }

    qsizetype at = 0;
    const std::optional<engine::Date> start = isoDate(nextWord(line, at));
    if (!start) return std::nullopt;
    Record record{*start, std::nullopt, QString()};
    // Remembered because the second word may turn out to be the start of the note, which then has
    // to be taken from here.
    const qsizetype afterDate = at;
    // Three cases follow. In "2027-03-01 5 cramps" the word is a length and the note is "cramps";
    // in "2027-03-01 - 5 pills" the dash means no length and the note is "5 pills"; in "2027-03-01
    // cramps 2" the word belongs to the note, "cramps 2".
    const QByteArray second = nextWord(line, at);
    qsizetype noteFrom = at;
    if (second == "-") {
        // no length; a note may follow
    } else if (!second.isEmpty() && std::all_of(second.begin(), second.end(),
                                                [](char c) { return c >= '0' && c <= '9'; })) {
        // A length, which must be one a period can have.
        const auto days = number(second, 2);
        // A second word of digits is never treated as a note. Zero, a number above kMaxPeriodDays
        // or one of three digits makes the whole line unreadable.
        if (!days || *days < 1 || *days > kMaxPeriodDays) return std::nullopt;
        record.periodDays = *days;
    } else {
        noteFrom = afterDate; // the note begins right after the date
    }
    record.note = cleanNote(QString::fromUtf8(line.mid(noteFrom)));
    return record;
}

CycleDiary CycleDiary::fromBytes(const QByteArray& bytes, engine::Date today)
{
    CycleDiary diary;
    QByteArray text = bytes;
    // Removed before splitting, because the mark would otherwise stick to the first word and spoil
    // a date on the first line. The flag lets toBytes() put it back.
    if (text.startsWith(kByteOrderMark)) {
        diary.byteOrderMark_ = true;
        text.remove(0, kByteOrderMark.size());
    }
    // The first LF decides for the whole text: with a CR before it the end is CR LF, and a lone CR
    // is chosen only if there is no LF at all. toBytes() uses this one end for every line, so
    // mixed ends become uniform.
    const qsizetype firstBreak = text.indexOf('\n');
    if (firstBreak > 0 && text[firstBreak - 1] == '\r') {
        diary.lineEnd_ = "\r\n";
    } else if (firstBreak < 0 && text.contains('\r')) {
        diary.lineEnd_ = "\r";
    }
    int number = 0;
    // Each line is checked only against the counted ones above it, so of two conflicting starts
    // the one that comes first in the text counts.
    std::vector<engine::Date> counted; // the starts of the lines counted so far
    for (QByteArray& line : splitLines(text)) {
        ++number;
        // The bytes are moved out of line, so from here on only kept.bytes may be used.
        Line kept{std::move(line), std::nullopt};
        if (!isCommentOrBlank(kept.bytes)) {
            const std::optional<Record> record = readRecordLine(kept.bytes);
            std::optional<Message> refusal;
            const QString shown = shownLine(kept.bytes);
            if (!record) {
                // The line number is filled in before the user's text, so a percent sign in that
                // text is not taken for a placeholder.
                diary.problems_.append(
                    {QStringLiteral("第 %1 行无法读取，原样保留：%2").arg(number).arg(shown),
                     QStringLiteral("line %1 cannot be read, kept as it is: %2")
                         .arg(number)
                         .arg(shown)});
            } else if (const auto conflict = engine::checkNewStart(counted, record->start, today)) {
                const Message reason = refusalReason(*conflict);
                diary.problems_.append(
                    {QStringLiteral("第 %1 行没有计入（%2），原样保留：%3")
                         .arg(number)
                         .arg(reason.chinese, shown),
                     QStringLiteral("line %1 not counted (%2), kept as it is: %3")
                         .arg(number)
                         .arg(reason.english, shown)});
            } else {
                // Only counted lines get a record. The others stay invisible to find(), starts()
                // and the edits, and are merely carried along.
                kept.record = record;
                counted.push_back(record->start);
            }
        }
        diary.lines_.push_back(std::move(kept));
    }
    return diary;
}

QByteArray CycleDiary::toBytes() const
{
    QByteArray bytes;
    if (byteOrderMark_) bytes += kByteOrderMark;
    for (const Line& line : lines_) {
        bytes += line.bytes;
        // The last line gets its end too, so a text that lacked a final break has one after
        // writing.
        bytes += lineEnd_;
    }
    return bytes;
}

std::vector<Record> CycleDiary::records() const
{
    std::vector<Record> result;
    for (const Line& line : lines_) {
        if (line.record) result.push_back(*line.record);
    }
    // Newest first, whatever the order of the lines; starts(), in contrast, keeps the order of the
    // text.
    std::sort(result.begin(), result.end(),
              [](const Record& a, const Record& b) { return a.start > b.start; });
    return result;
}

std::vector<engine::Date> CycleDiary::starts() const
{
    std::vector<engine::Date> result;
    for (const Line& line : lines_) {
        if (line.record) result.push_back(line.record->start);
    }
    return result;
}

const Record* CycleDiary::find(engine::Date start) const
{
    for (const Line& line : lines_) {
        // The pointer leads into lines_, so it must not be kept across add(), change() or
        // remove().
        if (line.record && line.record->start == start) return &*line.record;
    }
    return nullptr;
}

std::vector<CycleDiary::Line>::iterator CycleDiary::lineOf(engine::Date start)
{
    return std::find_if(lines_.begin(), lines_.end(), [start](const Line& line) {
        return line.record && line.record->start == start;
    });
}

std::optional<Message> CycleDiary::checkStart(engine::Date start, engine::Date today,
                                              std::optional<engine::Date> replacing) const
{
    std::vector<engine::Date> others = starts();
    // A record being moved must not conflict with itself: without this, shifting a start from
    // 2027-03-01 to 2027-03-02 would be checked against the old date, one day away.
    if (replacing) std::erase(others, *replacing);
    if (const auto refusal = engine::checkNewStart(others, start, today))
        return refusalMessage(*refusal);
    return std::nullopt;
}

void CycleDiary::insertRecord(const Record& record)
{
    // Only a diary without any line gets the header. This has to precede the search, since adding
    // a line can invalidate iterators.
    if (lines_.empty()) lines_.push_back({kHeader, std::nullopt});
    // The new line goes before the first record that starts later, or at the end if there is none.
    // With 1 January and 1 March recorded, 1 February lands directly above the March line. Lines
    // that are already there are not sorted.
    const auto later = std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.record && line.record->start > record.start;
    });
    lines_.insert(later, {recordLine(record), record});
}

std::optional<Message> CycleDiary::add(Record record, engine::Date today)
{
    // Checked before anything is altered, so a refusal leaves the diary as it was, without even a
    // header.
    if (auto refusal = checkStart(record.start, today, std::nullopt)) return refusal;
    record.note = cleanNote(record.note);
    insertRecord(record);
    return std::nullopt;
}

std::optional<Message> CycleDiary::change(engine::Date start, Record record, engine::Date today)
{
    const auto line = lineOf(start);
    if (line == lines_.end()) return notRecorded(start);
    // Cleaned before the comparison below, because stored notes are clean as well; otherwise a
    // stray blank at the end would count as a change.
    record.note = cleanNote(record.note);
    if (record.start == start) {
        // An unchanged record keeps its original bytes, so a date typed as 2027-3-1 is not
        // rewritten. A changed one is replaced in place.
        if (!(*line->record == record)) *line = {recordLine(record), record};
        return std::nullopt;
    }
    // The check comes before the erase, so that a refused move loses nothing. After the erase the
    // record is inserted anew, since the new start may belong elsewhere in the order.
    if (auto refusal = checkStart(record.start, today, start)) return refusal;
    lines_.erase(line);
    insertRecord(record);
    return std::nullopt;
}

std::optional<Message> CycleDiary::remove(engine::Date start)
{
    const auto line = lineOf(start);
    if (line == lines_.end()) return notRecorded(start);
    // Only the record's own line goes. Comments around it stay, even those that were written about
    // it.
    lines_.erase(line);
    return std::nullopt;
}

} // namespace diary
