// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

// A push button that acts on the mouse alone: `pressed` and `released`
// report any mouse button; there is no click action, so the keyboard does
// nothing with it.
class HoldButton : public QPushButton {
    Q_OBJECT
public:
    HoldButton(const QString& caption, QWidget* parent = nullptr);

signals:
    void mousePressed(Qt::MouseButton button);
    void mouseReleased(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
