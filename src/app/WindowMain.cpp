// SPDX-License-Identifier: GPL-3.0-or-later
// The window library's entry for the window: the application, its title,
// the windows and the event loop; with no display, a message and status 1.
#include "NoDisplay.h"
#include "shell/Application.h"

extern "C" __attribute__((visibility("default"))) int jpx_window_main(int argc, char* argv[])
{
    guardPlatformStart(argc, argv);
    return ui::runApplication(argc, argv);
}
