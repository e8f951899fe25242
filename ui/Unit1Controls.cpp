// Span and floor boxes with their spinners, party switches, display toggles.
#include "toolkit/DateConvert.h"
#include "Unit1.h"
#include "toolkit/UpDown.h"

namespace {

const QString kInvalidInput = QStringLiteral("非法输入！");

} // namespace

// A box's number, or false for a text that is not one; "-1" counts as not a
// number, since both boxes use -1 as their mark for that.
bool TForm1::numberBoxValue(const QLineEdit* box, int& value) const
{
    try {
        value = engine::readInt(box->text().toStdString());
    } catch (const engine::Error&) {
        return false;
    }
    return value != -1;
}

void TForm1::Edit6Change()
{
    if (spanHold) {
        return;
    }
    if (Edit6->text().isEmpty()) {
        setSpanText(QStringLiteral("1"));
    }
    int span = 0;
    if (!numberBoxValue(Edit6, span)) {
        env_.dialogs->message(kInvalidInput);
        return;
    }
    if (span < 1) {
        // A span that scans no day is raised to one day, as an empty box is.
        setSpanText(QStringLiteral("1"));
    } else if (span > 999) {
        setSpanText(QStringLiteral("999"));
    }
    UpDown1->setPosition(engine::readInt(Edit6->text().toStdString()));
    DateTimePicker4 = queryDate();
    Button1Click();
}

void TForm1::UpDown1MouseDown()
{
    spanHold = true;
}

void TForm1::UpDown1Click()
{
    spanHold = true;
    setSpanText(QString::number(UpDown1->position()));
}

void TForm1::UpDown1MouseUp()
{
    spanHold = false;
    Edit6Change();
}

void TForm1::Edit7Change()
{
    const int full = engine::readInt(Edit5->text().toStdString());
    if (Edit7->text().isEmpty()) {
        setFloorText(QString::number(full - 20));
    }
    int floor = 0;
    if (!numberBoxValue(Edit7, floor)) {
        env_.dialogs->message(kInvalidInput);
        return;
    }
    if (floor < full - 20) {
        setFloorText(QString::number(full - 20));
    }
    if (engine::readInt(Edit7->text().toStdString()) > full) {
        setFloorText(QString::number(full));
    }
    UpDown2->setPosition(engine::readInt(Edit7->text().toStdString()));
    DateTimePicker4 = queryDate();
    Button1Click();
}

void TForm1::UpDown2Click()
{
    const int full = engine::readInt(Edit5->text().toStdString());
    const int limit = full >= 80 ? 20 : full >= 70 ? 10 : 5;
    if (UpDown2->position() > full) {
        UpDown2->setPosition(full);
    }
    if (UpDown2->position() < full - limit) {
        UpDown2->setPosition(full - limit);
    }
    setFloorText(QString::number(UpDown2->position()));
}

TForm1::Party TForm1::party(bool a)
{
    if (a) {
        return {CheckBox3, CheckBox1, ComboBox2, DateTimePicker1, &DateTimePicker5, true};
    }
    return {CheckBox4, CheckBox2, ComboBox3, DateTimePicker2, &DateTimePicker6, false};
}

// A party switch after its state changed; the two switches mirror each other.
void TForm1::partySwitchClick(const Party& self, const Party& other)
{
    if (!self.partySwitch->isChecked()) {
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

void TForm1::CheckBox3Click()
{
    partySwitchClick(party(true), party(false));
}

void TForm1::CheckBox4Click()
{
    partySwitchClick(party(false), party(true));
}

void TForm1::blankReadouts(bool partyA)
{
    QLabel* const labelsA[] = {Label1, Label2, Label3, Label31, Label32, Label33, Label37};
    QLabel* const labelsB[] = {Label4, Label5, Label6, Label34, Label35, Label36, Label38};
    for (QLabel* label : partyA ? labelsA : labelsB) {
        label->setText(QStringLiteral(" "));
    }
}

// A display toggle after its state changed: at least one party stays shown,
// and a party alone in the pair cannot be hidden.
void TForm1::displayToggleClick(const Party& self, const Party& other)
{
    if (!other.partySwitch->isChecked()) {
        setChecked(self.toggle, true);
        return;
    }
    if (!self.toggle->isChecked()) {
        setChecked(other.toggle, true);
        blankReadouts(self.isA);
    }
    Button1Click();
}

void TForm1::CheckBox1Click()
{
    displayToggleClick(party(true), party(false));
}

void TForm1::CheckBox2Click()
{
    displayToggleClick(party(false), party(true));
}

void TForm1::CheckBox5Click()
{
    Label40->setVisible(CheckBox5->isChecked());
    Button1Click();
}
