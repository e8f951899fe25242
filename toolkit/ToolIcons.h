#pragma once

#include <QIcon>

enum class ToolIcon { Exit, Roster, Cycle, Save, Help };

// The tool bar's pictures, drawn at run time.
QIcon toolIcon(ToolIcon icon);
