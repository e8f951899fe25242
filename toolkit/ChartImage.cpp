#include "ChartImage.h"

#include <QMouseEvent>
#include <QPainter>

ChartImage::ChartImage(QSize bitmapSize, QWidget* parent)
    : QWidget(parent), image_(bitmapSize, QImage::Format_RGB32)
{
    image_.fill(Qt::white);
}

void ChartImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0, 0, 128)); // beyond the bitmap: the frame's navy
    painter.drawImage(event->rect().topLeft(), image_, event->rect());
}

void ChartImage::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), static_cast<int>(event->position().x()));
}
