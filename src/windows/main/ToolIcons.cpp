// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Coordinates here and in the other four draw functions are units of the grid that scaledPixmap()
// maps onto the pixmap, not pixels. None of them restores pen, brush or font, which works because
// every call gets a new painter.
void drawExit(QPainter& p)
{
    p.setPen(QPen(QColor(90, 60, 30), 1.5));
    p.setBrush(QColor(190, 140, 80));
    p.drawRect(3, 2, 10, 15);
    p.setPen(QPen(QColor(200, 0, 0), 2.2));
    p.drawLine(10, 10, 17, 10);
    p.drawLine(14, 7, 17, 10);
    p.drawLine(14, 13, 17, 10);
}

void drawRoster(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 200));
    p.drawEllipse(3, 3, 6, 6);
    // Angles count sixteenths of a degree, so 0 to 180 * 16 is the upper half of the circle:
    // shoulders from y 10 to 15, below the head.
    p.drawPie(1, 10, 10, 10, 0, 180 * 16);
    p.setBrush(QColor(210, 60, 120));
    p.drawEllipse(11, 3, 6, 6);
    p.drawPie(9, 10, 10, 10, 0, 180 * 16);
}

void drawCycle(QPainter& p)
{
    const QColor parts[3] = {QColor(255, 0, 255), QColor(0, 200, 200), QColor(0, 128, 0)};
    const int spans[3] = {80, 150, 130};
    // Starts at twelve o'clock, and the negative spans run clockwise: start goes 1440, 160, -2240.
    // The spans add up to 360 degrees, so the ring closes without gap or overlap.
    int start = 90 * 16;
    for (int i = 0; i < 3; ++i) {
        // Flat caps end exactly at the angle; the default square cap would run into the
        // neighbouring arc.
        p.setPen(QPen(parts[i], 3.5, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(3, 3, 13, 13, start, -spans[i] * 16);
        start -= spans[i] * 16;
    }
}

void drawSave(QPainter& p)
{
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(50, 90, 170));
    p.drawRect(2, 2, 15, 15);
    p.setBrush(Qt::white);
    p.drawRect(5, 2, 9, 6);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(5, 11, 9, 6);
}

void drawHelp(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 120, 200));
    p.drawEllipse(1, 1, 17, 17);
    QFont font;
    // A pixel size follows the painter's scale like the shapes do.
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    // Text is drawn with the pen, which was off for the disc; without this the mark would not
    // appear.
    p.setPen(Qt::white);
    p.drawText(QRect(1, 1, 17, 17), Qt::AlignCenter, QStringLiteral("?"));
}

} // namespace

// The pictures are drawn on a 19 × 19 grid; the engine draws them afresh at
// every size and device pixel ratio asked for, so they stay sharp at any
// scale instead of being enlarged from one small bitmap.
class ToolIconEngine : public QIconEngine {
public:
    explicit ToolIconEngine(ToolIcon icon) : icon_(icon) {}

    QIconEngine* clone() const override { return new ToolIconEngine(icon_); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatioF();
        // A 20 × 20 rect at ratio 1.5 asks for 30 × 30 device pixels, so the pixmap is drawn
        // without resampling.
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` counts device pixels; the picture fills it.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        QPixmap pixmap(size);
        // A new pixmap's content is undefined until it is filled.
        pixmap.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is changed or handed on.
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(size.width() / 19.0, size.height() / 19.0);
            draw(painter);
        }
        // Set after drawing: a ratio set earlier would scale the painter a second time.
        pixmap.setDevicePixelRatio(scale);
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            return QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }

private:
    void draw(QPainter& painter) const
    {
        switch (icon_) {
        case ToolIcon::Exit:
            drawExit(painter);
            break;
        case ToolIcon::Roster:
            drawRoster(painter);
            break;
        case ToolIcon::Cycle:
            drawCycle(painter);
            break;
        case ToolIcon::Save:
            drawSave(painter);
            break;
        case ToolIcon::Help:
            drawHelp(painter);
            break;
        }
    }

    ToolIcon icon_;
};

QIcon toolIcon(ToolIcon icon)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new ToolIconEngine(icon));
}
