// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QProxyStyle>

// The application's style with a focus mark that can be seen on every
// background: the focus frame of check boxes, radio buttons and list rows,
// and the outline of a focused box, are drawn in a colour that stands at
// least 3:1 against what lies under them (the teal panels, the coloured
// boxes, a dark desktop). Everything else is the base style's.
class FocusStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

    // `preferred` where it stands 3:1 against the background, else black or
    // white, whichever stands out more.
    static QColor markColour(const QColor& background, const QColor& preferred = QColor());
    // The colour a widget is seen against: its own fill, or the nearest
    // parent's that fills its background.
    static QColor backgroundBehind(const QWidget* widget);
};
