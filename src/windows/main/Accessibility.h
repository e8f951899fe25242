// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAccessibleInterface;
class MainWindow;
class RosterEditor;
class HelpWindow;
class CycleWindow;

// What a screen reader hears and the keyboard reaches in each window: every
// control gets a name from the caption beside it (a buddy label where the
// caption labels a field), a description from its tooltip, and its place in
// the Tab order. The main window prepares all four once, at the end of its
// construction.
namespace accessibility {

// Everything below for the main window and the three windows it created,
// with the keyboard paths of MainWindowKeyboard.h and the focus frames of the
// chart and the help window's links: run once at the end of the main
// window's construction.
void prepareWindows(MainWindow& form);

// The roles Qt does not give by itself: the main window as a window, the
// spinners and links as what they are. Installed
// before the first window exists (the main window's constructor starts with
// it); later calls do nothing.
void installRoles();

void nameMainWindow(MainWindow& form);
void nameRosterEditor(RosterEditor& editor);
void nameCycleWindow(CycleWindow& window);
void nameHelpWindow(HelpWindow& window);

// The name a listener hears for a control: its accessible name, or for a
// combo box (which Linux names by its current text) the text of the label
// that labels it.
QString spokenName(QAccessibleInterface* control);

} // namespace accessibility
