// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <QWidget>

// A pair of up and down arrows with a position, not attached to any box.
// A press on an arrow steps at once and repeats while held; the position
// stops at its bounds (no wrap). `clicked` follows only steps that moved the
// position; `pressed` and `released` report the arrow being pressed and let
// go. The Up and Down keys do what the arrows do (keyStep, keyRelease): in
// the box the spinner stands for (SpokenField), or on the spinner itself
// when it has the focus.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(int minimum, int maximum, int increment, QWidget* parent = nullptr);

    int position() const { return position_; }
    // Sets the position from code: clamped, no signal.
    void setPosition(int value);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }

    // One user step up or down, as a click on that arrow.
    void step(bool up);
    int increment() const { return increment_; }

    // The keyboard's arrows as the mouse's: an Up or Down key going down
    // presses that arrow and steps, each repeat of the held key steps again,
    // and its release (or the keyboard leaving the box) lets go.
    void keyStep(bool up, bool repeat);
    void keyRelease();

signals:
    void clicked();
    void pressed();
    void released();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void endHold();

    int minimum_;
    int maximum_;
    int increment_;
    int position_;
    bool heldUp_ = false;
    bool held_ = false;
    bool keyHeld_ = false; // an Up or Down key is down
    QTimer repeat_;
};
