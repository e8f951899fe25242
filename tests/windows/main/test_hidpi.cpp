// SPDX-License-Identifier: GPL-3.0-or-later
// The chart and the tool-bar pictures on a scaled screen (run with
// QT_SCALE_FACTOR set: 1.5 and 2).
#include "WindowFixture.h"

#include "windows/main/ToolIcons.h"

#include <QtTest>

#include <cmath>

class HiDpiTest : public QObject {
    Q_OBJECT

private slots:
    // Every chart pixel is an equal square block of device pixels: the
    // bitmap itself, enlarged by a whole factor, and nothing else.
    void chartPixelsAreEqualBlocks()
    {
        WindowFixture w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        QTest::qWait(20); // the queued first paint
        const qreal ratio = w->chartImage->devicePixelRatioF();
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        const ChartImage::Placement place = w->chartImage->placement();
        QCOMPARE(place.factor, static_cast<int>(std::floor(ratio)));
        if (place.factor == ratio) {
            QCOMPARE(place.deviceOrigin, QPoint(0, 0));
        }

        const QImage& bitmap = w->chartImage->bitmap();
        const int f = place.factor;
        const QPoint origin = place.deviceOrigin;
        // Pixels of the screen that are not their chart pixel's block.
        auto wrongPixels = [&] {
            const QImage screen =
                w->chartImage->grab().toImage().convertToFormat(QImage::Format_RGB32);
            if (screen.width() < origin.x() + bitmap.width() * f ||
                screen.height() < origin.y() + bitmap.height() * f) {
                return -1;
            }
            int wrong = 0;
            for (int y = 0; y < bitmap.height(); ++y) {
                for (int x = 0; x < bitmap.width(); ++x) {
                    const QRgb expected = bitmap.pixel(x, y);
                    for (int dy = 0; dy < f; ++dy) {
                        for (int dx = 0; dx < f; ++dx) {
                            wrong += screen.pixel(origin.x() + x * f + dx,
                                                  origin.y() + y * f + dy) != expected;
                        }
                    }
                }
            }
            return wrong;
        };
        QCOMPARE(wrongPixels(), 0);
        // Redrawn for another day, the screen shows the new bitmap.
        const QImage before = bitmap.copy();
        w->chartDate += std::chrono::days(40);
        w->redraw();
        QVERIFY(bitmap != before);
        QCOMPARE(wrongPixels(), 0);

        // A mouse position maps back to the chart pixel under it.
        const QPointF centre =
            (QPointF(origin) + QPointF(217 * f + f / 2.0, 133 * f + f / 2.0)) / ratio;
        QCOMPARE(w->chartImage->imagePoint(centre), QPoint(217, 133));
        QCOMPARE(w->chartImage->imagePoint(QPointF(w->chartImage->widgetPoint(QPoint(300, 20))) +
                                           QPointF(0.5, 0.5) * f / ratio),
                 QPoint(300, 20));

        // The saved picture of the chart area has one pixel per chart pixel
        // on any screen: beside its two captions, exactly the bitmap.
        const QImage saved = w->chartAreaImage();
        QCOMPARE(saved.size(), w->chartImage->size());
        const QPoint chartAt = w->chartImage->pos();
        const QRegion captions = QRegion(w->chartScoreLabel->geometry().translated(-chartAt)) +
                                 QRegion(w->chartDateLabel->geometry().translated(-chartAt));
        int changed = 0;
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                if (!captions.contains(QPoint(x, y)) && saved.pixel(x, y) != bitmap.pixel(x, y)) {
                    ++changed;
                }
            }
        }
        QCOMPARE(changed, 0);
    }

    // The tool-bar pictures are drawn at the device pixel ratio, not
    // enlarged from their 19-pixel form.
    void toolIconsDrawnAtTheRatio()
    {
        const qreal ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
        for (ToolIcon which :
             {ToolIcon::Exit, ToolIcon::Roster, ToolIcon::Cycle, ToolIcon::Save, ToolIcon::Help}) {
            const QIcon icon = toolIcon(which);
            const QPixmap sharp = icon.pixmap(QSize(19, 19), ratio);
            QCOMPARE(sharp.size(), QSize(19, 19) * ratio);
            QCOMPARE(sharp.devicePixelRatio(), ratio);
            const QImage enlarged =
                icon.pixmap(QSize(19, 19), 1.0)
                    .toImage()
                    .scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QVERIFY(sharp.toImage().convertToFormat(enlarged.format()) != enlarged);
        }
    }
};

QTEST_MAIN(HiDpiTest)
#include "test_hidpi.moc"
