// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QMenu;
class QWidget;

// What a window that shows a picture does with it.
struct PictureActions {
    std::function<void()> savePicture;
    std::function<void()> print;
    std::function<void()> exportPdf;
};

// Runs an action under a window's error guard.
using ActionGuard = std::function<void(const std::function<void()>&)>;

// The picture menu, owned by `owner`: 保存图片…, 打印…, 导出PDF…, in this
// order in every window that shows a picture. Each entry runs its action
// through `guard`, the window's own error guard. Opening the menu is left to
// the window (its right button, its keys).
QMenu* makePictureMenu(QWidget& owner, const PictureActions& actions, const ActionGuard& guard);
