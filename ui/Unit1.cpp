// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit1.h"

#include "Accessibility.h"
#include "GoodDayModel.h"
#include "Unit2p.h"
#include "Unit3.h"
#include "UnitWn.h"
#include "YearWindow.h"

#include "toolkit/ChartImage.h"
#include "toolkit/DateConvert.h"
#include "toolkit/DateField.h"
#include "toolkit/FixedBorder.h"
#include "toolkit/HoldButton.h"
#include "toolkit/InputSource.h"
#include "toolkit/Palette.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/SpokenField.h"
#include "toolkit/UpDown.h"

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
    FormCreate();
    Form4 = new HelpWindow(env_, this);
    const auto rosterLoad = [this] { Button6Click(); };
    Form3 = new RosterEditor(env_, rosterLoad, this);
    FormWn = new CycleWindow(env_, *this);
    buildYearView();
    buildDiaryAccess();
    accessibility::prepareWindows(*this);
    inputSource::watch();
    watchRoster();
}

MainWindow::~MainWindow()
{
    delete FormYear; // a window of its own, not a child: the main window can come above it
}

void MainWindow::FormCreate()
{
    chartWidth = Panel6->width();
    chartHeight = Panel6->height();
    const engine::Date today = env_.today();
    setPickerDate(DateTimePicker1, today);
    setPickerDate(DateTimePicker2, today);
    setPickerDate(DateTimePicker3, today);
    DateTimePicker4 = today;
    DateTimePicker5 = birthdayA();
    DateTimePicker6 = birthdayB();
    Image1->bitmap().fill(colours::navy);
    Image1->setVisible(true);
    UpDown1->setPosition(boxNumber(Edit6));
    setChecked(CheckBox4, false);
    Button4Click();
    Button1Click();
    selectGoodDay(0);
    // A roster that cannot be read is reported and the window still opens.
    guarded([this] { Button6Click(); });
}

void MainWindow::SpeedButton1Click()
{
    close();
}

void MainWindow::SpeedButton2Click()
{
    env_.dialogs->showModal(*Form4);
}

// ---- Birthday handlers ------------------------------------------------------

// A party's birthday after it changed: the query date is not earlier than
// it, an absent other party pairs with it, and the person picker and
// display toggle show the party's plain words again.
void MainWindow::birthdayChange(const Party& self, const Party& other)
{
    const engine::Date birthday = toDate(self.birthday->date());
    if (birthday > queryDate()) {
        setPickerDate(DateTimePicker3, birthday);
    }
    *self.effective = birthday;
    if (!other.partySwitch->isChecked()) {
        *other.effective = birthday;
    }
    if (!self.partySwitch->isChecked()) {
        // A party switched off pairs with the other one (a roster load sets
        // its birthday all the same): the numbers stay the other's alone.
        *self.effective = *other.effective;
    }
    DateTimePicker4 = queryDate();
    Button4Click();
    Button1Click();
    self.person->setEditText(QString::fromUtf8(self.prompt));
    self.toggle->setText(QString::fromUtf8(self.caption));
}

void MainWindow::DateTimePicker1Change()
{
    birthdayChange(party(true), party(false));
}

void MainWindow::DateTimePicker2Change()
{
    birthdayChange(party(false), party(true));
}

// ---- Reading the state --------------------------------------------------------

engine::Date MainWindow::birthdayA() const
{
    return toDate(DateTimePicker1->date());
}

engine::Date MainWindow::birthdayB() const
{
    return toDate(DateTimePicker2->date());
}

engine::Date MainWindow::queryDate() const
{
    return toDate(DateTimePicker3->date());
}

QStringList MainWindow::goodDayEntries() const
{
    return goodDayModel_->entries();
}

