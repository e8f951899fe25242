// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace ui {

// The application's icon in the installed sizes (16 to 256 pixels, compiled
// in as :/icons/<size>.png), each size decoded only when drawn and not kept:
// a window asks for its icon's sizes when it is shown and draws one or two
// of them. What it draws is what an icon holding the six pictures draws:
// for a size asked, the smallest picture at least as large, else the
// largest, scaled down to the size with smooth scaling.
QIcon applicationIcon();

} // namespace ui
