#pragma once

namespace ui {

// Program start: the application, its title, the windows and the event loop.
int runApplication(int argc, char* argv[]);

} // namespace ui
