#pragma once

namespace ui {

// The application's title: the title of its message and error boxes.
inline constexpr const char* kApplicationTitle = "节拍星";

// Program start: the application, its title, the windows and the event loop.
int runApplication(int argc, char* argv[]);

} // namespace ui
