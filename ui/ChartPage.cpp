#include "ChartPage.h"

#include "toolkit/Fonts.h"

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

} // namespace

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

    // The chart: whole-number enlargement without smoothing keeps every
    // bitmap pixel a sharp square.
    const int zoom = chartPageZoom(area.width(), page.chart.width());
    const QImage chart =
        page.chart.scaled(page.chart.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const double chartLeft = area.left() + (area.width() - chart.width()) / 2;
    painter.drawImage(QPointF(chartLeft, y), chart);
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
