#pragma once

#include "Environment.h"
#include "engine/engine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <string>
#include <vector>

class ChartImage;
class HoldButton;
class QStringListModel;
class RadioGroup;
class UpDown;

// The main window: the inputs of the computation, the dates it really uses,
// the chains that recompute after every input, the chart and the good days.
// Controls are public fields and handlers public methods, so that a test
// drives the window exactly as a user's event would.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(const Environment& env, QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- Controls ---------------------------------------------------------
    QFrame *Panel1, *Panel2, *Panel3, *Panel4, *Panel6, *Panel7, *Panel8, *Panel9;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5;

    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3;
    QDateEdit *DateTimePicker1, *DateTimePicker2, *DateTimePicker3;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit9;
    UpDown *UpDown1, *UpDown2;
    HoldButton *Button2, *Button3;
    ChartImage* Image1;
    RadioGroup* RadioGroup1;
    QTimer *Timer1, *Timer2;

    // Readouts: percentages, swatches, phases, day counts.
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QLabel *Label7, *Label8, *Label9, *Label10, *Label11, *Label12, *Label13;
    QLabel *Label31, *Label32, *Label33, *Label34, *Label35, *Label36, *Label37, *Label38;
    QLabel *Label14, *Label15, *Label16, *Label17, *Label18, *Label19, *Label20;
    QLabel *Label29, *Label30, *Label40, *Label41, *Label42, *Label43;
    QLabel *Label81, *Label82, *Label83, *Label84, *Label85, *Label86, *Label87, *Label88;
    QLabel *Label91, *Label92, *Label93, *Label94, *Label95, *Label96;
    QLabel* Panel8Caption;

    // Hidden dates: chart date, effective birthdays A and B.
    engine::Date DateTimePicker4{};
    engine::Date DateTimePicker5{};
    engine::Date DateTimePicker6{};

    // The repeat timers of "<<" and ">>": the first repeat after a press, then
    // the pace while held.
    static constexpr int kRepeatDelayMs = 300;
    static constexpr int kRepeatIntervalMs = 50;

    // ---- Window state without a control ------------------------------------
    bool cycleOverlay = false; // the cycle-overlay switch
    bool listFreeze = false;   // set while a good-day pick runs
    bool spanHold = false;     // set while the span spinner is held
    int chartWidth = 0;
    int chartHeight = 0;

    // ---- Internal operations -----------------------------------------------
    void Button4Click(); // pair comparison
    void Button1Click(); // redraw: range scan, chart pass, query-date notice
    void Button6Click(); // roster load

    // ---- Handlers ----------------------------------------------------------
    void FormCreate();
    void FormPaint();
    void DateTimePicker1Change();
    void DateTimePicker2Change();
    void DateTimePicker3Change();
    void Edit6Change();
    void Edit7Change();
    void UpDown1MouseDown();
    void UpDown1Click();
    void UpDown1MouseUp();
    void UpDown2Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    void Button2MouseDown();
    void Button2MouseUp();
    void Button3MouseDown();
    void Button3MouseUp();
    void Timer1Timer();
    void Timer2Timer();
    void Image1MouseDown(Qt::MouseButton button, int x);
    void ComboBox1Change();
    void RadioGroup1Click();
    void SpeedButton1Click();
    void SpeedButton5Click();

    // ---- Reading the state --------------------------------------------------
    engine::Date birthdayA() const;
    engine::Date birthdayB() const;
    engine::Date queryDate() const;
    // The good-day list: its entries in their present order, and the index of
    // the entry whose text stands in the list's field (-1 when none does).
    QStringList goodDayEntries() const;
    int goodDayIndex() const;

    // ---- Setting controls from code, under the notification rules ----------
    void setChecked(QCheckBox* box, bool checked);            // runs its handler on a change
    void setSpanText(const QString& text);                    // runs Edit6Change on a change
    void setFloorText(const QString& text);                   // runs Edit7Change on a change
    void setPickerDate(QDateEdit* picker, engine::Date date); // runs nothing
    void selectGoodDay(int index);                            // runs nothing

    // Runs a user event's handler: an error abandons the rest of its chain
    // and is shown in the error box.
    template <typename Handler> void guarded(Handler&& handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // One party's controls, so that mirrored handlers share their code.
    struct Party {
        QCheckBox* partySwitch;
        QCheckBox* toggle;
        QComboBox* person;
        QDateEdit* birthday;
        engine::Date* effective;
        bool isA;
    };
    Party party(bool a);
    void partySwitchClick(const Party& self, const Party& other);
    void displayToggleClick(const Party& self, const Party& other);

    void buildLayout();
    void buildToolBar();
    void buildInputs();
    void buildComparison();
    void buildReadouts();
    void buildChart();
    void buildGoodDays();
    void connectEvents();

    void rangeScan();
    void chartPass();
    void drawCurves(const engine::PartyPhases& phases, const QColor colours[3]);
    void writeReadouts(bool partyA, const engine::PartyPhases& phases, int dayCount);
    void blankReadouts(bool partyA);
    void queryDateNotice();
    void setGoodDays(std::vector<std::string>& entries);
    bool numberBoxValue(const QLineEdit* box, int& value) const;
    engine::Date goodDayDate(int index) const;
    int currentYear() const;
    void queueFormPaint();
    void reportError(const QString& text);
    void stopRepeats();

    Environment env_;
    QStringListModel* goodDayModel_;
    std::vector<std::string> entryBuffer_;
    bool errorBoxOpen_ = false;
    bool paintQueued_ = false;
    bool paintErrorShown_ = false;
    bool exposed_ = false;
    QString lastExportName_;
};

template <typename Handler> void TForm1::guarded(Handler&& handler)
{
    if (errorBoxOpen_) {
        return; // an event arriving while an error box is open is dropped
    }
    paintErrorShown_ = false;
    try {
        handler();
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    }
}
