// SPDX-License-Identifier: GPL-3.0-or-later
// The pair comparison and the redraw: range scan, chart pass, notice.
#include "ChartRenderer.h"
#include "GoodDayModel.h"
#include "Unit1.h"
#include "UnitWn.h"
#include "toolkit/ChartImage.h"
#include "toolkit/HoldButton.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/UpDown.h"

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

void MainWindow::Button4Click()
{
    if (CheckBox3->isChecked() != CheckBox4->isChecked()) {
        Edit1->setText(QStringLiteral("-----------"));
        Edit2->setText(QStringLiteral("-------"));
        Edit3->setText(QStringLiteral("-------"));
        Edit4->setText(QStringLiteral("-------"));
        Edit5->setText(QStringLiteral("100"));
    } else {
        const auto pair =
            engine::comparePair(engine::birthdayGap(DateTimePicker5, DateTimePicker6));
        Edit1->setText(number(pair.gap));
        Edit2->setText(number(pair.d33));
        Edit3->setText(number(pair.d23));
        Edit4->setText(number(pair.d28));
        Edit5->setText(number(pair.fullScore));
    }
    const int floor = engine::defaultFloor(boxNumber(Edit5));
    setFloorText(number(floor));
    UpDown2->setPosition(floor);
}

void MainWindow::Button1Click()
{
    rangeScan();
    chartPass();
    queryDateNotice();
    refreshYearWindow();
}

void MainWindow::setGoodDays(std::vector<std::string>& entries)
{
    if (RadioGroup1->itemIndex() == 0) {
        engine::sortEntriesAsText(entries); // the list's own sorting: whole texts
    }
    const QSignalBlocker blocker(ComboBox1);
    const bool empty = entries.empty();
    goodDayModel_->swapEntries(entries);
    selectGoodDay(empty ? -1 : 0);
}

void MainWindow::rangeScan()
{
    const bool rebuild = !listFreeze && DateTimePicker4 == queryDate();
    const int gap = engine::birthdayGap(DateTimePicker5, DateTimePicker6);
    const int base = engine::dayCount(DateTimePicker6, DateTimePicker4);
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
        span = boxNumber(Edit6);
    } catch (...) {
        stopHere();
        throw;
    }
    if (span <= 0) {
        stopHere();
        return;
    }
    const engine::DayReading first = engine::dayReading(base, gap);
    Edit9->setText(number(first.score));
    Label40->setText(text(engine::percentText(first.combined)));
    if (!rebuild) {
        return;
    }
    int floor = 0;
    if (span > 1) {
        try {
            floor = boxNumber(Edit7);
        } catch (...) {
            entryBuffer_.push_back(engine::goodDayEntry(first.score, DateTimePicker4));
            stopHere();
            throw;
        }
    }
    engine::appendGoodDayEntries(entryBuffer_, DateTimePicker5, DateTimePicker6, DateTimePicker4,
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
    const int gap = engine::birthdayGap(DateTimePicker5, DateTimePicker6);
    const int base = engine::dayCount(DateTimePicker6, DateTimePicker4);
    ChartPicture state;
    state.geometry = {chartWidth, chartHeight};
    state.chartDate = DateTimePicker4;
    state.phasesA = engine::partyPhases(base + gap);
    state.phasesB = engine::partyPhases(base);
    state.showA = CheckBox1->isChecked();
    state.showB = CheckBox2->isChecked();
    state.showCombined = CheckBox5->isChecked();
    if (cycleOverlay && FormWn) {
        state.cycle = FormWn->overlay();
    }
    // Shown even when the pass stops at the cycle band, with what it drew.
    Image1->update();
    renderChart(Image1->bitmap(), state);

    if (state.showB) {
        readoutsB.show(state.phasesB, base);
    }
    if (state.showA) {
        readoutsA.show(state.phasesA, base + gap);
    }
    Label29->setText(text(engine::dateText(DateTimePicker4)));
    Label43->setText(Edit9->text());
    navigationState();
    // A screen reader reads the new day only when asked: nothing is said
    // or made for it here.
    Image1->readoutChanged(DateTimePicker4.time_since_epoch().count());
}

void MainWindow::navigationState()
{
    // "<<" stops on the later effective birthday, ">>" on the last date.
    const bool back = DateTimePicker4 > DateTimePicker5 && DateTimePicker4 > DateTimePicker6;
    Button2->setEnabled(back);
    if (!back) {
        stopRepeat(Timer2);
    }
    const bool forward = DateTimePicker4 < engine::kLastDate;
    Button3->setEnabled(forward);
    if (!forward) {
        stopRepeat(Timer1);
    }
}

void MainWindow::queryDateNotice()
{
    // With no entry selected (a rebuild that scanned no day, or a hand-edited
    // list field) there is no score to compare, and the notice is hidden.
    const int index = goodDayIndex();
    if (index < 0) {
        Label14->setVisible(false);
        ComboBox1->setAccessibleDescription(QString());
        return;
    }
    const int score = engine::entryScore(ComboBox1->itemText(index).toStdString());
    Label14->setVisible(boxNumber(Edit7) > score);
    // The list's entry is read with the notice, so that it does not sound
    // like a good day.
    const QString notice = Label14->isVisibleTo(this) ? Label14->text().trimmed() : QString();
    if (ComboBox1->accessibleDescription() != notice) {
        ComboBox1->setAccessibleDescription(notice);
    }
}
