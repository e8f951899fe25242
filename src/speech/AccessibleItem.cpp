// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleItem.h"

#include <QWindow>

QWindow* AccessibleItem::window() const
{
    // Goes through the top-level widget, as a child widget usually has no window handle; null once
    // the host has been destroyed.
    return host_ ? host_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleItem::parent() const
{
    return host_ ? QAccessible::queryAccessibleInterface(host_) : nullptr;
}

QRect AccessibleItem::rect() const
{
    return host_ ? QRect(host_->mapToGlobal(QPoint(0, 0)), host_->size()) : QRect();
}
