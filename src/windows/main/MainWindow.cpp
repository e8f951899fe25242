// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindow.h"

#include "Accessibility.h"
#include "GoodDayModel.h"
#include "windows/cycle/CycleWindow.h"
#include "windows/help/HelpWindow.h"
#include "windows/roster/RosterEditor.h"
#include "windows/year/YearWindow.h"

#include "ChartImage.h"
#include "HoldButton.h"
#include "RadioGroup.h"
#include "paint/Palette.h"
#include "widgets/DateConvert.h"
#include "widgets/DateField.h"
#include "widgets/FixedBorder.h"
#include "widgets/InputSource.h"
#include "widgets/SpokenField.h"
#include "widgets/UpDown.h"

#include <QSignalBlocker>
#include <QToolTip>
#include <QWindow>

MainWindow::MainWindow(const Environment& env, QWidget* parent) : QWidget(parent), env_(env)
{
    // The roles of the windows' own classes, before any widget's first
    // event makes Qt cache its accessible interface.
    accessibility::installRoles();
    buildLayout();
    cycleOverlay = false;
    listFreeze = false;
    connectEvents();
    buildChartMenu();
    startUp();
    helpWindow = new HelpWindow(env_, this);
    const auto rosterLoad = [this] { loadRoster(); };
    rosterEditor = new RosterEditor(env_, rosterLoad, this);
    cycleWindow = new CycleWindow(env_, *this);
    buildYearView();
    buildDiaryAccess();
    accessibility::prepareWindows(*this);
    inputSource::watch();
    watchRoster();
}

MainWindow::~MainWindow()
{
    delete yearWindow; // a window of its own, not a child: the main window can come above it
}

void MainWindow::startUp()
{
    chartWidth = chartFrame->width();
    chartHeight = chartFrame->height();
    const engine::Date today = env_.today();
    setPickerDate(birthdayAField, today);
    setPickerDate(birthdayBField, today);
    setPickerDate(queryDateField, today);
    chartDate = today;
    effectiveBirthdayA = birthdayA();
    effectiveBirthdayB = birthdayB();
    chartImage->bitmap().fill(colours::navy);
    chartImage->setVisible(true);
    spanSpinner->setPosition(boxNumber(spanBox));
    setChecked(partyBCheck, false);
    comparePair();
    redraw();
    selectGoodDay(0);
    // A roster that cannot be read is reported and the window still opens.
    guarded([this] { loadRoster(); });
}

void MainWindow::exitButtonClicked()
{
    close();
}

void MainWindow::helpButtonClicked()
{
    env_.dialogs->showModal(*helpWindow);
}

// ---- Birthday handlers ------------------------------------------------------

// A party's birthday after it changed: the query date is not earlier than
// it, an absent other party pairs with it, and the person picker and
// display toggle show the party's plain words again.
void MainWindow::birthdayChange(const Party& self, const Party& other)
{
    const engine::Date birthday = toDate(self.birthdayField->date());
    if (birthday > queryDate()) {
        setPickerDate(queryDateField, birthday);
    }
    *self.effective = birthday;
    if (!other.partyCheck->isChecked()) {
        *other.effective = birthday;
    }
    if (!self.partyCheck->isChecked()) {
        // A party switched off pairs with the other one (a roster load sets
        // its birthday all the same): the numbers stay the other's alone.
        *self.effective = *other.effective;
    }
    chartDate = queryDate();
    comparePair();
    redraw();
    self.personPicker->setEditText(QString::fromUtf8(self.prompt));
    self.displayCheck->setText(QString::fromUtf8(self.caption));
}

void MainWindow::birthdayAFieldChanged()
{
    birthdayChange(party(true), party(false));
}

void MainWindow::birthdayBFieldChanged()
{
    birthdayChange(party(false), party(true));
}

// ---- Reading the state --------------------------------------------------------

engine::Date MainWindow::birthdayA() const
{
    return toDate(birthdayAField->date());
}

engine::Date MainWindow::birthdayB() const
{
    return toDate(birthdayBField->date());
}

engine::Date MainWindow::queryDate() const
{
    return toDate(queryDateField->date());
}

QStringList MainWindow::goodDayEntries() const
{
    return goodDayModel_->entries();
}

int MainWindow::goodDayIndex() const
{
    const int index = goodDayList->currentIndex();
    if (index < 0 || goodDayList->currentText() != goodDayList->itemText(index)) {
        return -1;
    }
    return index;
}

