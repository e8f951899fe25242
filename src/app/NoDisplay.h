// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's start on a display. Qt's platform plugin aborts the program
// when it cannot start ("could not connect to display", then "Reinstalling
// the application may fix this problem", status 134). Before the
// application is made, guardPlatformStart() holds back Qt's messages until
// the platform is up (then they go out as ever); should the platform fail,
// the program says there is no display, and that the command words need
// none, and ends with status 1.
void guardPlatformStart(int argc, char* argv[]);
