// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowLibrary.h"
#include "cli/Cli.h"
#include "files/FileWriter.h"

// The program's one entry. It holds only the command line (engine, ICU,
// QtCore), so that a command starts as fast as a bare QtCore program; the
// window and everything that draws live in a private library that is loaded
// only when needed (WindowLibrary.h).
int main(int argc, char* argv[])
{
    ignoreFileSizeSignal();
    switch (cli::route(argc, argv)) {
    case cli::Route::CommandLine:
        return cli::main(argc, argv);
    case cli::Route::Drawing:
        return runInWindowLibrary(kDrawingEntry, argc, argv);
    case cli::Route::Window:
        break;
    }
    return runInWindowLibrary(kWindowEntry, argc, argv);
}
