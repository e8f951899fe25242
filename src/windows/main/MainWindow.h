// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the main window recomputes (where to look):
//
//   comparePair      pair comparison (MainWindowRedraw.cpp): birthday gap, offsets
//                    and full score into gapBox .. fullScoreBox, then the
//                    default floor into floorBox, whose handler floorBoxChanged
//                    runs its own redraw.
//   redraw           three steps (MainWindowRedraw.cpp):
//     rangeScan        reads spanBox, floorBox, the chart date and the
//                      effective birthdays; writes scoreBox and
//                      combinedPercentLabel, and rebuilds goodDayList when the
//                      chart date is the query date and listFreeze is off.
//     chartPass        draws chartImage through renderChart (ChartPicture.cpp),
//                      with the cycle band read from cycleWindow while
//                      cycleOverlay is on; writes the shown parties' readouts,
//                      chartDateLabel and chartScoreLabel, and enables "<<" and
//                      ">>".
//     queryDateNotice  shows queryExceptionLabel when the floor is above the
//                      selected entry's score.
//   loadRoster       roster load (MainWindowRoster.cpp): fills rosterLines and the
//                    person pickers, and applies the first person through
//                    birthdayAFieldChanged. The roster editor runs it after
//                    saving.
//
// Who runs them: the birthday handlers and party switches run comparePair
// then redraw (MainWindow.cpp, MainWindowInputs.cpp); the query date, span,
// floor and list order reset the chart date and run redraw; navigation,
// chart clicks, good-day picks, display toggles and repaints run redraw
// alone (MainWindowNavigation.cpp, MainWindowGoodDays.cpp); the cycle window's closing
// moves the query date and redraws (MainWindowCycle.cpp, CycleWindow.cpp). The hover
// readout (MainWindowReadout.cpp) computes its own day and draws nothing. Code that sets a control
// goes through setChecked, setSpanText, setFloorText, setPickerDate and
// selectGoodDay, which run a handler exactly when a user's change would. A
// date or a number the user typed runs its handler when it is committed
// (Enter, leaving the box, or commitTyped before any other user handler).

#include "diary/DiaryFile.h"
#include "engine/engine.h"
#include "widgets/DateField.h"
#include "widgets/SpokenField.h"
#include "windows/common/Environment.h"
#include "windows/common/ErrorText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ChartImage;
class GoodDayModel;
class HoldButton;
class QImage;
class QStringListModel;
class RadioGroup;
class HelpWindow;
class UpDown;