int MainWindow::currentYear() const
{
    return static_cast<int>(std::chrono::year_month_day(env_.today()).year());
}

// ---- Setting controls from code ---------------------------------------------------

void MainWindow::setChecked(QCheckBox* box, bool checked)
{
    if (box->isChecked() == checked) {
        return;
    }
    {
        const QSignalBlocker blocker(box);
        box->setChecked(checked);
    }
    if (box == displayACheck)
        displayACheckClicked();
    else if (box == displayBCheck)
        displayBCheckClicked();
    else if (box == partyACheck)
        partyACheckClicked();
    else if (box == partyBCheck)
        partyBCheckClicked();
    else if (box == displayCombinedCheck)
        displayCombinedCheckClicked();
}

void MainWindow::setSpanText(const QString& text)
{
    if (spanBox->text() == text) {
        return;
    }
    spanBox->setText(text);
    spanBoxChanged();
}

void MainWindow::setFloorText(const QString& text)
{
    if (floorBox->text() == text) {
        return;
    }
    floorBox->setText(text);
    floorBoxChanged();
}

void MainWindow::setPickerDate(DateField* picker, engine::Date date)
{
    picker->setDateQuietly(date);
}

bool MainWindow::commitTyped()
{
    bool dated = false;
    if (birthdayAField->commit()) {
        birthdayAFieldChanged();
        dated = true;
    }
    if (birthdayBField->commit()) {
        birthdayBFieldChanged();
        dated = true;
    }
    if (queryDateField->commit()) {
        queryDateFieldChanged();
        dated = true;
    }
    if (dated) {
        sayChart(); // the chart moved while the keyboard stayed in a date
    }
    if (spanBox->takeTyped()) {
        spanBoxChanged();
        if (!typedNumber(spanBox)) {
            return false;
        }
    }
    if (floorBox->takeTyped()) {
        floorBoxChanged();
        if (!typedNumber(floorBox)) {
            return false;
        }
    }
    return true;
}

void MainWindow::selectGoodDay(int index)
{
    const QSignalBlocker blocker(goodDayList);
    goodDayList->setCurrentIndex(index);
    if (index < 0) {
        goodDayList->setEditText(QString());
    }
    goodDayList->lineEdit()->setCursorPosition(0);
}

// ---- Events -----------------------------------------------------------------------

