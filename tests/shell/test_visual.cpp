// SPDX-License-Identifier: GPL-3.0-or-later
// The main window in one fixed state, end to end: a couple, the combined
// curve and the cycle band, all set through the window's own controls. The
// chart's pixels are checked against the rows and cycle phases the engine
// gives, and on request the whole window is saved as a picture (this is
// what `make screenshot` runs):
//
//   QT_QPA_PLATFORM=offscreen JPX_SCREENSHOT=docs/screenshot.png
//   build/tests/test_visual screenshot   (one command line)
//
// Drawn headless, the picture is the same, pixel for pixel, as the screen of
// an X server (Xvfb) shows the window with the same fonts.
#include "WindowFixture.h"
#include "paint/Fonts.h"
#include "paint/Palette.h"
#include "shell/Application.h"
#include "windows/cycle/CycleWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

using engine::Date;
using std::chrono::days;

// The fixed state: a couple (full score 93), a 30-day cycle that began 26
// days before today, the good days of a year from today with the floor at
// 81, three below its default, so that the list holds 20 entries, and the
// chart moved to the best of them, which falls in the fertile days.
const Date kToday = ymd(2027, 8, 1);
const Date kBirthdayA = ymd(1990, 4, 12);
const Date kBirthdayB = ymd(1992, 9, 27);
const Date kLastPeriod = ymd(2027, 7, 6);
const int kCycleLength = 30;
const Date kQueryDate = kToday;
const char* const kFloor = "81";
const QString kBestDay = "90  2027-8-20";
const Date kChartDate = ymd(2027, 8, 20);

const engine::ChartGeometry kGeometry{435, 266};

// Sets the fixed state as a user would: pair mode, both birthdays, the
// combined curve, the cycle window's calculation with its last period and
// length, then the query date and the floor, and last the pick of the best
// good day in the list.
void enterFixedState(WindowFixture& w)
{
    w.click(w->partyBCheck);
    w.pickDate(w->birthdayAField, kBirthdayA);
    w.pickDate(w->birthdayBField, kBirthdayB);
    w.click(w->displayCombinedCheck);
    w.dialogs.whileOpen = [&w](QDialog& dialog) {
        auto& wn = static_cast<CycleWindow&>(dialog);
        wn.show();
        wn.calculateCheck->click();
        typeInto(wn.lengthBox, QString::number(kCycleLength));
        w.pickDate(wn.lastPeriodField, kLastPeriod);
        wn.closeButton->click();
    };
    w.click(w->cycleCheck);
    w.dialogs.whileOpen = nullptr;
    w.pickDate(w->queryDateField, kQueryDate);
    typeInto(w->floorBox, kFloor);
    const int best = static_cast<int>(w.entries().indexOf(kBestDay));
    w->goodDayList->setCurrentIndex(best);
    emit w->goodDayList->activated(best);
}

// One curve of the chart: its colour and the row the engine gives it at
// each pixel column.
struct Curve {
    QString name;
    QColor colour;
    std::function<int(int)> rowAt;
};

// The seven curves in the order they are drawn: party B's, party A's, the
// combined curve.
QList<Curve> curvesOn(Date chartDate)
{
    const engine::PartyPhases a = engine::partyPhases(engine::dayCount(kBirthdayA, chartDate));
    const engine::PartyPhases b = engine::partyPhases(engine::dayCount(kBirthdayB, chartDate));
    const char* rhythms[3] = {"intellectual", "physical", "emotional"};
    QList<Curve> curves;
    for (const bool partyA : {false, true}) {
        const engine::PartyPhases& p = partyA ? a : b;
        const int phases[3] = {p.intellectual, p.physical, p.emotional};
        for (std::size_t r = 0; r < 3; ++r) {
            const int phase = phases[r];
            const int length = engine::kRhythmLengths[r];
            curves.append({QString("%1 %2").arg(partyA ? "A" : "B", rhythms[r]),
                           (partyA ? colours::partyA : colours::partyB)[r],
                           [phase, length](int column) {
                               return engine::curveRow(kGeometry, column, phase, length);
                           }});
        }
    }
    curves.append({"combined", colours::red,
                   [a, b](int column) { return engine::combinedRow(kGeometry, column, a, b); }});
    return curves;
}

// The rows a curve's line can touch in one column: from the lowest to the
// highest of its rows there and in the two neighbouring columns.
std::pair<int, int> reach(const Curve& curve, int column)
{
    const int rows[3] = {curve.rowAt(column - 1), curve.rowAt(column), curve.rowAt(column + 1)};
    return {*std::min_element(rows, rows + 3), *std::max_element(rows, rows + 3)};
}

// Axis, ticks, cycle band and day labels: rows where other colours lie.
bool nearAxis(int row)
{
    return row >= kGeometry.axis() - 7 && row <= kGeometry.axis() + 17;
}

// The main window with the good-day list dropped down, as the screen shows
// it: the window and the list's pop-up cut from the whole screen (so the
// pop-up may reach past the window's lower edge), the rest transparent.
QImage windowPicture(MainWindow& window)
{
    const QRect main = window.geometry();
    const QRect popup = window.goodDayList->view()->window()->geometry();
    const QRect area = main | popup;
    const QImage screen =
        window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    QImage picture(area.size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (const QRect& shown : {main, popup}) {
        const QRect inside = shown.translated(-area.topLeft());
        painter.drawImage(inside, screen, inside);
    }
    return picture;
}

// The chart of the fixed state, once the window is seen to be in it.
void fixedChart(QImage& chart)
{
    WindowFixture w(kToday);
    enterFixedState(w);
    QCOMPARE(w.dialogs.errors, QStringList());
    QVERIFY(w->cycleOverlay);
    QVERIFY(w->displayACheck->isChecked() && w->displayBCheck->isChecked() &&
            w->displayCombinedCheck->isChecked());
    QCOMPARE(w->queryDate(), kQueryDate);
    QCOMPARE(w->chartDate, kChartDate);
    QCOMPARE(w->goodDayList->currentText(), kBestDay);
    chart = w->chartImage->bitmap();
}

} // namespace

class VisualTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // What the program installs at start.
        QApplication::setApplicationName(QStringLiteral("jiepaixing"));
        ui::installQtTranslations(*qApp);
        installFontSubstitutions();
    }

    void curvesOnTheEngineRows()
    {
        QImage image;
        fixedChart(image);
        if (QTest::currentTestFailed()) {
            return;
        }
        const QList<Curve> curves = curvesOn(kChartDate);

        // Every curve, at each column where its line is one pixel tall (it
        // moves at most one row to either neighbour) and no other curve,
        // axis, band or label comes within a row of it: the curve's colour
        // at exactly the engine's row, background right above and below.
        // A curve one row higher or lower, or one column aside where it
        // slopes, misses these pixels. Each curve's misses are counted, so
        // that a moved curve is named even where it also spoils the pixels
        // around another one.
        QStringList misses;
        for (const Curve& curve : curves) {
            int checked = 0;
            int sloped = 0;
            QStringList wrong;
            for (int x = 1; x + 1 < image.width(); ++x) {
                const int row = curve.rowAt(x);
                const auto [top, bottom] = reach(curve, x);
                if (top < row - 1 || bottom > row + 1 || x == kGeometry.centre() ||
                    nearAxis(row - 1) || nearAxis(row + 1)) {
                    continue;
                }
                const bool alone =
                    std::none_of(curves.cbegin(), curves.cend(), [&](const Curve& other) {
                        if (&other == &curve) {
                            return false;
                        }
                        const auto [otherTop, otherBottom] = reach(other, x);
                        return otherBottom >= row - 1 && otherTop <= row + 1;
                    });
                if (!alone) {
                    continue;
                }
                ++checked;
                sloped += curve.rowAt(x - 1) != row;
                const QColor seen[3] = {image.pixelColor(x, row - 1), image.pixelColor(x, row),
                                        image.pixelColor(x, row + 1)};
                if (seen[0] != colours::navy || seen[1] != curve.colour ||
                    seen[2] != colours::navy) {
                    wrong << QString("column %1, rows %2..%3: %4 %5 %6")
                                 .arg(x)
                                 .arg(row - 1)
                                 .arg(row + 1)
                                 .arg(seen[0].name(), seen[1].name(), seen[2].name());
                }
            }
            // The fixed state leaves every curve enough clear columns, some
            // of them on a slope.
            QVERIFY2(checked >= 20 && sloped >= 2, qPrintable(curve.name));
            if (!wrong.isEmpty()) {
                misses << QString("%1 (%2): %3 of %4 columns wrong, first %5")
                              .arg(curve.name, curve.colour.name())
                              .arg(wrong.size())
                              .arg(checked)
                              .arg(wrong.first());
            }
        }
        QVERIFY2(misses.isEmpty(), qPrintable("\n" + misses.join('\n')));
    }

    void bandInThePhaseColours()
    {
        QImage image;
        fixedChart(image);
        if (QTest::currentTestFailed()) {
            return;
        }
        const QList<Curve> curves = curvesOn(kChartDate);

        // Each day column's 14 x 4 pixels across the axis in the colour of
        // that day's cycle phase, wherever no curve crosses them.
        const int left = kGeometry.daysLeftOfCentre();
        for (int k = 0; k < 31; ++k) {
            const Date day = kChartDate + days(k - left);
            const auto phase = engine::cyclePhase(
                engine::cycleIndex(day, kLastPeriod, kCycleLength), kCycleLength);
            const QColor expected = colours::cyclePhases[static_cast<std::size_t>(phase)];
            const int tick = kGeometry.firstTick() + 14 * k;
            int seen = 0;
            for (int x = tick - 7; x < std::min(tick + 7, image.width()); ++x) {
                for (int y = kGeometry.axis() - 2; y <= kGeometry.axis() + 1; ++y) {
                    const bool crossed =
                        std::any_of(curves.cbegin(), curves.cend(), [&](const Curve& curve) {
                            const auto [top, bottom] = reach(curve, x);
                            return top <= y && y <= bottom;
                        });
                    if (!crossed) {
                        QVERIFY2(image.pixelColor(x, y) == expected,
                                 qPrintable(QString("band of %1 at %2,%3")
                                                .arg(QString::fromStdString(engine::dateText(day)))
                                                .arg(x)
                                                .arg(y)));
                        ++seen;
                    }
                }
            }
            QVERIFY(seen >= 8);
        }
    }

    // The whole window in the fixed state, saved where JPX_SCREENSHOT says.
    void screenshot()
    {
        const QString path = qEnvironmentVariable("JPX_SCREENSHOT");
        if (path.isEmpty()) {
            QSKIP("JPX_SCREENSHOT=<file.png> saves the main window's picture");
        }
        WindowFixture w(kToday);
        enterFixedState(w);
        w->move(40, 40);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        QTest::qWait(200);
        w->goodDayList->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(w->goodDayList->view()->window()));
        QTest::qWait(200);
        const QImage picture = windowPicture(*w);
        QVERIFY(!picture.isNull());
        QVERIFY2(picture.save(path), qPrintable(path));
        QVERIFY(w.dialogs.errors.isEmpty());
    }
};

QTEST_MAIN(VisualTest)
#include "test_visual.moc"
