// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class MainWindow;
class HelpWindow;

// The keyboard paths of the windows that their controls do not bring by
// themselves:
// - Alt+Left and Alt+Right, anywhere in the main window, act as a press on
//   "<<" and ">>": one step at once, the same repeat while held, stopped on
//   release (the keyboard's own auto-repeat is ignored); the keyboard moves
//   to the chart, whose new day a screen reader speaks;
// - on the focused chart, Left and Right act as a click on its left or right
//   half, Up and Down read the day's readout a line at a time (ChartImage),
//   and the Menu key or Shift+F10 opens its menu;
// - elsewhere in the main window the Menu key and Shift+F10 open the focused
//   control's menu, as a right click does (a menu opened from the keyboard
//   shows its first item selected: InputSource);
// - in the help window, Enter or Space on a focused link opens it.
void installMainKeyboard(MainWindow& form);
void installHelpKeyboard(HelpWindow& window);
