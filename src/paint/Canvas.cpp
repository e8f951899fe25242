// SPDX-License-Identifier: GPL-3.0-or-later
#include "Canvas.h"

#include <algorithm>
#include <cstdlib>

// Draws fills, lines, copied pictures and text onto a borrowed image, which must outlive the
// canvas. Fills, lines and stamps write 32-bit pixels straight into the image memory through a
// pointer and row stride taken once in the constructor, while text goes through a painter opened
// by beginText. Lines start at a pen position that lineTo and polyline leave on their last point,
// without plotting that point.
Canvas::Canvas(QImage& image)
    : image_(image), width_(image.width()), height_(image.height()),
      pixels_(reinterpret_cast<QRgb*>(image.bits())), stride_(image.bytesPerLine() / 4)
{
    // The QRgb cast and the division of the stride by 4 hold only for four-byte pixels.
    Q_ASSERT(image.depth() == 32);
}

void Canvas::fillEdges(int left, int top, int right, int bottom, QColor colour)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    const QRgb value = colour.rgb();
    if (left == 0 && top == 0 && right == width_ && bottom == height_) {
        image_.fill(value); // the whole picture: Qt's block fill is fastest
        return;
    }
    for (int y = top; y < bottom; ++y) {
        QRgb* row = pixels_ + static_cast<qsizetype>(y) * stride_;
        // A rectangle that is inverted or wholly off one side gives right < left after clipping;
        // the max turns that into an empty run.
        std::fill(row + left, row + std::max(left, right), value);
    }
}

void Canvas::plot(int x, int y)
{
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[static_cast<qsizetype>(y) * stride_ + x] = pen_;
    }
}

void Canvas::columnRun(int x, int top, int bottom)
{
    if (x < 0 || x >= width_) {
        return;
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, height_ - 1);
    QRgb* pixel = pixels_ + static_cast<qsizetype>(top) * stride_ + x;
    for (int y = top; y <= bottom; ++y, pixel += stride_) {
        *pixel = pen_;
    }
}

void Canvas::polyline(std::span<const int> rows)
{
    // Each step to the next column plots what lineTo's Bresenham plots for
    // it, worked out directly: of the dy rows the step spans (at least one),
    // the first half in drawing order (the middle one included) goes in the
    // start column and the rest in the next.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const int x = static_cast<int>(i);
        const int y = rows[i];
        const int dy = rows[i + 1] - y;
        // For rows 10 then 15, dy is 5 and turn is 2: this column gets rows 10 to 12, the next
        // gets 13 and 14, and row 15 is left to the following step.
        const int turn = std::abs(dy) / 2;
        if (dy >= -1 && dy <= 1) {
            columnRun(x, y, y);
        } else if (dy > 0) {
            columnRun(x, y, y + turn);
            columnRun(x + 1, y + turn + 1, y + dy - 1);
        } else {
            columnRun(x, y - turn, y);
            columnRun(x + 1, y + dy + 1, y - turn - 1);
        }
    }
    if (!rows.empty()) {
        penPos_ = QPoint(static_cast<int>(rows.size()) - 1, rows.back());
    }
}

void Canvas::lineTo(int toX, int toY)
{
    // Bresenham from the pen position, the end point itself left out.
    int x = penPos_.x();
    int y = penPos_.y();
    const int dx = std::abs(toX - x);
    const int dy = std::abs(toY - y);
    const int sx = x < toX ? 1 : -1;
    const int sy = y < toY ? 1 : -1;
    const int steps = std::max(dx, dy);
    // Half the longer side, negative when the line is steep, centres the minor steps. With equal
    // ends steps is 0, so nothing is plotted.
    int error = (dx > dy ? dx : -dy) / 2;
    for (int i = 0; i < steps; ++i) {
        plot(x, y);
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
    penPos_ = QPoint(toX, toY);
}

void Canvas::stamp(int x, int y, const QImage& picture)
{
    Q_ASSERT(picture.depth() == 32);
    const int left = std::max(x, 0);
    const int right = std::min(x + picture.width(), width_);
    for (int row = std::max(y, 0); row < std::min(y + picture.height(), height_); ++row) {
        // Source columns are offset by left - x: at x = -3 copying starts from the picture's
        // column 3.
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(row - y));
        std::copy(source + (left - x), source + (right - x),
                  pixels_ + static_cast<qsizetype>(row) * stride_ + left);
    }
}

void Canvas::beginText(const QFont& font)
{
    // Qt allows only one active painter on an image, so an open one is closed first.
    endText();
    painter_.emplace(&image_);
    painter_->setFont(font);
    metrics_.emplace(font, &image_);
}

void Canvas::textOut(int x, int y, const QString& text, QColor textColour, QColor background)
{
    // Needs a preceding beginText, as both optionals are dereferenced unchecked.
    const QRect cell(x, y, metrics_->horizontalAdvance(text), metrics_->height());
    painter_->fillRect(cell, background);
    painter_->setPen(textColour);
    painter_->drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void Canvas::endText()
{
    painter_.reset();
    metrics_.reset();
}
