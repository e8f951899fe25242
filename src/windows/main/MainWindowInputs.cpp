// SPDX-License-Identifier: GPL-3.0-or-later
// Span and floor boxes with their spinners, party switches, display toggles.
#include "MainWindow.h"
#include "widgets/DateConvert.h"
#include "widgets/UpDown.h"

namespace {

// Shared by the span and floor boxes, so both refuse unreadable text with the same words.
const QString kInvalidInput = QStringLiteral("非法输入！");

} // namespace

// Leaves an engine::Error from readInt to the caller. Use typedNumber for text the user can edit.
int MainWindow::boxNumber(const QLineEdit* box) const
{
    return engine::readInt(box->text().toStdString());
}

// Gives no value both for text that readInt refuses and for -1, so a typed "-1" is reported as
// invalid input instead of being raised to the lower bound.
std::optional<int> MainWindow::typedNumber(const QLineEdit* box) const
{
    try {
        const int value = boxNumber(box);
        if (value != -1) {
            return value;
        }
    } catch (const engine::Error&) {
    }
    return std::nullopt;
}

void MainWindow::spanBoxChanged()
{
    // While the spinner is held its steps only change the text; the one redraw comes from
    // spanSpinnerReleased.
    if (spanHold) {
        return;
    }
    if (spanBox->text().isEmpty()) {
        setSpanText(QStringLiteral("1"));
    }
    const std::optional<int> span = typedNumber(spanBox);
    if (!span) {
        showMessage(kInvalidInput);
        return;
    }
    // A span that scans no day is raised to one day, as an empty box is.
    if (const int bounded = engine::boundSpan(*span); bounded != *span) {
        setSpanText(QString::number(bounded));
    }
    // Read from the box again, since the text may just have been replaced by the bounded number.
    spanSpinner->setPosition(boxNumber(spanBox));
    chartDate = queryDate();
    redraw();
}

void MainWindow::spanSpinnerPressed()
{
    spanHold = true;
}

void MainWindow::spanSpinnerClicked()
{
    // Set before the text changes, so that spanBoxChanged returns early for each step.
    spanHold = true;
    setSpanText(QString::number(spanSpinner->position()));
}

void MainWindow::spanSpinnerReleased()
{
    // Cleared first, or spanBoxChanged would return at once and the held steps would never reach
    // the chart.
    spanHold = false;
    spanBoxChanged();
}

// Every bound here hangs on the full score: an empty box becomes full - kFloorReach, and a typed
// floor is fitted by boundFloor against the same number.
void MainWindow::floorBoxChanged()
{
    const int full = boxNumber(fullScoreBox);
    if (floorBox->text().isEmpty()) {
        setFloorText(QString::number(full - engine::kFloorReach));
    }
    const std::optional<int> floor = typedNumber(floorBox);
    if (!floor) {
        showMessage(kInvalidInput);
        return;
    }
    if (const int bounded = engine::boundFloor(*floor, full); bounded != *floor) {
        setFloorText(QString::number(bounded));
    }
    floorSpinner->setPosition(boxNumber(floorBox));
    chartDate = queryDate();
    redraw();
}

void MainWindow::floorSpinnerClicked()
{
    const int full = boxNumber(fullScoreBox);
    // The spinner's reach below the full score shrinks with it: a full score of 100 allows 80 to
    // 100, 75 allows 65 to 75, and 60 allows 55 to 60.
    const int limit = full >= 80 ? 20 : full >= 70 ? 10 : 5;
    if (floorSpinner->position() > full) {
        floorSpinner->setPosition(full);
    }
    if (floorSpinner->position() < full - limit) {
        floorSpinner->setPosition(full - limit);
    }
    // Written after both clamps, so the box shows the position the spinner really has.
    setFloorText(QString::number(floorSpinner->position()));
}

// Bundles one party's controls so that the handlers below serve both sides. The birthday and the
// readouts go in by address, so writes through the bundle reach the window's own members.
MainWindow::Party MainWindow::party(bool a)
{
    if (a) {
        return {partyACheck,         displayACheck, personAPicker, birthdayAField,
                &effectiveBirthdayA, &readoutsA,    "甲方生日",    "甲方"};
    }
    return {partyBCheck,         displayBCheck, personBPicker, birthdayBField,
            &effectiveBirthdayB, &readoutsB,    "乙方生日",    "乙方"};
}

// A party switch after its state changed; the two switches mirror each other.
void MainWindow::partyCheckClicked(const Party& self, const Party& other)
{
    // Switching one party off forces the other on, so the pair is never empty. The absent party
    // takes the other's birthday as its effective one, while its own date field keeps its date for
    // when it is switched on again.
    if (!self.partyCheck->isChecked()) {
        setChecked(other.partyCheck, true);
        setChecked(other.displayCheck, true);
        self.personPicker->setEnabled(false);
        other.personPicker->setEnabled(true);
        setChecked(self.displayCheck, false);
        self.displayCheck->setEnabled(false);
        self.birthdayField->setEnabled(false);
        *self.effective = toDate(other.birthdayField->date());
    } else {
        self.displayCheck->setEnabled(true);
        setChecked(self.displayCheck, true);
        self.personPicker->setEnabled(true);
        self.birthdayField->setEnabled(true);
        *self.effective = toDate(self.birthdayField->date());
    }
    // The effective birthday is settled by now in both branches, before the pair is compared and
    // drawn.
    chartDate = queryDate();
    comparePair();
    redraw();
}

void MainWindow::partyACheckClicked()
{
    partyCheckClicked(party(true), party(false));
}

void MainWindow::partyBCheckClicked()
{
    partyCheckClicked(party(false), party(true));
}

// A display toggle after its state changed: at least one party stays shown,
// and a party alone in the pair cannot be hidden.
void MainWindow::displayCheckClicked(const Party& self, const Party& other)
{
    // The toggle is simply ticked again; nothing shown has changed, so no redraw is needed.
    if (!other.partyCheck->isChecked()) {
        setChecked(self.displayCheck, true);
        return;
    }
    // Hiding this party shows the other, so both cannot be hidden, and the hidden party's old
    // figures are wiped.
    if (!self.displayCheck->isChecked()) {
        setChecked(other.displayCheck, true);
        self.readouts->clear();
    }
    redraw();
}

void MainWindow::displayACheckClicked()
{
    displayCheckClicked(party(true), party(false));
}

void MainWindow::displayBCheckClicked()
{
    displayCheckClicked(party(false), party(true));
}

void MainWindow::displayCombinedCheckClicked()
{
    combinedPercentLabel->setVisible(displayCombinedCheck->isChecked());
    redraw();
}
