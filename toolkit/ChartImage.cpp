#include "ChartImage.h"

#include "Palette.h"

#include <QMouseEvent>
#include <QPainter>

ChartImage::ChartImage(QSize bitmapSize, QWidget* parent)
    : QWidget(parent), image_(bitmapSize, QImage::Format_RGB32)
{
    image_.fill(Qt::white);
    setMouseTracking(true);
}

void ChartImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), colours::navy); // beyond the bitmap: the frame's navy
    painter.drawImage(event->rect().topLeft(), image_, event->rect());
}

void ChartImage::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit mouseMoved(at.x(), at.y());
}

void ChartImage::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit mouseLeft();
}

void ChartImage::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), static_cast<int>(event->position().x()));
}
