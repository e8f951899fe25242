// SPDX-License-Identifier: GPL-3.0-or-later
#include "FocusStyle.h"

#include "paint/Palette.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace {

// Paints focus marks in a colour chosen to stand out from the fill around them. The focus
// rectangle is drawn here alone, while the other elements are painted by the base style first and
// get their frame on top. For the focus rectangle the fill comes from the style option or, failing
// that, from a walk up the parents; boxes and lists use their palette. The threshold here tests a
// preferred colour, such as the highlight, before it is accepted.
constexpr double kMinimumContrast = 3.0;

// A one-pixel frame just inside the rectangle.
void frame(QPainter* painter, const QRect& rect, const QColor& colour)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(colour, 1));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one pixel more than the given width and height, so a
    // 100x20 rectangle is passed as 99x19.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace

QColor FocusStyle::markColour(const QColor& background, const QColor& preferred)
{
    if (preferred.isValid() && colours::contrast(preferred, background) >= kMinimumContrast) {
        return preferred;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return colours::contrast(black, background) >= colours::contrast(white, background) ? black
                                                                                        : white;
}

QColor FocusStyle::backgroundBehind(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // A window ends the walk even when it does not fill its background itself, so that the
        // colour of an owner window is not taken for it.
        if (w->autoFillBackground() || w->isWindow()) {
            return w->palette().color(w->backgroundRole());
        }
    }
    return widget ? widget->palette().color(QPalette::Window) : QColor(Qt::white);
}

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const
{
    if (element == PE_FrameFocusRect) {
        QColor background;
        if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option)) {
            background = focus->backgroundColor;
        }
        // An option without a usable colour, unset or fully transparent, says nothing about what
        // lies under the mark.
        if (!background.isValid() || background.alpha() == 0) {
            background =
                widget ? backgroundBehind(widget) : option->palette.color(QPalette::Window);
        }
        QRect rect = option->rect;
        // A check box without a caption puts its mark inside the box; it is
        // drawn around the whole control instead, on what lies behind it.
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
            button && button->text().isEmpty()) {
            rect = widget->rect();
            background = backgroundBehind(widget);
        }
        frame(painter, rect, markColour(background));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_FrameLineEdit && (option->state & State_HasFocus)) {
        const QColor base = option->palette.color(QPalette::Base);
        frame(painter, option->rect, markColour(base, option->palette.color(QPalette::Highlight)));
    }
}

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // The frame of a list or text area.
    if (element == CE_ShapedFrame && qobject_cast<const QAbstractScrollArea*>(widget) &&
        widget->hasFocus()) {
        // Two rings over the frame's lines, dark or light as stands out
        // against both the list's own fill and the frame's face.
        const QColor base = option->palette.color(QPalette::Base);
        const QColor face = option->palette.color(QPalette::Window);
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        // Each candidate is judged by its weaker contrast. If black scores 18 on the fill and 4 on
        // the face, and white 1.2 and 5, then 4 beats 1.2 and black is used; a tie also gives
        // black.
        const QColor mark =
            std::min(colours::contrast(black, base), colours::contrast(black, face)) >=
                    std::min(colours::contrast(white, base), colours::contrast(white, face))
                ? black
                : white;
        frame(painter, option->rect, mark);
        frame(painter, option->rect.adjusted(1, 1, -1, -1), mark);
    }
}

void FocusStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const
{
    // The base style must paint first, or it would cover the frame.
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if ((control == CC_SpinBox || control == CC_ComboBox) && (option->state & State_HasFocus)) {
        const QColor base = option->palette.color(QPalette::Base);
        frame(painter, option->rect, markColour(base, option->palette.color(QPalette::Highlight)));
    }
}
