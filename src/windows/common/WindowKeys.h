// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>

// The keys that open the cycle diary's window, from the main window and the
// cycle window alike, for their shortcuts and the tooltips that name them:
// Ctrl+J (Ctrl+D deletes in Qt's text boxes).
inline QKeySequence diaryWindowKeys()
{
    return QKeySequence(Qt::CTRL | Qt::Key_J);
}
