#include "cli/Cli.h"
#include "roster/TextFile.h"
#include "ui/Application.h"

// With a command word, --help or --version the program answers on the
// command line with no window and no display; otherwise it starts the window.
int main(int argc, char* argv[])
{
    ignoreFileSizeSignal();
    if (cli::isCommandLine(argc, argv)) {
        return cli::main(argc, argv);
    }
    return ui::runApplication(argc, argv);
}
