// SPDX-License-Identifier: GPL-3.0-or-later
// Moving through time: the query date, "<<" and ">>" with their repeat, the
// chart click and the repaint.
#include "ChartImage.h"
#include "MainWindow.h"

namespace {
const std::chrono::days kOneDay{1};
} // namespace

// A query date on or before a shown party's birthday pulls that birthday back to it. The chart
// then moves to the query date.
void MainWindow::queryDateFieldChanged()
{
    // A birthday pulled back to the query date changes a field the keyboard
    // is not in: a screen reader is told.
    const auto pulled = [this](const QCheckBox* toggle) {
        say(QStringLiteral("%1生日也改为 %2")
                .arg(toggle == displayACheck ? QStringLiteral("甲方") : QStringLiteral("乙方"),
                     QString::fromStdString(engine::spokenDateText(queryDate()))));
    };
    // Adding one day makes the test include the birthday itself: with both on 10 May the handler
    // still runs, but nothing is announced.
    if (displayACheck->isChecked() && queryDate() < birthdayA() + kOneDay) {
        const bool moved = queryDate() != birthdayA();
        setPickerDate(birthdayAField, queryDate());
        birthdayAFieldChanged();
        if (moved) {
            pulled(displayACheck);
        }
    }
    if (displayBCheck->isChecked() && queryDate() < birthdayB() + kOneDay) {
        const bool moved = queryDate() != birthdayB();
        setPickerDate(birthdayBField, queryDate());
        birthdayBFieldChanged();
        if (moved) {
            pulled(displayBCheck);
        }
    }
    // Set before the redraw: rangeScan rebuilds the good-day list only while the chart date equals
    // the query date and the list is not frozen.
    chartDate = queryDate();
    redraw();
    selectGoodDay(0);
}

void MainWindow::forwardButtonPressed()
{
    if (chartDate >= engine::kLastDate) {
        return; // the last date the program handles
    }
    chartDate += kOneDay;
    redraw();
    // The repeat starts only if another day is left after this step.
    if (chartDate < engine::kLastDate) {
        forwardRepeat->start();
    }
}

// Needs no limit check of its own: the redraw ends in navigationState, which stops the repeat on
// the last date.
void MainWindow::forwardRepeatTicked()
{
    forwardRepeat->setInterval(kRepeatIntervalMs);
    chartDate += kOneDay;
    redraw();
}

void MainWindow::forwardButtonReleased()
{
    stopRepeat(forwardRepeat);
}

void MainWindow::backButtonPressed()
{
    chartDate -= kOneDay;
    redraw();
    // Both birthdays must lie earlier, so the later one is the limit.
    if (chartDate > effectiveBirthdayA && chartDate > effectiveBirthdayB) {
        backRepeat->start();
    }
}

void MainWindow::backRepeatTicked()
{
    backRepeat->setInterval(kRepeatIntervalMs);
    chartDate -= kOneDay;
    redraw();
}

void MainWindow::backButtonReleased()
{
    stopRepeat(backRepeat);
}

void MainWindow::chartImagePressed(Qt::MouseButton button, int x)
{
    if (button != Qt::LeftButton) {
        return;
    }
    const int index = goodDayIndex();
    const int count = goodDayList->count();
    // With a width of 401, half is 200: x 199 steps back, 201 steps forward, and 200 does nothing.
    const int half = chartWidth / 2;
    int next = index;
    if (x < half && index > 0) {
        next = index - 1;
    }
    if (x > half && index < count - 1) {
        next = index + 1;
    }
    if (next == index) {
        return;
    }
    // Selected before the redraw, whose notice compares the selected entry's score with the floor.
    selectGoodDay(next);
    chartDate = goodDayDate(next);
    redraw();
}

void MainWindow::redrawOnExpose()
{
    // The stored size must be current before the redraw, which takes the chart's geometry from it.
    chartImage->resize(chartFrame->size());
    chartWidth = chartFrame->width();
    chartHeight = chartFrame->height();
    chartScoreLabel->move(chartWidth / 2 - 5, chartScoreLabel->y());
    chartDateLabel->move(chartWidth / 2 - 22, chartDateLabel->y());
    redraw();
}