// The main window: the inputs of the computation, the dates it really uses,
// the chains that recompute after every input, the chart and the good days.
// Controls are public fields and handlers public methods, so that a test
// drives the window exactly as a user's event would.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(const Environment& env, QWidget* parent = nullptr);
    ~MainWindow() override;

    // ---- The windows it opens, created once after it and only hidden ------
    HelpWindow* helpWindow = nullptr; // the help window

    // ---- Controls ---------------------------------------------------------
    QFrame *toolBar, *inputPanel, *comparisonPanel, *bodyPanel, *chartFrame, *readoutPanel,
        *statusPanel, *goodDayPanel;
    QToolButton *exitButton, *helpButton, *rosterButton, *cycleButton, *saveButton;

    QCheckBox *displayACheck, *displayBCheck, *partyACheck, *partyBCheck, *displayCombinedCheck,
        *cycleCheck;
    QComboBox *goodDayList, *personAPicker, *personBPicker;
    DateField *birthdayAField, *birthdayBField, *queryDateField;
    QLineEdit *gapBox, *intellectualOffsetBox, *physicalOffsetBox, *emotionalOffsetBox,
        *fullScoreBox, *scoreBox;
    SpokenField *spanBox, *floorBox; // span and floor: number boxes with spinners
    UpDown *spanSpinner, *floorSpinner;
    HoldButton *backButton, *forwardButton;
    ChartImage* chartImage;
    RadioGroup* orderGroup;
    QTimer *forwardRepeat, *backRepeat;

    // Readouts: percentages, swatches, phases, day counts.
    QLabel *intellectualPercentA, *physicalPercentA, *emotionalPercentA, *intellectualPercentB,
        *physicalPercentB, *emotionalPercentB;
    QLabel *intellectualSwatchA, *physicalSwatchA, *emotionalSwatchA, *intellectualSwatchB,
        *physicalSwatchB, *emotionalSwatchB, *combinedSwatch;
    QLabel *intellectualPhaseA, *physicalPhaseA, *emotionalPhaseA, *intellectualPhaseB,
        *physicalPhaseB, *emotionalPhaseB, *daysLivedA, *daysLivedB;
    QLabel *queryExceptionLabel, *combinedCaption, *queryDateCaption, *spanCaption, *floorCaption,
        *daysUnitA, *daysUnitB;
    QLabel *chartDateLabel, *goodDayCaption, *combinedPercentLabel, *scoreCaption, *scoreUnit,
        *chartScoreLabel;
    QLabel *daysCaptionA, *intellectualCaptionA, *physicalCaptionA, *emotionalCaptionA,
        *daysCaptionB, *intellectualCaptionB, *physicalCaptionB, *emotionalCaptionB;
    QLabel *gapCaption, *intellectualOffsetCaption, *physicalOffsetCaption, *emotionalOffsetCaption,
        *fullScoreCaption, *fullScoreUnit;
    QLabel* statusCaption;

    // Hidden dates: chart date, effective birthdays A and B.
    engine::Date chartDate{};
    engine::Date effectiveBirthdayA{};
    engine::Date effectiveBirthdayB{};

    // The repeat timers of "<<" and ">>": the first repeat after a press, then
    // the pace while held.
    static constexpr int kRepeatDelayMs = 300;
    static constexpr int kRepeatIntervalMs = 50;

    // A party's readouts in the readout panel: the phase number and percent
    // of each rhythm (intellectual, physical, emotional) and the days lived.
    struct ReadoutGroup {
        QLabel* phases[3];
        QLabel* percents[3];
        QLabel* days;
        void show(const engine::PartyPhases& values, int dayCount) const;
        void clear() const;
    };
    ReadoutGroup readoutsA{};
    ReadoutGroup readoutsB{};

    // ---- Window state without a control ------------------------------------
    bool cycleOverlay = false; // the cycle-overlay switch
    bool listFreeze = false;   // set while a good-day pick runs
    bool spanHold = false;     // set while the span spinner is held
    int chartWidth = 0;
    int chartHeight = 0;

    // ---- Internal operations -----------------------------------------------
    void comparePair(); // pair comparison
    void redraw();      // redraw: range scan, chart pass, query-date notice
    void loadRoster();  // roster load

    // ---- Handlers ----------------------------------------------------------
    void startUp();
    void redrawOnExpose();
    void birthdayAFieldChanged();
    void birthdayBFieldChanged();
    void queryDateFieldChanged();
    void spanBoxChanged();
    void floorBoxChanged();
    void spanSpinnerPressed();
    void spanSpinnerClicked();
    void spanSpinnerReleased();
    void floorSpinnerClicked();
    void displayACheckClicked();
    void displayBCheckClicked();
    void partyACheckClicked();
    void partyBCheckClicked();
    void displayCombinedCheckClicked();
    void backButtonPressed();
    void backButtonReleased();
    void forwardButtonPressed();
    void forwardButtonReleased();
    void forwardRepeatTicked();
    void backRepeatTicked();
    void chartImagePressed(Qt::MouseButton button, int x);
    // The readout under the mouse: moving over the chart shows, for the day
    // of the column under the cursor, its date, weekday and lunar date, the
    // couple's score and combined percent and each shown party's rhythms.
    // It draws nothing: the chart is not redrawn.
    void chartImageHovered(int x, int y);
    QString chartHoverText(int x) const;
    // The same readout for any day; the cycle phase of the chart's band
    // only `withCycle`.
    QString dayHoverText(engine::Date day, bool withCycle = true) const;
    // The readout as a screen reader reads the chart's centred day, a line
    // at a time: first, at most a few words, the date (with its year when it
    // is not this year's), weekday and score ("3月22日 星期一 71分"); then
    // the lunar date, the combined rhythm, each shown party's rhythms with
    // its days lived and its day in each rhythm, and the cycle phase.
    QStringList spokenDayLines(engine::Date day) const;
    // ---- What a screen reader hears of a result (MainWindowSpeech.cpp) ----
    // The chart's day in the chart's first words, and the notice when it
    // shows: "图表 3月22日 星期一 42分，查询日例外！".
    QString chartSummary() const;
    // Has a screen reader speak the summary, the keyboard staying where it is.
    void sayChart();
    // Has a screen reader speak `text`, the keyboard staying where it is.
    void say(const QString& text);
    void goodDayListChanged();
    // The good-day pick's steps for a day, from the list or the year window.
    void pickDay(std::optional<engine::Date> day);
    void orderGroupClicked();
    void exitButtonClicked();
    void helpButtonClicked();
    // ---- Roster ----
    // The roster editor, created once after the help window and only hidden.
    class RosterEditor* rosterEditor = nullptr;
    // The roster lines as the file holds them, raw bytes in file order; the
    // hidden list the person pickers stand for, entry i for line i.
    QList<QByteArray> rosterLines;
    QAction* rosterAction = nullptr; // the person pickers' menu entry "人员管理"
    void personAPickerChanged();
    void personBPickerChanged();
    void rosterButtonClicked();
    void rosterActionTriggered();
    // The person pickers follow the roster file when another window of the
    // program saves it: their entries are read again, no birthday changes.
    void watchRoster();
    void rewatchRoster(); // watches the roster and its folder where they exist
    void refreshPersonPickers();
    void personPick(QComboBox* picker, DateField* birthday, QCheckBox* toggle,
                    void (MainWindow::*birthdayHandler)());
    void saveButtonClicked();
    // ---- Cycle ----
    // The cycle window, created once after the help window and only hidden;
    // the cycle-overlay switch is cycleOverlay above.
    class CycleWindow* cycleWindow = nullptr;
    void cycleCheckClicked();  // the overlay check box " 月经周期"
    void cycleButtonClicked(); // the tool button "月经周期"
    // Ticks or unticks cycleCheck from code; runs cycleCheckClicked on a change.
    void setCycleCheck(bool checked);
    // ---- Export ----
    // Beside the text export (saveButtonClicked, which picks the kind): the
    // good days as a calendar, and the chart's right-button menu with its
    // picture, print and PDF (MainWindowExport.cpp).
    class QMenu* chartMenu = nullptr; // "保存图片…", "打印…", "导出PDF…"
    // Writes the listed good days (and, with the cycle overlay on, the
    // fertile days of the scanned span and the cycle diary's predicted
    // periods and fertile windows) as a calendar file.
    void exportCalendar(const QString& path);
    void saveChartPicture();       // the chart area as PNG, pixel for pixel
    QImage chartAreaImage() const; // the bitmap with its two captions, as shown
    // The list's query-date entry when its score is below the floor (the
    // notice 查询日例外！): not a good day in the calendar and the PDF; -1 when none.
    int queryDateExceptionIndex() const;
    void printChart(); // the chart page on a printer
    void exportPdf();  // the chart page as a PDF file
    // What the chart page shows, as the window shows it now.
    struct ChartPage chartPage() const;
    // The couple as the exports name it: "甲方: 名  生日: 日期    乙方生日: 日期".
    QString coupleText() const;
    void buildChartMenu();
    // The save dialog proposes the file name last saved to (at first the
    // given default) and remembers the one the user picks; an existing file
    // is replaced only when the user says so (SavePath.h).
    QString askSavePath(QString& lastName, const QString& filter, QString* picked = nullptr);
    // Runs an export's write: a file that cannot be written is reported in
    // Chinese with the reason ("无法写入文件 <path>：没有写入权限").
    static void writeExport(const std::function<void()>& write);
    QString lastExportFilter_; // the file type last picked for the good days
    QString lastExportName_ = QStringLiteral("好日子.txt");
    QString lastPictureName_ = QStringLiteral("节拍星.png");
    QString lastPdfName_ = QStringLiteral("节拍星.pdf");

    // ---- Year ----
    // The year at a glance (MainWindowYear.cpp), created once and only hidden; not
    // modal. Ctrl+Y, the chart's menu and the good-day list's menu open it.
    class YearWindow* yearWindow = nullptr;
    void buildYearView();
    void openYearWindow();
    void refreshYearWindow(); // after every redraw: the year follows the state
    // A day picked in the year becomes the chart date as a good-day pick does.
    void yearDayPick(engine::Date day);
    struct YearState yearState() const;

    // ---- Cycle diary ----
    // The diary window 周期记录 (MainWindowDiary.cpp), made at its first opening
    // and then only hidden. Ctrl+J, the chart's menu and the cycle window's
    // button open it, modal over the window it is opened from.
    class DiaryWindow* diaryWindow = nullptr;
    void buildDiaryAccess();
    void openDiaryWindow(QWidget& from);
    // After every change saved in the diary window: the cycle window's
    // values that came from the diary follow it (the chart is drawn again
    // when they change while that window is closed) and the year's strip.
    void diaryChanged();
    // The diary's recorded starts as its file holds them now, for the
    // year's cycle strip, the calendar's predictions and the cycle window's
    // learned values; read again only when the file changed. None without a
    // file; throws the file's read error.
    std::vector<engine::Date> diaryStarts() const;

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
    void setSpanText(const QString& text);                    // runs spanBoxChanged on a change
    void setFloorText(const QString& text);                   // runs floorBoxChanged on a change
    void setPickerDate(DateField* picker, engine::Date date); // runs nothing
    void selectGoodDay(int index);                            // runs nothing

    // Commits what the user typed and has not applied yet: the change
    // handler of each date field whose date the user changed, then of the
    // span and floor boxes when a number was typed into them. Throws for a
    // text that makes no date. False when a typed number was refused (the
    // box said 非法输入！): the user's action goes no further.
    bool commitTyped();

    // Runs a user event's handler, what was typed committed first unless
    // `commitFirst` is false (a way out needs no dates): an error abandons
    // the rest of its chain and is shown in the error box.
    template <typename Handler> void guarded(Handler&& handler, bool commitFirst = true);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // One party's controls, so that mirrored handlers share their code.
    struct Party {
        QCheckBox* partyCheck;
        QCheckBox* displayCheck;
        QComboBox* personPicker;
        DateField* birthdayField;
        engine::Date* effective;
        const ReadoutGroup* readouts;
        const char* prompt;  // the person picker's text after a hand-set birthday
        const char* caption; // the display toggle's plain caption
    };
    Party party(bool a);
    void birthdayChange(const Party& self, const Party& other);
    void partyCheckClicked(const Party& self, const Party& other);
    void displayCheckClicked(const Party& self, const Party& other);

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
    void navigationState();
    // A rhythm's percent readout (rhythm 0, 1, 2: intellectual, physical,
    // emotional) for a phase, as the readout panel shows it.
    static QString rhythmPercentText(int phase, int rhythm);
    engine::DayReading readingOf(engine::Date day) const;
    // A day's readout after its score: each shown party's rhythms (and,
    // `withDays`, the days lived and the day in each rhythm, as the readout
    // panel shows them), the cycle phase of the chart's band (only
    // `withCycle`).
    QStringList rhythmLines(engine::Date day, const engine::DayReading& reading,
                            bool withCycle = true, bool withDays = false) const;
    void queryDateNotice();
    // Shows entries in the list, first putting them in the list's order;
    // `entries` is left with the old ones (storage for the next scan).
    void setGoodDays(std::vector<std::string>& entries);
    // The number in a box: boxNumber throws the invalid-integer error for a
    // text that is not one; typedNumber answers nothing for such a text and
    // for "-1", the boxes' own mark for "not a number".
    int boxNumber(const QLineEdit* box) const;
    std::optional<int> typedNumber(const QLineEdit* box) const;
    engine::Date goodDayDate(int index) const;
    int currentYear() const;
    void queueRedrawOnExpose();
    // Modal boxes: each ends a held "<<" or ">>" first, since the mouse
    // release may never reach the button once a box has the mouse.
    void showMessage(const QString& text);
    void reportError(const QString& text);
    void stopRepeats();
    void stopRepeat(QTimer* timer); // stops a repeat and resets its first delay

    Environment env_;
    // A reader's copy of the diary file, kept between redraws.
    mutable diary::DiaryDocument diaryFile_{env_.diaryPath};
    class QFileSystemWatcher* rosterWatcher_ = nullptr;
    GoodDayModel* goodDayModel_;
    std::vector<std::string> entryBuffer_;
    bool modalBoxOpen_ = false;
    bool paintQueued_ = false;
    bool paintErrorShown_ = false;
    bool exposed_ = false;
    int hoverDay_ = 0;        // the day offset the hover readout shows
    bool hoverShown_ = false; // whether it shows one
};

template <typename Handler> void MainWindow::guarded(Handler&& handler, bool commitFirst)
{
    if (modalBoxOpen_) {
        return; // an event arriving while a modal box is open is dropped
    }
    paintErrorShown_ = false;
    try {
        if (commitFirst && !commitTyped()) {
            return;
        }
        handler();
    } catch (const std::exception& e) {
        reportError(errorText(e));
    }
}
