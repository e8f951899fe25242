// SPDX-License-Identifier: GPL-3.0-or-later
// The chart image the redraw paints, read back pixel by pixel.
#include "WindowFixture.h"
#include "paint/Palette.h"

#include <QtTest>

namespace {

bool isTeal(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) == colours::teal;
}

bool isNavy(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) == colours::navy;
}

const QList<QColor> kCurveColours{colours::aqua, colours::yellow, colours::fuchsia, colours::blue,
                                  colours::lime, colours::olive,  colours::red};

} // namespace

class ChartTest : public QObject {
    Q_OBJECT

private slots:
    void axesTicksAndLabels()
    {
        WindowFixture w; // chart date 2026-12-15: ticks for Nov 30 .. Dec 30
        const QImage image = w->chartImage->bitmap();
        int tealOnAxis = 0;
        for (int x = 0; x < image.width(); ++x) {
            tealOnAxis += isTeal(image, x, 133);
            QVERIFY(!isTeal(image, x, 132) || x == 217 || (x % 14 == 7));
        }
        QVERIFY(tealOnAxis > 400);
        for (int y = 0; y < 20; ++y) {
            QVERIFY(isTeal(image, 217, y));
            QVERIFY(!isTeal(image, 216, y) && !isTeal(image, 218, y));
        }
        // Ticks run from the axis six pixels up, at 7, 21, ..., 427.
        int ticks = 0;
        for (int x = 0; x < image.width(); ++x) {
            if (isTeal(image, x, 128) && x != 217) {
                QCOMPARE(x % 14, 7);
                QVERIFY(!isTeal(image, x, 127));
            }
            ticks += (x % 14 == 7 && isTeal(image, x, 128));
        }
        QVERIFY(ticks >= 28);
        QCOMPARE((427 - 7) / 14 + 1, 31);

        // Day 1 (the tick at 217 + 14 * -14 = 21 is Dec 1) is one character
        // drawn from two pixels left of its tick; day 30 (Nov 30, tick 7)
        // two characters from six pixels left.
        auto inked = [&](int left, int right) {
            for (int x = left; x <= right; ++x) {
                for (int y = 134; y < 146; ++y) {
                    if (!isNavy(image, x, y) && !kCurveColours.contains(image.pixelColor(x, y))) {
                        return true;
                    }
                }
            }
            return false;
        };
        QVERIFY(inked(21 - 2, 21 + 4));
        QVERIFY(!inked(21 - 6, 21 - 3));
        QVERIFY(inked(7 - 6, 7 - 3));
    }

    void labelsStandApart()
    {
        // Between two neighbouring day labels lie at least two columns of
        // pure navy (curves aside): "10 11 12", never "101112". A two-digit
        // label starts 6 columns left of its tick, so columns x + 6 and
        // x + 7 separate the label at tick x from the next one.
        WindowFixture w;
        w.pickDate(w->queryDateField, ymd(2027, 1, 20)); // labels 5 .. 31 and 1 .. 4
        const QImage image = w->chartImage->bitmap();
        int labelsSeen = 0;
        for (int x = 7; x + 14 < 433; x += 14) {
            bool inked = false;
            for (int y = 134; y < 150; ++y) {
                for (int gap : {6, 7}) {
                    const QColor c = image.pixelColor(x + gap, y);
                    QVERIFY2(c == colours::navy || kCurveColours.contains(c),
                             qPrintable(QString("column %1 row %2").arg(x + gap).arg(y)));
                }
                for (int dx = -6; dx < 6; ++dx) {
                    inked = inked || image.pixelColor(x + dx, y) == colours::infoBk;
                }
            }
            labelsSeen += inked;
        }
        QCOMPARE(labelsSeen, 30); // every label is drawn, in the tooltip colour
    }

    void curvesThroughTheCentre()
    {
        WindowFixture w; // party A alone, born today: every phase is 0
        QImage image = w->chartImage->bitmap();
        // Party A's curves all rise through the axis at the centre; the
        // emotional one is drawn last.
        QCOMPARE(image.pixelColor(217, 133), colours::fuchsia);
        QVERIFY(image.pixelColor(217, 160) != colours::red);

        w->displayCombinedCheck->click();
        image = w->chartImage->bitmap();
        QCOMPARE(image.pixelColor(217, 160), colours::red);

        // Nothing is drawn above row 20 or below row 246 but the centre line
        // and the background.
        for (int y : {0, 10, 19, 247, 255, 263}) {
            for (int x = 0; x < image.width(); ++x) {
                QVERIFY(isNavy(image, x, y) || (x == 217 && isTeal(image, x, y)));
            }
        }
    }

    void partyBIsDrawnUnderPartyA()
    {
        WindowFixture w;
        w->partyBCheck->click(); // pair mode, both born today: curves coincide
        const QImage image = w->chartImage->bitmap();
        QCOMPARE(image.pixelColor(217, 133), colours::fuchsia);
        int blue = 0;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                blue += image.pixelColor(x, y) == colours::blue;
            }
        }
        QCOMPARE(blue, 0);
        // Hiding A uncovers B's curves.
        w->displayACheck->click();
        QCOMPARE(w->chartImage->bitmap().pixelColor(217, 133), colours::olive);
    }
};

QTEST_MAIN(ChartTest)
#include "test_chart.moc"
