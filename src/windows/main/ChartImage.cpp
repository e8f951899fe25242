// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartImage.h"

#include "paint/Palette.h"
#include "speech/ScreenReader.h"
#include "speech/SpokenLines.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

ChartImage::ChartImage(QSize bitmapSize, QWidget* parent)
    : QWidget(parent), image_(bitmapSize, QImage::Format_RGB32)
{
    image_.fill(Qt::white);
    setMouseTracking(true);
    spoken_ = new SpokenLines(this, QAccessible::Graphic, nullptr);
}

void ChartImage::setSpokenLines(std::function<QStringList()> lines)
{
    spoken_->setLines(std::move(lines));
}

void ChartImage::readoutChanged(long day)
{
    const bool newDay = day != readoutDay_;
    readoutDay_ = day;
    spoken_->changed(newDay);
}

void ChartImage::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        spoken_->move(event->key() == Qt::Key_Down ? 1 : -1);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChartImage::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    spoken_->fromTheTop();
    // Its keys are the chart's own: said once, after the day, the first time
    // the keyboard arrives (a reader does not speak a picture's description).
    if (!keysSaid_ && !accessibleDescription().isEmpty()) {
        keysSaid_ = true;
        QTimer::singleShot(0, this,
                           [this] { screenReader::announce(this, accessibleDescription()); });
    }
}

ChartImage::Placement ChartImage::placement() const
{
    const qreal ratio = devicePixelRatioF();
    const int factor = std::max(1, static_cast<int>(std::floor(ratio + 1e-9)));
    if (factor == ratio) {
        return {factor, QPoint(0, 0)}; // at the top-left corner, as at scale 1
    }
    // A fractional scale: the whole factor below it, centred in the device
    // pixels of the widget.
    const QSize device(qRound(width() * ratio), qRound(height() * ratio));
    return {factor, QPoint(std::max(0, (device.width() - image_.width() * factor) / 2),
                           std::max(0, (device.height() - image_.height() * factor) / 2))};
}

QPoint ChartImage::imagePoint(QPointF at) const
{
    const qreal ratio = devicePixelRatioF();
    const Placement place = placement();
    if (place.factor == ratio) {
        // Logical pixels are chart pixels: the one the point lies in.
        return QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    }
    const QPointF device = at * ratio - QPointF(place.deviceOrigin);
    return QPoint(static_cast<int>(std::floor(device.x() / place.factor)),
                  static_cast<int>(std::floor(device.y() / place.factor)));
}

QPoint ChartImage::widgetPoint(QPoint pixel) const
{
    const qreal ratio = devicePixelRatioF();
    const Placement place = placement();
    if (place.factor == ratio) {
        return pixel;
    }
    return (QPointF(place.deviceOrigin + pixel * place.factor) / ratio).toPoint();
}

void ChartImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), colours::navy); // beyond the bitmap: the frame's navy
    const qreal ratio = devicePixelRatioF();
    const Placement place = placement();
    if (place.factor == ratio) {
        // A whole scale (1, 2, 3): Qt enlarges each pixel to an equal block.
        painter.drawImage(event->rect().topLeft(), image_, event->rect());
        return;
    }
    // Every chart pixel becomes a block of factor × factor device pixels,
    // so lines and digits keep one thickness; the image is then drawn one
    // to one onto the device.
    if (blocksKey_ != image_.cacheKey() || blocks_.size() != image_.size() * place.factor) {
        blocks_ = image_.scaled(image_.size() * place.factor, Qt::IgnoreAspectRatio,
                                Qt::FastTransformation);
        blocksKey_ = image_.cacheKey();
    }
    blocks_.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(place.deviceOrigin) / ratio, blocks_);
}

void ChartImage::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = imagePoint(event->position());
    emit mouseMoved(at.x(), at.y());
}

void ChartImage::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit mouseLeft();
}

void ChartImage::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), imagePoint(event->position()).x());
}
