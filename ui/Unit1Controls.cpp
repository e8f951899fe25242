// Span and floor boxes with their spinners, party switches, display toggles.
#include "Unit1.h"
#include "UpDown.h"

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

void TForm1::CheckBox3Click()
{
    if (!CheckBox3->isChecked()) {
        setChecked(CheckBox4, true);
        setChecked(CheckBox2, true);
        ComboBox2->setEnabled(false);
        ComboBox3->setEnabled(true);
        setChecked(CheckBox1, false);
        CheckBox1->setEnabled(false);
        DateTimePicker1->setEnabled(false);
        DateTimePicker5 = birthdayB();
    } else {
        CheckBox1->setEnabled(true);
        setChecked(CheckBox1, true);
        ComboBox2->setEnabled(true);
        DateTimePicker1->setEnabled(true);
        DateTimePicker5 = birthdayA();
    }
    DateTimePicker4 = queryDate();
    Button4Click();
    Button1Click();
}

void TForm1::CheckBox4Click()
{
    if (!CheckBox4->isChecked()) {
        setChecked(CheckBox3, true);
        setChecked(CheckBox1, true);
        ComboBox3->setEnabled(false);
        ComboBox2->setEnabled(true);
        setChecked(CheckBox2, false);
        CheckBox2->setEnabled(false);
        DateTimePicker2->setEnabled(false);
        DateTimePicker6 = birthdayA();
    } else {
        CheckBox2->setEnabled(true);
        setChecked(CheckBox2, true);
        ComboBox3->setEnabled(true);
        DateTimePicker2->setEnabled(true);
        DateTimePicker6 = birthdayB();
    }
    DateTimePicker4 = queryDate();
    Button4Click();
    Button1Click();
}

void TForm1::blankReadouts(bool partyA)
{
    QLabel* const labelsA[] = {Label1, Label2, Label3, Label31, Label32, Label33, Label37};
    QLabel* const labelsB[] = {Label4, Label5, Label6, Label34, Label35, Label36, Label38};
    for (QLabel* label : partyA ? labelsA : labelsB) {
        label->setText(QStringLiteral(" "));
    }
}

void TForm1::CheckBox1Click()
{
    if (!CheckBox4->isChecked()) {
        setChecked(CheckBox1, true);
        return;
    }
    if (!CheckBox1->isChecked()) {
        setChecked(CheckBox2, true);
        blankReadouts(true);
    }
    Button1Click();
}

void TForm1::CheckBox2Click()
{
    if (!CheckBox3->isChecked()) {
        setChecked(CheckBox2, true);
        return;
    }
    if (!CheckBox2->isChecked()) {
        setChecked(CheckBox1, true);
        blankReadouts(false);
    }
    Button1Click();
}

void TForm1::CheckBox5Click()
{
    Label40->setVisible(CheckBox5->isChecked());
    Button1Click();
}
