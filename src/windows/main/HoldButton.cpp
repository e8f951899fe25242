// SPDX-License-Identifier: GPL-3.0-or-later
#include "HoldButton.h"

#include <QMouseEvent>

HoldButton::HoldButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void HoldButton::mousePressEvent(QMouseEvent* event)
{
    // QPushButton's own handler is not called, so no click follows and the pressed look must be
    // set here, for any mouse button.
    setDown(true);
    emit mousePressed(event->button());
}

void HoldButton::mouseReleaseEvent(QMouseEvent* event)
{
    setDown(false);
    emit mouseReleased(event->button());
}
