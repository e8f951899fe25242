#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

// A small drawing surface over an image with the drawing rules the chart
// relies on: rectangles fill up to but excluding their right and bottom
// edges, a line runs from the pen position up to but excluding its end
// point, and text is drawn on an opaque cell of the background colour.
// Everything outside the image is clipped.
class Canvas {
public:
    explicit Canvas(QImage& image) : image_(image) {}

    void fillRect(int left, int top, int right, int bottom, QColor colour);
    void setPen(QColor colour) { pen_ = colour.rgb(); }
    void moveTo(int x, int y) { pen_pos_ = QPoint(x, y); }
    void lineTo(int x, int y);
    void textOut(int x, int y, const QString& text, const QFont& font, QColor textColour,
                 QColor background);

private:
    void plot(int x, int y);

    QImage& image_;
    QRgb pen_ = 0xff000000;
    QPoint pen_pos_;
};
