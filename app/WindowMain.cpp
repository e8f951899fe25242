// The window library's entry for the window: the application, its title,
// the windows and the event loop.
#include "ui/Application.h"

extern "C" __attribute__((visibility("default"))) int jpx_window_main(int argc, char* argv[])
{
    return ui::runApplication(argc, argv);
}
