#pragma once

#include <QImage>
#include <QWidget>

// Shows the chart bitmap at its top-left corner and reports mouse presses
// with the button and the x position in image pixels. Nothing is computed
// here: the bitmap is drawn elsewhere.
class ChartImage : public QWidget {
    Q_OBJECT
public:
    ChartImage(QSize bitmapSize, QWidget* parent = nullptr);

    // The bitmap the chart is drawn into and shown from.
    QImage& bitmap() { return image_; }
    const QImage& bitmap() const { return image_; }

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

private:
    QImage image_;
};
