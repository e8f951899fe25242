// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace ui {

// Loads Qt's own Simplified Chinese texts (dialog buttons, the save dialog,
// edit menus) into the application; false when they are not installed.
bool installQtTranslations(QApplication& app);

// Everything the application carries before its first window: name, desktop
// entry, window icon, Qt's Chinese texts and the font stand-ins.
void setUpApplication(QApplication& app);

// Program start: the application, its title, the windows and the event loop.
int runApplication(int argc, char* argv[]);

} // namespace ui
