// SPDX-License-Identifier: GPL-3.0-or-later
// Span and floor boxes with their spinners, party switches, display toggles.
#include "Unit1.h"
#include "toolkit/DateConvert.h"
#include "toolkit/UpDown.h"

namespace {

const QString kInvalidInput = QStringLiteral("非法输入！");

} // namespace

int MainWindow::boxNumber(const QLineEdit* box) const
{
    return engine::readInt(box->text().toStdString());
}

// Text that does not read and the number -1 both give nullopt, so a typed -1 is refused as invalid
// input.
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

void MainWindow::Edit6Change()
{
    // While the span spinner is held, its clicks change only the text; UpDown1MouseUp runs the
    // rest once.
    if (spanHold) {
        return;
    }
    if (Edit6->text().isEmpty()) {
        // setSpanText calls this handler again for the new text, so the nested run finishes before
        // this one goes on.
        setSpanText(QStringLiteral("1"));
    }
    const std::optional<int> span = typedNumber(Edit6);
    if (!span) {
        showMessage(kInvalidInput);
        return;
    }
    // A span that scans no day is raised to one day, as an empty box is.
    if (const int bounded = engine::boundSpan(*span); bounded != *span) {
        setSpanText(QString::number(bounded));
    }
    // Read from the box again, since span still holds the number from before bounding.
    UpDown1->setPosition(boxNumber(Edit6));
    DateTimePicker4 = queryDate();
    Button1Click();
}

void MainWindow::UpDown1MouseDown()
{
    spanHold = true;
}

void MainWindow::UpDown1Click()
{
    spanHold = true;
    setSpanText(QString::number(UpDown1->position()));
}

void MainWindow::UpDown1MouseUp()
{
    // Cleared first, or Edit6Change would return at once and the new span would never be drawn.
    spanHold = false;
    Edit6Change();
}

void MainWindow::Edit7Change()
{
    const int full = boxNumber(Edit5);
    if (Edit7->text().isEmpty()) {
        setFloorText(QString::number(full - engine::kFloorReach));
    }
    const std::optional<int> floor = typedNumber(Edit7);
    if (!floor) {
        showMessage(kInvalidInput);
        return;
    }
    if (const int bounded = engine::boundFloor(*floor, full); bounded != *floor) {
        setFloorText(QString::number(bounded));
    }
    UpDown2->setPosition(boxNumber(Edit7));
    DateTimePicker4 = queryDate();
    Button1Click();
}

void MainWindow::UpDown2Click()
{
    const int full = boxNumber(Edit5);
    // The spinner's reach below the full value depends on that value: 85 allows 65 to 85, 75
    // allows 65 to 75, and 60 allows 55 to 60.
    const int limit = full >= 80 ? 20 : full >= 70 ? 10 : 5;
    if (UpDown2->position() > full) {
        UpDown2->setPosition(full);
    }
    if (UpDown2->position() < full - limit) {
        UpDown2->setPosition(full - limit);
    }
    // At either end the text stays the same, so a further click runs no Edit7Change and no redraw.
    setFloorText(QString::number(UpDown2->position()));
}

MainWindow::Party MainWindow::party(bool a)
{
    // The effective and readouts pointers lead to the window's own fields, so writing through a
    // Party changes the window.
    if (a) {
        return {CheckBox3,        CheckBox1,  ComboBox2,  DateTimePicker1,
                &DateTimePicker5, &readoutsA, "甲方生日", "甲方"};
    }
    return {CheckBox4,        CheckBox2,  ComboBox3,  DateTimePicker2,
            &DateTimePicker6, &readoutsB, "乙方生日", "乙方"};
}

// A party switch after its state changed; the two switches mirror each other.
void MainWindow::partySwitchClick(const Party& self, const Party& other)
{
    if (!self.partySwitch->isChecked()) {
        // The other party must be on before this one's toggle is cleared: displayToggleClick ticks
        // a toggle again when the opposite switch is off. This call also runs the other switch's
        // handler if it was off.
        setChecked(other.partySwitch, true);
        setChecked(other.toggle, true);
        self.person->setEnabled(false);
        other.person->setEnabled(true);
        setChecked(self.toggle, false);
        self.toggle->setEnabled(false);
        self.birthday->setEnabled(false);
        *self.effective = toDate(other.birthday->date());
    } else {
        self.toggle->setEnabled(true);
        setChecked(self.toggle, true);
        self.person->setEnabled(true);
        self.birthday->setEnabled(true);
        *self.effective = toDate(self.birthday->date());
    }
    DateTimePicker4 = queryDate();
    Button4Click();
    Button1Click();
}

void MainWindow::CheckBox3Click()
{
    partySwitchClick(party(true), party(false));
}

void MainWindow::CheckBox4Click()
{
    partySwitchClick(party(false), party(true));
}

// A display toggle after its state changed: at least one party stays shown,
// and a party alone in the pair cannot be hidden.
void MainWindow::displayToggleClick(const Party& self, const Party& other)
{
    // Ticking the toggle runs this handler once more; that run finds it already ticked and
    // returns, so the recursion ends there.
    if (!other.partySwitch->isChecked()) {
        setChecked(self.toggle, true);
        return;
    }
    if (!self.toggle->isChecked()) {
        // With only A shown, unticking A ticks B, whose handler redraws, before A's readouts are
        // cleared.
        setChecked(other.toggle, true);
        self.readouts->clear();
    }
    Button1Click();
}

void MainWindow::CheckBox1Click()
{
    displayToggleClick(party(true), party(false));
}

void MainWindow::CheckBox2Click()
{
    displayToggleClick(party(false), party(true));
}

void MainWindow::CheckBox5Click()
{
    Label40->setVisible(CheckBox5->isChecked());
    Button1Click();
}
