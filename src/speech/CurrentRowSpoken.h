// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractItemView;

// A list that tells a screen reader the row the keyboard stands on when the
// list takes the focus. Qt tells a reader which row is current only when
// that row changes, so a list reached by Tab is heard as "a list of 3 items"
// without the person or record it stands on: once the list's own arrival
// has been told, its current row (or else its first selected one) is made
// current again, which a reader then speaks.
void speakCurrentRowOnFocus(QAbstractItemView* view);
