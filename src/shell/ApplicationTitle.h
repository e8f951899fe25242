// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

// The application's title: the title of its message and error boxes.
inline constexpr const char* kApplicationTitle = "节拍星";

} // namespace ui
