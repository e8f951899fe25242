// SPDX-License-Identifier: GPL-3.0-or-later
#include "UpDown.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace {
// Steps a bounded integer by mouse or by key and reports each press, move and letting go through
// signals. A mouse press steps once and then lets the repeat timer drive further steps, while keys
// rely on the keyboard's own auto-repeat. Both paths meet in step(), which emits clicked only
// after a move. Mouse and key holds are tracked by separate flags, so each pairs its own pressed
// with one released.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 100;
} // namespace

UpDown::UpDown(int minimum, int maximum, int increment, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), increment_(increment),
      position_(minimum)
{
    setFocusPolicy(Qt::ClickFocus);
    repeat_.setSingleShot(false);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        // A modal box that opened above the spinner's window took the mouse
        // and swallows the release: the hold ends here instead of stepping
        // on behind the box. The spinner's own window may itself be modal.
        const QWidget* modal = QApplication::activeModalWidget();
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) ||
            (modal != nullptr && modal != window())) {
            endHold();
            return;
        }
        // The first timeout comes after the longer delay; from here on the timer runs at the
        // shorter interval.
        repeat_.setInterval(kRepeatMs);
        step(heldUp_);
    });
}

void UpDown::setPosition(int value)
{
    position_ = std::clamp(value, minimum_, maximum_);
}

void UpDown::step(bool up)
{
    // A step that would overshoot lands on the bound: with 0..10 by 3, up from 9 gives 10, and
    // down from there gives 7.
    const int next = std::clamp(position_ + (up ? increment_ : -increment_), minimum_, maximum_);
    if (next == position_) {
        return;
    }
    // Stored before the signal, so a handler of clicked reads the new position.
    position_ = next;
    emit clicked();
}

void UpDown::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int half = height() / 2;
    // The lower half takes the odd pixel: a height of 19 splits into 9 and 10, the same split
    // mousePressEvent tests.
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        if (held_ && heldUp_ == (i == 0)) {
            button.state |= QStyle::State_Sunken;
        }
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(3, 2, -3, -2);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &arrow, &painter, this);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void UpDown::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    held_ = true;
    heldUp_ = event->position().y() < height() / 2;
    update();
    // Comes before the step, so a handler can put its box in order before clicked arrives.
    emit pressed();
    step(heldUp_);
    repeat_.start(kFirstRepeatMs);
}

void UpDown::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        endHold();
    }
}

void UpDown::endHold()
{
    // The timer and the release event can both end one hold; only the first emits released.
    if (!held_) {
        return;
    }
    repeat_.stop();
    held_ = false;
    update();
    emit released();
}

void UpDown::keyStep(bool up, bool repeat)
{
    // A repeat with no press on record counts as a new press, so pressed still precedes its steps.
    if (!keyHeld_ || !repeat) {
        keyRelease(); // another key went down: the first one's press ends
        keyHeld_ = true;
        emit pressed();
    }
    step(up);
}

void UpDown::keyRelease()
{
    if (!keyHeld_) {
        return;
    }
    keyHeld_ = false;
    emit released();
}

void UpDown::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        keyStep(event->key() == Qt::Key_Up, event->isAutoRepeat());
        return;
    }
    QWidget::keyPressEvent(event);
}

void UpDown::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can also send auto-repeat releases; taking those would end the press between
    // steps.
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && !event->isAutoRepeat()) {
        keyRelease();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void UpDown::focusOutEvent(QFocusEvent* event)
{
    // The key's release will go to another widget, so the press ends here.
    keyRelease();
    QWidget::focusOutEvent(event);
}
