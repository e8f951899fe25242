// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateTyping.h"

namespace {

// Turns one key at a time into the next text and selection of a date field. If the field no longer
// shows what the previous key left, the record of typed digits starts afresh. Digits go in at the
// selection and spill into the next section when theirs is full; separators move on or add a dash.
// Digits typed since a whole section was selected are also kept in runs_, so that they can be laid
// out again from the year.
const QChar kDash = QLatin1Char('-');

// The digits a section holds at most: year, month, day.
int longest(int section)
{
    return section == 0 ? 4 : 2;
}

struct Span {
    int from;
    int length;
};

// Where section `section` stands in `text`; past the end when it has none.
Span sectionSpan(const QString& text, int section)
{
    // Skips one dash for each earlier section: in "2026-12-15" section 1 starts at 5 and, with the
    // next dash at 7, has length 2.
    int from = 0;
    for (int i = 0; i < section; ++i) {
        const qsizetype dash = text.indexOf(kDash, from);
        if (dash < 0) {
            return {static_cast<int>(text.size()), 0};
        }
        from = static_cast<int>(dash) + 1;
    }
    const qsizetype dash = text.indexOf(kDash, from);
    const int to = dash < 0 ? static_cast<int>(text.size()) : static_cast<int>(dash);
    return {from, to - from};
}

DateTyping::Text cursorAt(const QString& text, int position)
{
    return {text, position, 0};
}

} // namespace

bool DateTyping::isSeparator(QChar key)
{
    return key == kDash || key == QLatin1Char('/') || key == QLatin1Char('.');
}

int DateTyping::sectionAt(const QString& text, int position)
{
    return static_cast<int>(text.left(position).count(kDash));
}

DateTyping::Text DateTyping::selectSection(const QString& text, int section)
{
    const Span span = sectionSpan(text, section);
    return {text, span.from, span.length};
}

int DateTyping::selectedSection(const Text& shown)
{
    if (shown.length <= 0) {
        return -1;
    }
    const int section = sectionAt(shown.text, shown.start);
    const Span span = sectionSpan(shown.text, section);
    // Both ends must match: with the whole of "2026-12-15" selected this gives -1, and digits
    // typed over it are not recorded in runs_.
    return span.from == shown.start && span.length == shown.length ? section : -1;
}

DateTyping::Text DateTyping::type(const Text& shown, QChar key)
{
    follow(shown);
    left_ = isSeparator(key) ? typeSeparator(shown) : typeDigit(shown, key);
    return left_;
}

void DateTyping::follow(const Text& shown)
{
    if (shown == left_) {
        return;
    }
    runs_.clear();
    runOpen_ = false;
    began_ = selectedSection(shown);
    anchored_ = began_ >= 0;
    before_ = shown.text.split(kDash);
}

DateTyping::Text DateTyping::typeDigit(const Text& shown, QChar digit)
{
    QString text = shown.text;
    text.replace(shown.start, shown.length, digit);
    int cursor = shown.start + 1;
    if (anchored_) {
        if (runOpen_) {
            runs_.last() += digit;
        } else {
            runs_.append(QString(digit));
            runOpen_ = true;
        }
    }
    const int section = sectionAt(text, cursor);
    const Span span = sectionSpan(text, section);
    // Only a digit at the end of its section can spill over; one inserted further left stays where
    // it is.
    if (cursor != span.from + span.length || span.length <= longest(section)) {
        return cursorAt(text, cursor);
    }
    // A run of three digits typed over the month or the day is a year.
    if (anchored_ && section > 0 && section == began_ && runs_.size() == 1 && span.length == 3) {
        // Typing "199" over the month of "2026-12-15" gives "199-12-15" with the cursor at 3,
        // ready for the year's last digit.
        return fromTheYear(-1);
    }
    // Too long for its section: the digit begins the next one.
    QStringList parts = text.split(kDash);
    if (section + 1 >= 3) {
        return cursorAt(text, cursor); // the day has nothing after it
    }
    parts[section].chop(1);
    if (section + 1 < parts.size()) {
        parts[section + 1] = digit;
    } else {
        parts.append(QString(digit));
    }
    if (anchored_) {
        // The digit moves to a run of its own, so that runs_ keeps matching the sections typed.
        runs_.last().chop(1);
        runs_.append(QString(digit));
    }
    text = parts.join(kDash);
    const Span next = sectionSpan(text, section + 1);
    return cursorAt(text, next.from + next.length);
}

DateTyping::Text DateTyping::typeSeparator(const Text& shown)
{
    runOpen_ = false;
    const int section = sectionAt(shown.text, shown.start);
    const int sections = static_cast<int>(shown.text.count(kDash)) + 1;
    if (section + 1 < sections) {
        return selectSection(shown.text, section + 1);
    }
    if (sections < 3) {
        const QString text = shown.text + kDash;
        return cursorAt(text, static_cast<int>(text.size()));
    }
    // A separator after the day: the date was typed from its beginning.
    if (anchored_ && began_ > 0 && !runs_.isEmpty() && runs_.size() < 3) {
        // "90" and "5" typed over the month and day of "2026-12-15" become "90-5-15", with the day
        // selected for the next digits.
        return fromTheYear(static_cast<int>(runs_.size()));
    }
    return shown;
}

DateTyping::Text DateTyping::fromTheYear(int selectAfter)
{
    QStringList parts = runs_;
    for (qsizetype i = parts.size(); i < before_.size() && i < 3; ++i) {
        parts.append(before_.at(i));
    }
    const QString text = parts.join(kDash);
    // Typing now counts as begun at the year, which keeps later keys from moving the digits a
    // second time.
    began_ = 0;
    if (selectAfter >= 0) {
        return selectSection(text, selectAfter);
    }
    const Span last = sectionSpan(text, static_cast<int>(runs_.size()) - 1);
    return cursorAt(text, last.from + last.length);
}
