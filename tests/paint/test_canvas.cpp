// SPDX-License-Identifier: GPL-3.0-or-later
// A curve drawn in one go (Canvas::polyline, one point per column) against
// the same points joined by lineTo, the general Bresenham every other line
// of the chart is drawn with: both must leave the same pixels, for flat and
// steep steps in both directions and for points outside the image.
#include "paint/Canvas.h"

#include <gtest/gtest.h>

#include <QImage>

#include <random>
#include <vector>

namespace {

constexpr QRgb kPaper = 0xff000080;
const QColor kInk = QColor(255, 255, 0);

QImage paper()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(kPaper);
    return image;
}

QImage joinedByLines(const std::vector<int>& rows)
{
    QImage image = paper();
    Canvas canvas(image);
    canvas.setPen(kInk);
    canvas.moveTo(0, rows.front());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        canvas.lineTo(static_cast<int>(i), rows[i]);
    }
    return image;
}

QImage drawnAsCurve(const std::vector<int>& rows)
{
    QImage image = paper();
    Canvas canvas(image);
    canvas.setPen(kInk);
    canvas.polyline(rows);
    return image;
}

} // namespace

TEST(CanvasCurve, SamePixelsAsLinesJoiningItsPoints)
{
    // Steps of every size from -12 to 12, then random curves whose points
    // run above, inside and below the 30 rows, wider than the image or not.
    std::vector<std::vector<int>> curves;
    for (int step = -12; step <= 12; ++step) {
        curves.push_back({15, 15 + step, 15, 15 - step});
    }
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> row(-15, 45);
    std::uniform_int_distribution<int> width(1, 45);
    for (int n = 0; n < 2000; ++n) {
        std::vector<int> rows(static_cast<std::size_t>(width(random)));
        for (int& r : rows) {
            r = row(random);
        }
        curves.push_back(rows);
    }
    for (const auto& rows : curves) {
        ASSERT_EQ(drawnAsCurve(rows), joinedByLines(rows)) << "first rows " << rows[0];
    }
}

TEST(CanvasCurve, PenEndsOnTheLastPoint)
{
    QImage image = paper();
    Canvas canvas(image);
    canvas.setPen(kInk);
    canvas.polyline(std::vector<int>{3, 9, 4});
    canvas.lineTo(2, 20); // from (2, 4): the column below the last point
    for (int y = 4; y < 20; ++y) {
        EXPECT_EQ(image.pixel(2, y), kInk.rgb()) << y;
    }
}
