// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's part of the program: a private shared library beside the
// executable (libjiepaixing-window.so: Qt Widgets, Gui, PrintSupport,
// libical), loaded with dlopen only for the window and for commands that
// draw. Installed as <prefix>/lib/jiepaixing/window/libjiepaixing-window.so;
// in the build folder it stands beside the executable.
//
// Its entries have the signature of main():
//   jpx_window_main   the window (QApplication, Qt's window options honoured)
//   jpx_drawing_main  a command that draws (cli::needsDrawing), run under a
//                     QGuiApplication on the offscreen platform, no display
//                     needed; see DrawingMain.cpp for where such a command
//                     is plugged in.

inline constexpr const char* kWindowEntry = "jpx_window_main";
inline constexpr const char* kDrawingEntry = "jpx_drawing_main";

using LibraryEntry = int (*)(int argc, char* argv[]);

// Loads the library and runs `entry`; its exit status. When the library or
// the entry cannot be found, says so on stderr and returns 1.
int runInWindowLibrary(const char* entry, int argc, char* argv[]);