int MainWindow::goodDayIndex() const
{
    const int index = ComboBox1->currentIndex();
    if (index < 0 || ComboBox1->currentText() != ComboBox1->itemText(index)) {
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
    if (box == CheckBox1)
        CheckBox1Click();
    else if (box == CheckBox2)
        CheckBox2Click();
    else if (box == CheckBox3)
        CheckBox3Click();
    else if (box == CheckBox4)
        CheckBox4Click();
    else if (box == CheckBox5)
        CheckBox5Click();
}

void MainWindow::setSpanText(const QString& text)
{
    if (Edit6->text() == text) {
        return;
    }
    Edit6->setText(text);
    Edit6Change();
}

void MainWindow::setFloorText(const QString& text)
{
    if (Edit7->text() == text) {
        return;
    }
    Edit7->setText(text);
    Edit7Change();
}

void MainWindow::setPickerDate(DateField* picker, engine::Date date)
{
    picker->setDateQuietly(date);
}

bool MainWindow::commitTyped()
{
    bool dated = false;
    if (DateTimePicker1->commit()) {
        DateTimePicker1Change();
        dated = true;
    }
    if (DateTimePicker2->commit()) {
        DateTimePicker2Change();
        dated = true;
    }
    if (DateTimePicker3->commit()) {
        DateTimePicker3Change();
        dated = true;
    }
    if (dated) {
        sayChart(); // the chart moved while the keyboard stayed in a date
    }
    if (Edit6->takeTyped()) {
        Edit6Change();
        if (!typedNumber(Edit6)) {
            return false;
        }
    }
    if (Edit7->takeTyped()) {
        Edit7Change();
        if (!typedNumber(Edit7)) {
            return false;
        }
    }
    return true;
}

void MainWindow::selectGoodDay(int index)
{
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->setCurrentIndex(index);
    if (index < 0) {
        ComboBox1->setEditText(QString());
    }
    ComboBox1->lineEdit()->setCursorPosition(0);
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
    for (DateField* field : {DateTimePicker1, DateTimePicker2, DateTimePicker3}) {
        connect(field, &DateField::edited, this, [this] { guarded([] {}); });
    }
    for (SpokenField* box : {Edit6, Edit7}) {
        connect(box, &SpokenField::edited, this, [this] { guarded([] {}); });
    }
    // A check box runs its handler once per change of its state, whatever
    // changed it: a click, Space, or an assistive technology's toggle action
    // (which flips the box without a click). Code sets the boxes with their
    // signals blocked (setChecked), so a toggle here is always the user's.
    onUser(CheckBox1, &QCheckBox::toggled, &MainWindow::CheckBox1Click);
    onUser(CheckBox2, &QCheckBox::toggled, &MainWindow::CheckBox2Click);
    onUser(CheckBox3, &QCheckBox::toggled, &MainWindow::CheckBox3Click);
    onUser(CheckBox4, &QCheckBox::toggled, &MainWindow::CheckBox4Click);
    onUser(CheckBox5, &QCheckBox::toggled, &MainWindow::CheckBox5Click);
    onUser(UpDown1, &UpDown::pressed, &MainWindow::UpDown1MouseDown);
    // A floor typed and not yet applied is applied before the arrow steps.
    connect(UpDown2, &UpDown::pressed, this, [this] { guarded([] {}); });
    onUser(UpDown1, &UpDown::clicked, &MainWindow::UpDown1Click);
    onUser(UpDown1, &UpDown::released, &MainWindow::UpDown1MouseUp);
    onUser(UpDown2, &UpDown::clicked, &MainWindow::UpDown2Click);
    onUser(Button2, &HoldButton::mousePressed, &MainWindow::Button2MouseDown);
    onUser(Button2, &HoldButton::mouseReleased, &MainWindow::Button2MouseUp);
    onUser(Button3, &HoldButton::mousePressed, &MainWindow::Button3MouseDown);
    onUser(Button3, &HoldButton::mouseReleased, &MainWindow::Button3MouseUp);
    onUser(Timer1, &QTimer::timeout, &MainWindow::Timer1Timer);
    onUser(Timer2, &QTimer::timeout, &MainWindow::Timer2Timer);
    onUser(ComboBox1, &QComboBox::activated, &MainWindow::ComboBox1Change);
    onUser(ComboBox1->lineEdit(), &QLineEdit::textEdited, &MainWindow::ComboBox1Change);
    onUser(RadioGroup1, &RadioGroup::itemClicked, &MainWindow::RadioGroup1Click);
    // 退出 leaves whatever the date fields show: it commits nothing.
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { guarded([this] { SpeedButton1Click(); }, false); });
    onUser(SpeedButton2, &QToolButton::clicked, &MainWindow::SpeedButton2Click);
    onUser(SpeedButton5, &QToolButton::clicked, &MainWindow::SpeedButton5Click);
    onUser(SpeedButton3, &QToolButton::clicked, &MainWindow::SpeedButton3Click);
    onUser(N1, &QAction::triggered, &MainWindow::N1Click);
    onUser(ComboBox2, &QComboBox::activated, &MainWindow::ComboBox2Change);
    onUser(ComboBox2->lineEdit(), &QLineEdit::textEdited, &MainWindow::ComboBox2Change);
    onUser(ComboBox3, &QComboBox::activated, &MainWindow::ComboBox3Change);
    onUser(ComboBox3->lineEdit(), &QLineEdit::textEdited, &MainWindow::ComboBox3Change);
    // The hover readout reads no box and cannot fail, so it needs no guard.
    connect(Image1, &ChartImage::mouseMoved, this, &MainWindow::Image1MouseMove);
    connect(Image1, &ChartImage::mouseLeft, this, [this] {
        hoverShown_ = false;
        QToolTip::hideText();
    });
    onUser(CheckBox6, &QCheckBox::toggled, &MainWindow::CheckBox6Click);
    onUser(SpeedButton4, &QToolButton::clicked, &MainWindow::SpeedButton4Click);
    connect(Image1, &ChartImage::mousePressed, this, [this](Qt::MouseButton button, int x) {
        guarded([this, button, x] { Image1MouseDown(button, x); });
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
    stopRepeat(Timer1);
    stopRepeat(Timer2);
}

void MainWindow::stopRepeat(QTimer* timer)
{
    timer->stop();
    timer->setInterval(kRepeatDelayMs);
    // The button no longer repeats, so it no longer shows pressed either.
    (timer == Timer1 ? Button3 : Button2)->setDown(false);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setFixedBorder(this, TitleBarButtons::MinimiseAndClose);
    if (QWindow* window = windowHandle()) {
        window->removeEventFilter(this);
        window->installEventFilter(this);
    }
    queueFormPaint();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        const bool nowExposed = windowHandle()->isExposed();
        if (nowExposed && !exposed_) {
            queueFormPaint();
        }
        exposed_ = nowExposed;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::queueFormPaint()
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
                FormPaint();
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
