// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// A frame drawn around a widget, outside it, while another widget (the one
// that takes the focus, inside it) has the keyboard focus. The framed widget's
// own pixels stay as they are; the frame lies on its parent beside it.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    // Frames `framed` by `width` pixels while `focused` has the focus.
    FocusRing(QWidget* framed, QWidget* focused, int width = 2);

    QColor colour() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QWidget* framed_;
    int width_;
};
