// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/dates.h"

#include <QDateEdit>

class QCalendarWidget;

#include <functional>

// The one date field of every window: year-month-day text ("2002-10-1"),
// the engine's whole date range (years 1 to 9999), and a typed text read by
// the engine's own date reader, so that the field always means what it
// shows.
//
// Typing changes nothing until the field commits: Enter, the focus leaving
// it (to another control of its window), or a handler that reads it. The
// commit reads the text as date text with the current year (a year of one or
// two digits falls into the 100-year window), then shows the date with its
// four-digit year; a text that makes no date is refused with the engine's
// invalid-date error, and the date in use stays the last committed one.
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
    // "'<text>' is not a valid date and time" when it makes no date.
    bool commit();
    // The date the field shows, committed first (throws as commit does).
    engine::Date committedDate();
    // Sets the date from code: committed at once, no signal, no handler.
    void setDateQuietly(engine::Date date);

    // The drop-down calendar (made now if it was not), for its look. While
    // it is closed it tells screen readers nothing: Qt would otherwise
    // announce its day as focused at every change of the date, and a reader
    // would read out a calendar nobody sees.
    QCalendarWidget* calendar();

signals:
    void edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void stepBy(int steps) override;

private:
    // True when the text is the committed date as the field writes it.
    bool showsCommitted() const;
    Section sectionAtPosition(int position) const;
    // Once Qt has made the drop-down calendar: keeps it quiet while closed.
    void quietClosedCalendar();
    void followCalendar(bool open);

    std::function<int()> currentYear_;
    engine::Date committed_{};
    QWidget* calendarPopup_ = nullptr; // the calendar's window, once quieted
};
