// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the user is working with the keyboard or the mouse. A pick made from the keyboard
// (an arrow in a drop-down, Enter in its list or on a day of the year) keeps
// the keyboard where it is, so that the picked entry is heard and the next
// one is an arrow away; a pick made with the mouse may send the keyboard on.
// A menu opened from the keyboard (Menu, Shift+F10) opens with its first
// item selected, so that a screen reader speaks it.
namespace inputSource {

// Starts watching the application's input and menus; later calls do nothing.
void watch();
// True when the latest key press came after the latest mouse button (or
// wheel): what the user does now is the keyboard's doing. False before any
// input.
bool keyboard();

} // namespace inputSource
