// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QAccessibleEvent;
class QWidget;

// What the program tells a screen reader itself, beyond what Qt's widgets
// send. Qt passes accessibility events on only while a reader listens; a
// listener set here hears every event the program sends this way, reader or
// not, so that tests observe what would be spoken.
namespace screenReader {

void send(QAccessibleEvent& event);
void setListener(std::function<void(QAccessibleEvent&)> listener);

// Has the reader speak `text` at once, as a notification in `near`'s window,
// while the keyboard and the reader's place stay where they are: the words
// for a change the focused control does not show by itself (a person picked
// with the arrow keys, a line added to a list). Sent once the events of the
// present moment (a focus change among them) have gone out; what else is
// announced until then is said with it, in order, as one notification.
void announce(QWidget* near, const QString& text);

} // namespace screenReader
