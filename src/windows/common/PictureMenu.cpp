// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureMenu.h"

#include <QAction>
#include <QMenu>

// Builds a menu whose entries each run a caller's action through the caller's guard.
QMenu* makePictureMenu(QWidget& owner, const PictureActions& actions, const ActionGuard& guard)
{
    auto* menu = new QMenu(&owner);
    const struct {
        const char* text;
        const std::function<void()>& action;
    } entries[] = {
        {"保存图片…", actions.savePicture},
        {"打印…", actions.print},
        {"导出PDF…", actions.exportPdf},
    };
    for (const auto& entry : entries) {
        QAction* item = menu->addAction(QString::fromUtf8(entry.text));
        // Guard and action are captured by copy, since the references and the table end with this
        // call while the menu lives on.
        QObject::connect(item, &QAction::triggered, &owner,
                         [guard, action = entry.action] { guard(action); });
    }
    return menu;
}
