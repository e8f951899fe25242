// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;
class QRectF;

// One line of the chart's key: a curve (its colour as a line on the chart's
// ground) or a band (a block of its colour), and its name.
struct ChartKeyEntry {
    QColor colour;
    QString name;
    bool band = false;
};

// The printed chart: one page with the program's title, the couple and the
// comparison row, the chart bitmap enlarged without smoothing with its key
// beside it, the readouts and the good-day list. Texts are taken as the
// window shows them.
struct ChartPage {
    QString title;
    QStringList header;          // the couple, the query, the comparison row
    QImage chart;                // the chart bitmap
    QString chartCaption;        // the chart date and its score
    QList<ChartKeyEntry> key;    // the drawn curves, then the band's phases
    QList<QStringList> readouts; // one column per party, then the combined rhythm
    QString listHeading;
    QString listNote;    // a line under the heading (the query date below the floor)
    QStringList entries; // the good days in the list's present order
};

// The page is laid out in units of 1/300 inch.
inline constexpr double kChartPageDpi = 300;

// Paints `image` enlarged `zoom` times at `at` as filled blocks, one per run
// of equal pixels in a row, so that a printer or PDF keeps every pixel an
// exact square of its exact colour (an image would be resampled or stored
// with lossy compression).
void paintPixelBlocks(QPainter& painter, const QImage& image, QPointF at, int zoom);

// The whole number a chart bitmap `chartWidth` pixels wide is enlarged by
// on a page `width` units wide: at most 4, at least 1, so that its pixels
// stay square and sharp.
int chartPageZoom(double width, int chartWidth);

// Paints the page into `area` (in page units). Returns how many good days
// were listed: as many as fit, the rest counted in a closing line.
int paintChartPage(QPainter& painter, const QRectF& area, const ChartPage& page);

// Paints the page on a paged device (a printer, a PDF writer) inside its
// margins. False when the device cannot be painted on.
bool printChartPage(QPagedPaintDevice& device, const ChartPage& page);
