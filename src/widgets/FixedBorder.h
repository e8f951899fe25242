// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// The title-bar buttons a fixed-size window offers.
enum class TitleBarButtons {
    MinimiseAndClose, // a main window
    CloseOnly,        // a window the user closes when done with it
    None,             // a window left only through its own buttons
};

// Tells an X11 window manager what a top-level window of fixed size offers:
// moving, no resizing, no maximising, and the given title-bar buttons with
// the functions behind them. Qt's own Motif hints always include the resize
// function and handles, and every button, even for a fixed-size modal
// window; minimising a modal window would hide the whole program. Called
// each time the window is shown, after Qt wrote its own hints. Does nothing
// on other platforms (offscreen tests, Wayland).
void setFixedBorder(QWidget* window, TitleBarButtons buttons);
