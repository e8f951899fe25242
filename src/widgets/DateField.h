// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DateTyping.h"
#include "engine/dates.h"

#include <QDateEdit>

class QCalendarWidget;

#include <functional>
#include <optional>

// The one date field of every window: year-month-day text ("2002-10-1"),
// the engine's whole date range (years 1 to 9999), and a typed text read by
// the engine's own date reader, so that the field always means what it
// shows.
//
// Typing is the field's own (DateTyping), not Qt's section editing: a date
// typed as the field writes it ("1990-5-17", "90-5-17", "19900517") stands
// in the field exactly as typed, whichever section was selected when typing
// began. Tab and Shift+Tab go from section to section before they leave the
// field; the keyboard's arrival selects the year (from Shift+Tab, the day)
// and the field tells a screen reader which section is selected.
//
// Typing changes nothing until the field commits: Enter, the focus leaving
// it (to another control of its window), or a handler that reads it. The
// commit reads the text as date text with the current year (a year of one or
// two digits falls into the 100-year window), then shows the date with its
// four-digit year; Enter has the committed date spoken. A text that makes no
// date is refused with the engine's invalid-date error, and the date in use
// stays the last committed one; the text stays, selected whole after Enter,
// for the user to mend or type again.
//
// `edited` asks the window to commit a user's change (a typed text, an arrow
// step, a pick in the drop-down calendar); the window runs commit() in its
// error guard and, when that answers true, the field's change handler. Dates
// set from code go through setDateQuietly, which signals nothing.
class DateField : public QDateEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // The year the two-digit year window is placed by (the current year).
    void setCurrentYear(std::function<int()> currentYear);

    // Commits the shown text: true when the committed date changed, false
    // when the text makes the date already committed. Throws engine::Error
    // "'<text>' is not a valid date and time" when it makes no date, the
    // text then selected whole.
    bool commit();
    // The date the field shows, committed first (throws as commit does).
    engine::Date committedDate();
    // Sets the date from code: committed at once, no signal, no handler.
    void setDateQuietly(engine::Date date);

    // Selects a section of the text: the year, the month or the day.
    void setSelectedSection(Section section);

    // The drop-down calendar (made now if it was not, and set up as at the
    // first press that opens it). It is made only when first needed: most
    // sessions never open it. While it is closed it tells screen readers
    // nothing: Qt would otherwise announce its day as focused at every
    // change of the date, and a reader would read out a calendar nobody sees.
    QCalendarWidget* calendar();
    // What a window does to the drop-down calendar once it exists (its look,
    // a filter on its window). Run once, when the calendar is made: at the
    // first press that may open it, before Qt opens it.
    void setCalendarSetUp(std::function<void(QCalendarWidget&)> setUp);

    // Qt's reading of the text is not used: the commit reads it.
    QValidator::State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;

signals:
    void edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;

private:
    // True when the text is the committed date as the field writes it.
    bool showsCommitted() const;
    // The text with its selection (or cursor), and setting them.
    DateTyping::Text shown() const;
    void show(const DateTyping::Text& text);
    // The section the selection or the cursor stands in: 0 year, 1 month,
    // 2 day.
    int currentSection() const;
    void selectSection(int section);
    // Tells a screen reader what is selected ("已选中年份").
    void saySelection();
    // The shown text read as a date; none when it makes none.
    std::optional<engine::Date> shownDate() const;
    // Once the drop-down calendar exists: keeps it quiet while closed and
    // runs the window's set-up, the first time only.
    void setUpCalendar();
    void followCalendar(bool open);

    std::function<int()> currentYear_;
    engine::Date committed_{};
    DateTyping typing_;
    bool hadFocus_ = false;            // the keyboard has been in the field before
    QWidget* calendarPopup_ = nullptr; // the calendar's window, once set up
    std::function<void(QCalendarWidget&)> calendarSetUp_;
};
