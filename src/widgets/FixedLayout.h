// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

// Small builders for the fixed-position layouts.
namespace widgets {

QFrame* panel(QWidget* parent, int x, int y, int w, int h, const QColor& colour,
              bool lowered = false);
QLabel* label(QWidget* parent, const QString& text, int x, int y, const QColor& colour);
QLabel* swatch(QWidget* parent, int x, int y, const QColor& colour);
// The fill of a panel or swatch.
void setBackground(QWidget* widget, const QColor& colour);
// The fill of an edit box or picker whose colour the layout fixes, with
// black text on it, and the text colour of a control; both while it is
// enabled: disabled, it shows the palette's disabled colours.
void setBoxColour(QWidget* box, const QColor& colour);
void setTextColour(QWidget* widget, const QColor& colour);
// Moves a window so that it stands centred on another one, kept within the
// other one's screen.
void centreOn(QWidget& window, const QWidget& owner);

} // namespace widgets
