// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class SpokenLines;

// Shows the chart bitmap at its top-left corner and reports mouse presses
// with the button and the x position in image pixels. Nothing is computed
// here: the bitmap is drawn elsewhere.
//
// A screen reader reads the chart as the lines of its readout (SpokenLines):
// the first, short, is spoken whenever the centred day changes while the
// chart has the keyboard, and Up and Down go through the others. The
// chart's description, which names its keys, is spoken once, at the
// keyboard's first arrival.
class ChartImage : public QWidget {
    Q_OBJECT
public:
    ChartImage(QSize bitmapSize, QWidget* parent = nullptr);

    // The bitmap the chart is drawn into and shown from.
    QImage& bitmap() { return image_; }
    const QImage& bitmap() const { return image_; }

    // Where the bitmap stands on the screen: each of its pixels a block of
    // `factor` device pixels square, its top-left corner at `deviceOrigin`
    // (device pixels from the widget's corner).
    struct Placement {
        int factor;
        QPoint deviceOrigin;
    };
    Placement placement() const;
    // The bitmap pixel under a point of the widget.
    QPoint imagePoint(QPointF at) const;
    // The point of the widget where a bitmap pixel's top-left corner shows.
    QPoint widgetPoint(QPoint pixel) const;

    // The readout's lines for a screen reader, made when it reads them.
    void setSpokenLines(std::function<QStringList()> lines);
    // After a redraw: the chart is centred on day number `day`.
    void readoutChanged(long day);
    SpokenLines* spoken() const { return spoken_; }

signals:
    void mousePressed(Qt::MouseButton button, int x);
    // The mouse moved over the chart (no button needed), or left it.
    void mouseMoved(int x, int y);
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    SpokenLines* spoken_ = nullptr;
    bool keysSaid_ = false; // the description (its keys) has been spoken
    long readoutDay_ = 0;
    QImage image_;
    // On a fractional scale: the bitmap enlarged into blocks, kept while
    // the bitmap is unchanged (its cache key) so a repaint only copies it.
    QImage blocks_;
    qint64 blocksKey_ = 0;
};
