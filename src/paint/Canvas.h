// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>

#include <optional>
#include <span>

// A small drawing surface over an image with the drawing rules the chart
// relies on: rectangles fill up to but excluding their right and bottom
// edges, a line runs from the pen position up to but excluding its end
// point, and text is drawn on an opaque cell of the background colour.
// Everything outside the image is clipped.
//
// Fills and lines write pixels directly. Text needs a painter: one is opened
// by beginText and serves every textOut until endText (or the canvas's end).
class Canvas {
public:
    // The image must be of a 32-bit format (the chart's is RGB32).
    explicit Canvas(QImage& image);

    // Fills from (left, top) up to but excluding (right, bottom): edges, not
    // a width and height as QPainter::fillRect takes.
    void fillEdges(int left, int top, int right, int bottom, QColor colour);
    void setPen(QColor colour) { pen_ = colour.rgb(); }
    void moveTo(int x, int y) { penPos_ = QPoint(x, y); }
    void lineTo(int x, int y);
    // A curve with one point per column: the same pixels as moveTo(0,
    // rows[0]) followed by lineTo(i, rows[i]) for every column i, drawn in
    // vertical runs. The pen ends on the last point.
    void polyline(std::span<const int> rows);

    // Copies a picture (a pre-drawn text cell) with its top-left corner at
    // (x, y), clipped to the image.
    void stamp(int x, int y, const QImage& picture);

    void beginText(const QFont& font);
    void textOut(int x, int y, const QString& text, QColor textColour, QColor background);
    void endText();

private:
    void plot(int x, int y);
    // Plots column x from row top to row bottom, both included, clipped.
    void columnRun(int x, int top, int bottom);

    QImage& image_;
    int width_;
    int height_;
    QRgb* pixels_; // taken once: a painter on the same image draws in place
    qsizetype stride_;
    QRgb pen_ = 0xff000000;
    QPoint penPos_;
    std::optional<QPainter> painter_;
    std::optional<QFontMetrics> metrics_;
};
