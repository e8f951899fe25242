// SPDX-License-Identifier: GPL-3.0-or-later
// The pair comparison and the redraw: range scan, chart pass, notice.
#include "ChartImage.h"
#include "GoodDayModel.h"
#include "HoldButton.h"
#include "MainWindow.h"
#include "RadioGroup.h"
#include "pictures/ChartPicture.h"
#include "widgets/UpDown.h"
#include "windows/cycle/CycleWindow.h"

#include <QSignalBlocker>

#include <algorithm>

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

QString number(int value)
{
    return QString::number(value);
}

} // namespace

void MainWindow::comparePair()
{
    if (partyACheck->isChecked() != partyBCheck->isChecked()) {
        gapBox->setText(QStringLiteral("-----------"));
        intellectualOffsetBox->setText(QStringLiteral("-------"));
        physicalOffsetBox->setText(QStringLiteral("-------"));
        emotionalOffsetBox->setText(QStringLiteral("-------"));
        fullScoreBox->setText(QStringLiteral("100"));
    } else {
        const auto pair =
            engine::comparePair(engine::birthdayGap(effectiveBirthdayA, effectiveBirthdayB));
        gapBox->setText(number(pair.gap));
        intellectualOffsetBox->setText(number(pair.intellectualOffset));
        physicalOffsetBox->setText(number(pair.physicalOffset));
        emotionalOffsetBox->setText(number(pair.emotionalOffset));
        fullScoreBox->setText(number(pair.fullScore));
    }
    const int floor = engine::defaultFloor(boxNumber(fullScoreBox));
    setFloorText(number(floor));
    floorSpinner->setPosition(floor);
}

void MainWindow::redraw()
{
    rangeScan();
    chartPass();
    queryDateNotice();
    refreshYearWindow();
}

void MainWindow::setGoodDays(std::vector<std::string>& entries)
{
    if (orderGroup->itemIndex() == 0) {
        engine::sortEntriesAsText(entries); // the list's own sorting: whole texts
    }
    const QSignalBlocker blocker(goodDayList);
    const bool empty = entries.empty();
    goodDayModel_->swapEntries(entries);
    selectGoodDay(empty ? -1 : 0);
}

void MainWindow::rangeScan()
{
    const bool rebuild = !listFreeze && chartDate == queryDate();
    const int gap = engine::birthdayGap(effectiveBirthdayA, effectiveBirthdayB);
    const int base = engine::dayCount(effectiveBirthdayB, chartDate);
    // A rebuild empties the list before the span is read; a scan that stops
    // early leaves it as far as it got: empty, or the chart date's entry.
    entryBuffer_.clear();
    auto stopHere = [&] {
        if (rebuild) {
            setGoodDays(entryBuffer_);
        }
    };
    int span = 0;
    try {
        span = boxNumber(spanBox);
    } catch (...) {
        stopHere();
        throw;
    }
    if (span <= 0) {
        stopHere();
        return;
    }
    const engine::DayReading first = engine::dayReading(base, gap);
    scoreBox->setText(number(first.score));
    combinedPercentLabel->setText(text(engine::percentText(first.combined)));
    if (!rebuild) {
        return;
    }
    int floor = 0;
    if (span > 1) {
        try {
            floor = boxNumber(floorBox);
        } catch (...) {
            entryBuffer_.push_back(engine::goodDayEntry(first.score, chartDate));
            stopHere();
            throw;
        }
    }
    engine::appendGoodDayEntries(entryBuffer_, effectiveBirthdayA, effectiveBirthdayB, chartDate,
                                 span, floor);
    setGoodDays(entryBuffer_);
}

QString MainWindow::rhythmPercentText(int phase, int rhythm)
{
    return text(engine::percentText(engine::readoutPercent(phase, engine::kRhythmLengths[rhythm])));
}

void MainWindow::ReadoutGroup::show(const engine::PartyPhases& phases, int dayCount) const
{
    const int values[3] = {phases.intellectual, phases.physical, phases.emotional};
    for (int r = 0; r < 3; ++r) {
        this->phases[r]->setText(number(values[r]));
        percents[r]->setText(rhythmPercentText(values[r], r));
    }
    days->setText(number(dayCount));
}

void MainWindow::ReadoutGroup::clear() const
{
    for (QLabel* label :
         {phases[0], phases[1], phases[2], percents[0], percents[1], percents[2], days}) {
        label->setText(QStringLiteral(" "));
    }
}

void MainWindow::chartPass()
{
    const int gap = engine::birthdayGap(effectiveBirthdayA, effectiveBirthdayB);
    const int base = engine::dayCount(effectiveBirthdayB, chartDate);
    ChartPicture state;
    state.geometry = {chartWidth, chartHeight};
    state.chartDate = chartDate;
    state.phasesA = engine::partyPhases(base + gap);
    state.phasesB = engine::partyPhases(base);
    state.showA = displayACheck->isChecked();
    state.showB = displayBCheck->isChecked();
    state.showCombined = displayCombinedCheck->isChecked();
    if (cycleOverlay && cycleWindow) {
        state.cycle = cycleWindow->overlay();
    }
    // Shown even when the pass stops at the cycle band, with what it drew.
    chartImage->update();
    renderChart(chartImage->bitmap(), state);

    if (state.showB) {
        readoutsB.show(state.phasesB, base);
    }
    if (state.showA) {
        readoutsA.show(state.phasesA, base + gap);
    }
    chartDateLabel->setText(text(engine::dateText(chartDate)));
    chartScoreLabel->setText(scoreBox->text());
    navigationState();
    // A screen reader reads the new day only when asked: nothing is said
    // or made for it here.
    chartImage->readoutChanged(chartDate.time_since_epoch().count());
}

void MainWindow::navigationState()
{
    // "<<" stops on the later effective birthday, ">>" on the last date.
    const bool back = chartDate > effectiveBirthdayA && chartDate > effectiveBirthdayB;
    backButton->setEnabled(back);
    if (!back) {
        stopRepeat(backRepeat);
    }
    const bool forward = chartDate < engine::kLastDate;
    forwardButton->setEnabled(forward);
    if (!forward) {
        stopRepeat(forwardRepeat);
    }
}

void MainWindow::queryDateNotice()
{
    // With no entry selected (a rebuild that scanned no day, or a hand-edited
    // list field) there is no score to compare, and the notice is hidden.
    const int index = goodDayIndex();
    if (index < 0) {
        queryExceptionLabel->setVisible(false);
        goodDayList->setAccessibleDescription(QString());
        return;
    }
    const int score = engine::entryScore(goodDayList->itemText(index).toStdString());
    queryExceptionLabel->setVisible(boxNumber(floorBox) > score);
    // The list's entry is read with the notice, so that it does not sound
    // like a good day.
    const QString notice =
        queryExceptionLabel->isVisibleTo(this) ? queryExceptionLabel->text().trimmed() : QString();
    if (goodDayList->accessibleDescription() != notice) {
        goodDayList->setAccessibleDescription(notice);
    }
}
