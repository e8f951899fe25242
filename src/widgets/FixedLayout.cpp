// SPDX-License-Identifier: GPL-3.0-or-later
#include "FixedLayout.h"

#include <QFrame>
#include <QLabel>
#include <QScreen>

namespace widgets {

void setBackground(QWidget* widget, const QColor& colour)
{
    // Only the window colour: edit boxes and pickers placed on a coloured
    // panel keep the desktop's base colour for the text they hold.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

namespace {

// Sets a colour for an enabled widget only (active and inactive window): a
// disabled one keeps the palette's disabled colours and looks disabled.
void setEnabledColour(QPalette& palette, QPalette::ColorRole role, const QColor& colour)
{
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
}

} // namespace

void setBoxColour(QWidget* box, const QColor& colour)
{
    // The fill is fixed, so the text on it is fixed too (black, as on the
    // light desktop the layouts were made for); a caller may pick another.
    QPalette palette = box->palette();
    setEnabledColour(palette, QPalette::Base, colour);
    setEnabledColour(palette, QPalette::Button, colour);
    setEnabledColour(palette, QPalette::Text, Qt::black);
    setEnabledColour(palette, QPalette::ButtonText, Qt::black);
    box->setPalette(palette);
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    setEnabledColour(palette, QPalette::WindowText, colour);
    setEnabledColour(palette, QPalette::Text, colour);
    setEnabledColour(palette, QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QFrame* panel(QWidget* parent, int x, int y, int w, int h, const QColor& colour, bool lowered)
{
    auto* frame = new QFrame(parent);
    frame->setGeometry(x, y, w, h);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(lowered ? QFrame::Sunken : QFrame::Raised);
    frame->setLineWidth(1);
    if (colour.isValid()) {
        setBackground(frame, colour);
    }
    return frame;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, const QColor& colour)
{
    auto* result = new QLabel(text, parent);
    result->move(x, y);
    if (colour.isValid()) {
        setTextColour(result, colour);
    }
    result->adjustSize();
    return result;
}

QLabel* swatch(QWidget* parent, int x, int y, const QColor& colour)
{
    auto* result = new QLabel(parent);
    result->setGeometry(x, y, 10, 10);
    setBackground(result, colour);
    return result;
}

void centreOn(QWidget& window, const QWidget& owner)
{
    const QRect outer = window.frameGeometry();
    QPoint topLeft = owner.frameGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2);
    if (const QScreen* screen = owner.screen()) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(
            qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() - outer.width() + 1)));
        topLeft.setY(
            qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() - outer.height() + 1)));
    }
    window.move(topLeft);
}

} // namespace widgets
