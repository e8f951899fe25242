// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What typed keys do to the text of a date field ("2026-12-15"): the date
// comes out as the user typed it, whichever part of the text was selected
// when typing began.
//
// The text has up to three sections, year, month and day, between dashes.
// A digit replaces the selection (a section, or the whole text) or goes in
// at the cursor. A separator ('-', and '/' or '.' standing for it) moves to
// the next section and selects it, or starts that section when the text
// has no more. A digit that would make a section longer than it can be
// (year 4, month and day 2 digits) begins the next section instead, so that
// "19900517" makes 1990-05-17.
//
// A whole date typed over the month or the day ("1990-5-17", "90-5-17")
// is recognised and put where it belongs: once a run typed into the month or
// the day reaches three digits, or a separator follows the day, what was
// typed becomes the year (and the month), the rest of the date as it was
// before typing began, so that the text ends as typed.
//
// Nothing here reads the text as a date: the field's commit does that.
class DateTyping {
public:
    // A text with its selection; the cursor stands at `start + length`.
    struct Text {
        QString text;
        int start = 0;
        int length = 0;
        friend bool operator==(const Text&, const Text&) = default;
    };

    // The text after one key, which must be a digit or a separator.
    Text type(const Text& shown, QChar key);
    static bool isSeparator(QChar key);

    // The section (0 year, 1 month, 2 day) the position stands in: the
    // sections are the runs between dashes, a dash belonging to the section
    // before it.
    static int sectionAt(const QString& text, int position);
    // `text` with section `section` selected; the cursor at its end when
    // the text has no such section.
    static Text selectSection(const QString& text, int section);
    // The section `shown` has selected exactly, or -1.
    static int selectedSection(const Text& shown);

private:
    // Starts anew unless `shown` is what the previous key left: a typing
    // that begins on a selected section can be moved to the year.
    void follow(const Text& shown);
    Text typeDigit(const Text& shown, QChar digit);
    Text typeSeparator(const Text& shown);
    // What was typed since typing began, put from the year on, the rest of
    // the date as it was: section `selectAfter` selected, or (-1) the
    // cursor after the last typed section.
    Text fromTheYear(int selectAfter);

    Text left_;             // what the previous key left
    bool anchored_ = false; // typing began on a whole section
    int began_ = 0;         // that section
    QStringList before_;    // the sections before typing began
    QStringList runs_;      // the digits typed into each section since
    bool runOpen_ = false;  // the next digit continues the last run
};
