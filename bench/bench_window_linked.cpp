// SPDX-License-Identifier: GPL-3.0-or-later
// The window linked straight into its executable, as the program was built
// before its window moved into a library: the yardstick of the window's
// start-up through that library.
#include "shell/Application.h"

int main(int argc, char* argv[])
{
    return ui::runApplication(argc, argv);
}
