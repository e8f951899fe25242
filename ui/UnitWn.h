#pragma once

#include "ChartRenderer.h"
#include "Environment.h"

#include <QCheckBox>
#include "toolkit/DateField.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class TForm1;
class UpDown;

// The cycle window: the calculation switch, the cycle length with its
// spinner, the last period start, and the expected delivery date with its
// own switch. It is modal, created once by the main window and only hidden
// when closed, so every field keeps its value between openings. Closing it
// sets the main window's cycle overlay and query date and redraws the chart.
//
// Controls are public fields and handlers public methods, like the main
// window's. Code that sets a control goes through setChecked, setLengthText
// and setPickerDate, which run a handler exactly when a user's change would:
// a check box's click handler when its state changes, Edit1Change when the
// text changes, and nothing for a date.
class TFormWn : public QDialog {
    Q_OBJECT
public:
    TFormWn(const Environment& env, TForm1& main);

    // ---- Controls ---------------------------------------------------------
    QCheckBox* CheckBox2;             // "进行计算:", the calculation switch
    QCheckBox* CheckBox1;             // "计算 预产期:", the delivery-date switch
    QLabel* Label1;                   // "末次月经开始时间"
    QLabel* Label8;                   // "月经周期:"
    QLineEdit* Edit1;                 // cycle length, 21..60
    UpDown* UpDown1;                  // its spinner, not linked to it
    DateField* DateTimePicker1;       // last period start
    DateField* DateTimePicker2;       // expected delivery date
    QPushButton* Button1;             // "关闭" or "确定"
    QLabel *Label2, *Label4, *Label6; // legend swatches
    QLabel *Label3, *Label5, *Label7; // legend captions

    // ---- Handlers ----------------------------------------------------------
    void CheckBox2Click();
    void CheckBox1Click();
    void Edit1Change();
    void UpDown1Changing(); // an arrow pressed, before the spinner steps
    void UpDown1Click();    // the spinner stepped
    void DateTimePicker1Change();
    void DateTimePicker2Change();
    void Button1Click();
    void FormClose();

    // ---- Reading the state --------------------------------------------------
    engine::Date lastPeriodStart() const;
    // The cycle length: Edit1 read as a number; throws the invalid-integer
    // error for a text that is not one.
    int cycleLength() const;
    // What the chart's cycle band is drawn from, as the fields show it now.
    CycleOverlay overlay() const;

    // ---- Setting controls from code, under the notification rules ----------
    void setChecked(QCheckBox* box, bool checked);
    void setLengthText(const QString& text);
    void setPickerDate(DateField* picker, engine::Date date);
    // Commits what the date fields show, running the change handler of each
    // field whose date the user changed; throws for a text that makes no date.
    void commitDateFields();

protected:
    // Every way of closing (Button1, Escape, the window manager) runs
    // Button1's step, then FormClose. Only an invalid cycle length, the
    // window's own field, keeps it open; an error of the main window is
    // shown once and the window closes.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void connectEvents();
    void setInputsEnabled(bool enabled);
    void showDeliveryDate();
    // Closes after the main window's redraw failed, without a second report.
    void closeAfterMainError();
    // True when the calculation is on and the cycle length is no number: an
    // error the user can mend in this window.
    bool ownLengthInvalid() const;

    Environment env_;
    TForm1& main_;
    bool mainFailed_ = false;
};