void MainWindow::connectEvents()
{
    auto onUser = [this](auto* sender, auto signal, void (MainWindow::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    // A date field's change handler runs from the guard's commit, once per
    // committed change; so does a number box's, for a number typed into it,
    // at Return or when the keyboard leaves it.
    for (DateField* field : {birthdayAField, birthdayBField, queryDateField}) {
        connect(field, &DateField::edited, this, [this] { guarded([] {}); });
    }
    for (SpokenField* box : {spanBox, floorBox}) {
        connect(box, &SpokenField::edited, this, [this] { guarded([] {}); });
    }
    // A check box runs its handler once per change of its state, whatever
    // changed it: a click, Space, or an assistive technology's toggle action
    // (which flips the box without a click). Code sets the boxes with their
    // signals blocked (setChecked), so a toggle here is always the user's.
    onUser(displayACheck, &QCheckBox::toggled, &MainWindow::displayACheckClicked);
    onUser(displayBCheck, &QCheckBox::toggled, &MainWindow::displayBCheckClicked);
    onUser(partyACheck, &QCheckBox::toggled, &MainWindow::partyACheckClicked);
    onUser(partyBCheck, &QCheckBox::toggled, &MainWindow::partyBCheckClicked);
    onUser(displayCombinedCheck, &QCheckBox::toggled, &MainWindow::displayCombinedCheckClicked);
    onUser(spanSpinner, &UpDown::pressed, &MainWindow::spanSpinnerPressed);
    // A floor typed and not yet applied is applied before the arrow steps.
    connect(floorSpinner, &UpDown::pressed, this, [this] { guarded([] {}); });
    onUser(spanSpinner, &UpDown::clicked, &MainWindow::spanSpinnerClicked);
    onUser(spanSpinner, &UpDown::released, &MainWindow::spanSpinnerReleased);
    onUser(floorSpinner, &UpDown::clicked, &MainWindow::floorSpinnerClicked);
    onUser(backButton, &HoldButton::mousePressed, &MainWindow::backButtonPressed);
    onUser(backButton, &HoldButton::mouseReleased, &MainWindow::backButtonReleased);
    onUser(forwardButton, &HoldButton::mousePressed, &MainWindow::forwardButtonPressed);
    onUser(forwardButton, &HoldButton::mouseReleased, &MainWindow::forwardButtonReleased);
    onUser(forwardRepeat, &QTimer::timeout, &MainWindow::forwardRepeatTicked);
    onUser(backRepeat, &QTimer::timeout, &MainWindow::backRepeatTicked);
    onUser(goodDayList, &QComboBox::activated, &MainWindow::goodDayListChanged);
    onUser(goodDayList->lineEdit(), &QLineEdit::textEdited, &MainWindow::goodDayListChanged);
    onUser(orderGroup, &RadioGroup::itemClicked, &MainWindow::orderGroupClicked);
    // 退出 leaves whatever the date fields show: it commits nothing.
    connect(exitButton, &QToolButton::clicked, this,
            [this] { guarded([this] { exitButtonClicked(); }, false); });
    onUser(helpButton, &QToolButton::clicked, &MainWindow::helpButtonClicked);
    onUser(saveButton, &QToolButton::clicked, &MainWindow::saveButtonClicked);
    onUser(rosterButton, &QToolButton::clicked, &MainWindow::rosterButtonClicked);
    onUser(rosterAction, &QAction::triggered, &MainWindow::rosterActionTriggered);
    onUser(personAPicker, &QComboBox::activated, &MainWindow::personAPickerChanged);
    onUser(personAPicker->lineEdit(), &QLineEdit::textEdited, &MainWindow::personAPickerChanged);
    onUser(personBPicker, &QComboBox::activated, &MainWindow::personBPickerChanged);
    onUser(personBPicker->lineEdit(), &QLineEdit::textEdited, &MainWindow::personBPickerChanged);
    // The hover readout reads no box and cannot fail, so it needs no guard.
    connect(chartImage, &ChartImage::mouseMoved, this, &MainWindow::chartImageHovered);
    connect(chartImage, &ChartImage::mouseLeft, this, [this] {
        hoverShown_ = false;
        QToolTip::hideText();
    });
    onUser(cycleCheck, &QCheckBox::toggled, &MainWindow::cycleCheckClicked);
    onUser(cycleButton, &QToolButton::clicked, &MainWindow::cycleButtonClicked);
    connect(chartImage, &ChartImage::mousePressed, this, [this](Qt::MouseButton button, int x) {
        guarded([this, button, x] { chartImagePressed(button, x); });
    });
}

void MainWindow::showMessage(const QString& text)
{
    stopRepeats();
    modalBoxOpen_ = true;
    env_.dialogs->message(text);
    modalBoxOpen_ = false;
}

void MainWindow::reportError(const QString& text)
{
    stopRepeats();
    modalBoxOpen_ = true;
    env_.dialogs->error(text);
    modalBoxOpen_ = false;
}

void MainWindow::stopRepeats()
{
    stopRepeat(forwardRepeat);
    stopRepeat(backRepeat);
}

void MainWindow::stopRepeat(QTimer* timer)
{
    timer->stop();
    timer->setInterval(kRepeatDelayMs);
    // The button no longer repeats, so it no longer shows pressed either.
    (timer == forwardRepeat ? forwardButton : backButton)->setDown(false);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setFixedBorder(this, TitleBarButtons::MinimiseAndClose);
    if (QWindow* window = windowHandle()) {
        window->removeEventFilter(this);
        window->installEventFilter(this);
    }
    queueRedrawOnExpose();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        const bool nowExposed = windowHandle()->isExposed();
        if (nowExposed && !exposed_) {
            queueRedrawOnExpose();
        }
        exposed_ = nowExposed;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::queueRedrawOnExpose()
{
    if (paintQueued_) {
        return;
    }
    paintQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            paintQueued_ = false;
            if (modalBoxOpen_) {
                return;
            }
            try {
                redrawOnExpose();
            } catch (const std::exception& e) {
                // A repaint reports a failure once; it never brings the
                // error box up again by itself.
                if (!paintErrorShown_) {
                    paintErrorShown_ = true;
                    reportError(errorText(e));
                }
            }
        },
        Qt::QueuedConnection);
}
