// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pictures/ChartPicture.h"
#include "windows/common/Environment.h"

#include "widgets/DateField.h"
#include "widgets/SpokenField.h"
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

class MainWindow;
class UpDown;

// The cycle window: the calculation switch, the cycle length with its
// spinner, the last period start, and the expected delivery date with its
// own switch. It is modal, created once by the main window and only hidden
// when closed, so every field keeps its value between openings. Closing it
// sets the main window's cycle overlay and query date and redraws the chart.
//
// With the cycle diary (CycleWindowDiary.cpp): a button opens the diary window,
// and once the diary holds a complete cycle, ticking the calculation switch
// takes the latest recorded start and the learned length, which a note
// beside the fields names.
//
// Controls are public fields and handlers public methods, like the main
// window's. Code that sets a control goes through setChecked, setLengthText
// and setPickerDate, which run a handler exactly when a user's change would:
// a check box's click handler when its state changes, lengthBoxChanged when the
// text changes, and nothing for a date.
class CycleWindow : public QDialog {
    Q_OBJECT
public:
    CycleWindow(const Environment& env, MainWindow& main);

    // ---- Controls ---------------------------------------------------------
    QCheckBox* calculateCheck;  // "进行计算:", the calculation switch
    QCheckBox* deliveryCheck;   // "计算 预产期:", the delivery-date switch
    QLabel* lastPeriodCaption;  // "末次月经开始时间"
    QLabel* lengthCaption;      // "月经周期:"
    SpokenField* lengthBox;     // cycle length, 21..60
    UpDown* lengthSpinner;      // its spinner, not linked to it
    DateField* lastPeriodField; // last period start
    DateField* deliveryField;   // expected delivery date
    QPushButton* closeButton;   // "关闭" or "确定"
    QLabel *menstruationSwatch, *safeSwatch, *fertileSwatch;    // legend swatches
    QLabel *menstruationCaption, *safeCaption, *fertileCaption; // legend captions
    QLabel* learnedNote;      // "按记录：29 天" while the fields come from the diary
    QPushButton* diaryButton; // "周期记录…"

    // ---- Handlers ----------------------------------------------------------
    void calculateCheckClicked();
    void deliveryCheckClicked();
    void lengthBoxChanged();
    void lengthSpinnerPressed(); // an arrow pressed, before the spinner steps
    void lengthSpinnerClicked(); // the spinner stepped
    void lastPeriodFieldChanged();
    void deliveryFieldChanged();
    void closeButtonClicked();
    void applyOnClose();
    void diaryButtonClicked(); // opens the diary window over this one

    // The diary changed: fields it filled that the user left as they were
    // take its new values, and the note says what it gives now. True when
    // a field changed.
    bool followDiary();

    // ---- Reading the state --------------------------------------------------
    engine::Date lastPeriodStart() const;
    // The cycle length: lengthBox read as a number; throws the invalid-integer
    // error for a text that is not one.
    int cycleLength() const;
    // What the chart's cycle band is drawn from, as the fields show it now.
    CycleOverlay overlay() const;

    // ---- Setting controls from code, under the notification rules ----------
    void setChecked(QCheckBox* box, bool checked);
    void setLengthText(const QString& text);
    void setPickerDate(DateField* picker, engine::Date date);
    // Commits what the user typed and has not applied yet: the change
    // handler of each date field whose date the user changed, and lengthBoxChanged
    // for a typed cycle length. Throws for a text that makes no date or no
    // number.
    void commitTyped();

protected:
    // Every way of closing (closeButton, Escape, the window manager) runs
    // closeButton's step, then applyOnClose. Only an invalid cycle length, the
    // window's own field, keeps it open; an error of the main window is
    // shown once and the window closes.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void buildDiaryControls();
    void connectEvents();
    void setInputsEnabled(bool enabled);
    void showDeliveryDate();
    // Closes after the main window's redraw failed, without a second report.
    void closeAfterMainError();
    // True when the calculation is on and the cycle length is no number: an
    // error the user can mend in this window.
    bool ownLengthInvalid() const;

    // What the diary gives the fields: its latest start and its learned
    // length, bounded to the field's 21..60.
    struct DiaryValues {
        engine::Date start;
        int learned;
        int length;
        friend bool operator==(const DiaryValues&, const DiaryValues&) = default;
    };
    // None while the diary holds no complete cycle, or cannot be read (then
    // the note says so).
    std::optional<DiaryValues> diaryValues();
    void showLearnedNote(const std::optional<DiaryValues>& values);
    // Calculation switch ticked: the diary's values into the fields, when it
    // has them; false otherwise.
    bool takeDiaryValues();
    // Calculation switch unticked: the fields no longer follow the diary.
    void forgetDiaryValues();

    Environment env_;
    MainWindow& main_;
    bool mainFailed_ = false;
    std::optional<DiaryValues> applied_; // what the diary last put in the fields
    bool diaryUnreadable_ = false;
    QWidget* calendarPopup_ = nullptr; // the last period's drop-down calendar, once made
};
