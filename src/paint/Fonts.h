// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// The layouts name 宋体; on Linux it is drawn with the first CJK font found
// among its usual stand-ins, all with ASCII at half width.
void installFontSubstitutions();

// 宋体 at the given pixel height.
QFont songti(int pixelSize);
