// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QObject>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

class QWidget;

// A widget that draws what it shows (the chart), read to a screen reader as
// a short list of lines: the first says the most in few words, the others
// tell the rest on request (Up and Down on the widget, as in a list). The
// lines are made only when the reader reads them, never on a redraw.
//
// A screen reader on this desktop speaks what the keyboard moves to, so each
// line is an item the focus can be said to move to; a new subject (another
// day) is read from new items, which the reader speaks although their place
// in the list is the same as before.
class SpokenLines : public QObject {
    Q_OBJECT
public:
    // Reads `host` as an object of `role` whose children are the lines.
    SpokenLines(QWidget* host, QAccessible::Role role, std::function<QStringList()> lines);
    ~SpokenLines() override;

    void setLines(std::function<QStringList()> lines);
    QStringList lines() const;
    int current() const { return current_; }

    // What the lines say has changed; with `newSubject` they speak of
    // something else: the first line becomes the current one and, while the
    // host has the keyboard, is spoken.
    void changed(bool newSubject);
    // Moves to the next (+1) or previous (-1) line and speaks it; false at
    // either end.
    bool move(int step);
    // The host receives the keyboard: the first line is spoken, after the
    // host's own arrival.
    void fromTheTop();
    // Speaks the current line now (the host having the keyboard), or once
    // the events of the moment have gone out (the host just receiving it:
    // its own arrival is announced first and would cover the line).
    void announce();
    void announceSoon();

    QAccessible::Role role() const { return role_; }
    QAccessibleInterface* item(int index) const;
    int indexOfItem(const QAccessibleInterface* item) const;

private:
    void dropItems();

    QWidget* host_;
    QAccessible::Role role_;
    std::function<QStringList()> makeLines_;
    mutable std::optional<QStringList> lines_;
    int current_ = 0;
    mutable std::map<int, QAccessible::Id> items_;
};
