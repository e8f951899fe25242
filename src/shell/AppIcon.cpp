// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <iterator>

namespace ui {
namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

// The size of the picture a size asked for is drawn from: the smallest at
// least as large in area, else the largest.
int pictureSizeFor(const QSize& asked)
{
    const qint64 area = qint64(asked.width()) * asked.height();
    for (const int size : kSizes) {
        if (qint64(size) * size >= area) {
            return size;
        }
    }
    return kSizes[std::size(kSizes) - 1];
}

// The size drawn for a size asked: the picture's, made smaller to fit.
QSize drawnSize(const QSize& asked)
{
    const int picture = pictureSizeFor(asked);
    QSize drawn(picture, picture);
    if (drawn.width() > asked.width() || drawn.height() > asked.height()) {
        drawn.scale(asked, Qt::KeepAspectRatio);
    }
    return drawn;
}

class AppIconEngine : public QIconEngine {
public:
    QIconEngine* clone() const override { return new AppIconEngine; }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        // The pictures are the normal, unchecked ones; the other modes are
        // made from them.
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (const int size : kSizes) {
                sizes.append(QSize(size, size));
            }
        }
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return size.isEmpty() ? QSize() : drawnSize(size);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        if (size.isEmpty()) {
            return {};
        }
        // Read with an image reader rather than QPixmap's loader, which
        // would keep the picture in the pixmap cache.
        const int picture = pictureSizeFor(size);
        QPixmap drawn =
            QPixmap::fromImage(QImageReader(QStringLiteral(":/icons/%1.png").arg(picture)).read());
        const QSize fitted = drawnSize(size);
        if (drawn.size() != fitted) {
            drawn = drawn.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        if (mode != QIcon::Normal) {
            // Greyed, selected or active: as the style makes them.
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        }
        return drawn;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return pixmap(size, mode, state); // one picture serves every scale
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }
};

} // namespace

QIcon applicationIcon()
{
    return QIcon(new AppIconEngine);
}

} // namespace ui
