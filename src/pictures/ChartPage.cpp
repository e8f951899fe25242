// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartPage.h"

#include "paint/Fonts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTitleSize = 84;
constexpr int kHeadingSize = 44;
constexpr int kTextSize = 36;
constexpr double kLineFactor = 1.4;
constexpr double kGap = 36; // between the page's blocks

// Draws lines from `y` down; returns the y below them.
double drawLines(QPainter& painter, double x, double y, const QStringList& lines)
{
    const double step = painter.font().pixelSize() * kLineFactor;
    const double ascent = QFontMetricsF(painter.font()).ascent();
    for (const QString& line : lines) {
        painter.drawText(QPointF(x, y + ascent), line);
        y += step;
    }
    return y;
}

constexpr double kSwatchWidth = 64;
constexpr double kSwatchGap = 16;

// The width the key takes beside the chart (nothing without a key).
double keyWidth(const QList<ChartKeyEntry>& key)
{
    if (key.isEmpty()) {
        return 0;
    }
    const QFontMetricsF metrics(songti(kTextSize));
    double widest = 0;
    for (const ChartKeyEntry& entry : key) {
        widest = std::max(widest, metrics.horizontalAdvance(entry.name));
    }
    return kGap + kSwatchWidth + kSwatchGap + widest;
}

// The key from `at` down: each entry's swatch and name.
void drawKey(QPainter& painter, QPointF at, const QList<ChartKeyEntry>& key, QColor ground)
{
    painter.setFont(songti(kTextSize));
    const double step = kTextSize * kLineFactor;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QRectF swatch(at.x(), at.y() + i * step + step / 8, kSwatchWidth, step * 3 / 4);
        if (key[i].band) {
            painter.fillRect(swatch, key[i].colour);
        } else {
            // The curve as the enlarged chart shows it: a line four units
            // thick on the chart's ground.
            painter.fillRect(swatch, ground);
            painter.fillRect(QRectF(swatch.left(), swatch.center().y() - 2, swatch.width(), 4),
                             key[i].colour);
        }
        drawLines(painter, swatch.right() + kSwatchGap, at.y() + i * step, {key[i].name});
    }
}

} // namespace

void paintPixelBlocks(QPainter& painter, const QImage& image, QPointF at, int zoom)
{
    if (image.isNull()) {
        return;
    }
    // The ground (the colour of the corner) in one block, then every run of
    // another colour over it.
    const QRgb ground = image.pixel(0, 0);
    painter.fillRect(QRectF(at, QSizeF(image.size() * zoom)), QColor(ground));
    for (int y = 0; y < image.height(); ++y) {
        int x = 0;
        while (x < image.width()) {
            const QRgb colour = image.pixel(x, y);
            int end = x + 1;
            while (end < image.width() && image.pixel(end, y) == colour) {
                ++end;
            }
            if (colour != ground) {
                painter.fillRect(
                    QRectF(at.x() + x * zoom, at.y() + y * zoom, (end - x) * zoom, zoom),
                    QColor(colour));
            }
            x = end;
        }
    }
}

int chartPageZoom(double width, int chartWidth)
{
    return std::clamp(static_cast<int>(width / std::max(chartWidth, 1)), 1, 4);
}

int paintChartPage(QPainter& painter, const QRectF& area, const ChartPage& page)
{
    painter.save();
    painter.setPen(Qt::black);
    double y = area.top();

    painter.setFont(songti(kTitleSize));
    y = drawLines(painter, area.left(), y, {page.title});

    painter.setFont(songti(kTextSize));
    y = drawLines(painter, area.left(), y, page.header) + kGap / 2;

    // The chart and its key beside it, centred together: whole-number
    // enlargement in exact blocks keeps every bitmap pixel a sharp square.
    const double beside = keyWidth(page.key);
    const int zoom = chartPageZoom(area.width() - beside, page.chart.width());
    const QSizeF chart(page.chart.size() * zoom);
    const double chartLeft = std::round(area.left() + (area.width() - chart.width() - beside) / 2);
    y = std::round(y);
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintPixelBlocks(painter, page.chart, QPointF(chartLeft, y), zoom);
    if (!page.key.isEmpty()) {
        drawKey(painter, QPointF(chartLeft + chart.width() + kGap, y), page.key,
                page.chart.isNull() ? QColor(Qt::white) : QColor(page.chart.pixel(0, 0)));
        painter.setFont(songti(kTextSize));
    }
    y += chart.height() + kGap / 3;
    drawLines(painter, chartLeft, y, {page.chartCaption});
    y += kTextSize * kLineFactor + kGap;

    // The readouts side by side.
    double bottom = y;
    if (!page.readouts.isEmpty()) {
        const double column = area.width() / std::max<qsizetype>(3, page.readouts.size());
        for (qsizetype i = 0; i < page.readouts.size(); ++i) {
            bottom =
                std::max(bottom, drawLines(painter, area.left() + i * column, y, page.readouts[i]));
        }
    }
    y = bottom + kGap;

    // The good days in columns, read down then across, as many as fit.
    painter.setFont(songti(kHeadingSize));
    y = drawLines(painter, area.left(), y, {page.listHeading});
    painter.setFont(songti(kTextSize));
    if (!page.listNote.isEmpty()) {
        y = drawLines(painter, area.left(), y, {page.listNote});
    }
    const QFontMetricsF metrics(painter.font());
    double widest = 0;
    for (const QString& entry : page.entries) {
        widest = std::max(widest, metrics.horizontalAdvance(entry));
    }
    const double step = kTextSize * kLineFactor;
    const double columnWidth = widest + 2 * kTextSize;
    const int columns = std::max(1, static_cast<int>(area.width() / columnWidth));
    int rows = std::max(0, static_cast<int>((area.bottom() - y) / step));
    const qsizetype total = page.entries.size();
    if (total > static_cast<qsizetype>(columns) * rows) {
        rows = std::max(0, rows - 1); // a line for the note below the list
    }
    const int shown = static_cast<int>(std::min<qsizetype>(total, qsizetype(columns) * rows));
    for (int i = 0; i < shown; ++i) {
        const int column = i / std::max(rows, 1);
        const int row = i % std::max(rows, 1);
        drawLines(painter, area.left() + column * columnWidth, y + row * step, {page.entries[i]});
    }
    if (shown < total) {
        drawLines(painter, area.left(), y + rows * step,
                  {QStringLiteral("…… 另有 %1 个好日子未列出（共 %2 个）。")
                       .arg(total - shown)
                       .arg(total)});
    }
    painter.restore();
    return shown;
}

bool printChartPage(QPagedPaintDevice& device, const ChartPage& page)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    // The painter starts at the top-left of the printable area, in device
    // pixels; the page is laid out at kChartPageDpi.
    const double scale = device.logicalDpiX() / kChartPageDpi;
    const QRectF printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
    painter.scale(scale, scale);
    paintChartPage(painter, QRectF(0, 0, printable.width() / scale, printable.height() / scale),
                   page);
    return painter.end();
}
