/*
 * Draws filled rectangles, lines and text into a QImage. Fills and lines write QRgb values
 * straight into scan lines, so the image needs a 32-bit format. Text uses a painter that exists
 * only from beginText to endText, so textOut must run between them.
 */
#include "Canvas.h"

#include <algorithm>
#include <cstdlib>

void Canvas::fillEdges(int left, int top, int right, int bottom, QColor colour)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image_.width());
    bottom = std::min(bottom, image_.height());
    const QRgb value = colour.rgb();
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        // With left 5 and right 3 both ends become row + 5, so an inverted span writes nothing.
        std::fill(row + left, row + std::max(left, right), value);
    }
}

void Canvas::plot(int x, int y)
{
    if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height()) {
        reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = pen_;
    }
}

void Canvas::lineTo(int x1, int y1)
{
    // Bresenham from the pen position, the end point itself left out.
    int x = penPos_.x();
    int y = penPos_.y();
    const int dx = std::abs(x1 - x);
    const int dy = std::abs(y1 - y);
    const int sx = x < x1 ? 1 : -1;
    const int sy = y < y1 ? 1 : -1;
    const int steps = std::max(dx, dy);
    int error = (dx > dy ? dx : -dy) / 2;
    for (int i = 0; i < steps; ++i) {
        plot(x, y);
        // Both tests need the error from before this step; (0,0) to (4,2) plots (0,0), (1,0),
        // (2,1), (3,1).
        const int e = error;
        if (e > -dx) {
            error -= dy;
            x += sx;
        }
        if (e < dy) {
            error += dx;
            y += sy;
        }
    }
    penPos_ = QPoint(x1, y1);
}

void Canvas::beginText(const QFont& font)
{
    endText();
    painter_.emplace(&image_);
    painter_->setFont(font);
    metrics_.emplace(font, &image_);
}

void Canvas::textOut(int x, int y, const QString& text, QColor textColour, QColor background)
{
    const QRect cell(x, y, metrics_->horizontalAdvance(text), metrics_->height());
    painter_->fillRect(cell, background);
    painter_->setPen(textColour);
    painter_->drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void Canvas::endText()
{
    // Does nothing when no painter is open, so beginText can call it unconditionally.
    painter_.reset();
    metrics_.reset();
}
