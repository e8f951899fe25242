// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

enum class ToolIcon { Exit, Roster, Cycle, Save, Help };

// The tool bar's pictures, drawn at run time.
QIcon toolIcon(ToolIcon icon);
