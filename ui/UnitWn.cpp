// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle window.
#include "UnitWn.h"

#include "Unit1.h"
#include "engine/engine.h"
#include "toolkit/DateConvert.h"
#include "toolkit/FixedBorder.h"
#include "toolkit/Fonts.h"
#include "toolkit/Palette.h"
#include "toolkit/SpokenField.h"
#include "toolkit/UpDown.h"
#include "toolkit/Widgets.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QScreen>
#include <QSignalBlocker>

namespace {

constexpr int kClientWidth = 274;
// The layout's 136, and a row below the legend for the diary's button.
constexpr int kClientHeight = 158;
constexpr int kFieldFontPixels = 14;

// The date both pickers show before first use.
const engine::Date kDesignDate = engine::makeDate(2002, 5, 9);

DateField* datePicker(QWidget* parent, int x, int y, bool calendar)
{
    auto* picker = new DateField(parent);
    picker->setGeometry(x, y, 106, 22);
    picker->setCalendarPopup(calendar);
    picker->setFont(songti(kFieldFontPixels));
    picker->setDateQuietly(kDesignDate);
    return picker;
}

QLabel* legendSwatch(QWidget* parent, int x, int y, const QColor& colour)
{
    auto* swatch = new QLabel(parent);
    swatch->setGeometry(x, y, 25, 7);
    widgets::setBackground(swatch, colour);
    return swatch;
}

} // namespace

CycleWindow::CycleWindow(const Environment& env, MainWindow& main)
    : QDialog(&main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), env_(env),
      main_(main)
{
    buildLayout();
    connectEvents();
}

void CycleWindow::buildLayout()
{
    setWindowTitle(QStringLiteral("女性月经周期计算:"));
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    setSizeGripEnabled(false);
    setFont(songti(12));

    CheckBox2 = new QCheckBox(QStringLiteral("进行计算:"), this);
    CheckBox2->setGeometry(15, 12, 79, 16);
    CheckBox2->setCursor(Qt::PointingHandCursor);
    widgets::setTextColour(CheckBox2, colours::navy);
    // Navy is fixed, so is the face it stands on and the box its tick is
    // drawn in: legible on a dark desktop.
    widgets::setBackground(CheckBox2, colours::btnFace);
    {
        QPalette palette = CheckBox2->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Button, colours::btnFace); // what a button fills with
        CheckBox2->setPalette(palette);
    }

    Label1 = widgets::label(this, QStringLiteral("末次月经开始时间"), 111, 12, QColor());
    Label8 = widgets::label(this, QStringLiteral("月经周期:"), 13, 42, QColor());

    Edit1 = new SpokenField(QString::number(engine::kCycleLengthDefault), this);
    Edit1->setGeometry(66, 37, 39, 22);
    Edit1->setFont(songti(kFieldFontPixels));
    // The spinner covers the field's right end; the text stays left of it.
    Edit1->setTextMargins(0, 0, 18, 0);
    widgets::setBoxColour(Edit1, colours::fuchsia);

    UpDown1 = new UpDown(engine::kCycleLengthMin, engine::kCycleLengthMax, 1, this);
    UpDown1->setGeometry(86, 38, 18, 19);
    UpDown1->setPosition(engine::kCycleLengthDefault);
    UpDown1->setCursor(Qt::PointingHandCursor);
    Edit1->stepWith(UpDown1);

    DateTimePicker1 = datePicker(this, 111, 37, true);
    widgets::setBoxColour(DateTimePicker1, colours::teal);
    widgets::setTextColour(DateTimePicker1, Qt::black);
    // The drop-down calendar keeps the window's colours rather than the
    // field's teal, and opens aligned with the field's right edge.
    {
        QPalette calendar = QApplication::palette();
        for (auto role : {QPalette::Base, QPalette::Button, QPalette::Text}) {
            calendar.setColor(role, calendar.color(role)); // set, so not inherited
        }
        DateTimePicker1->calendar()->setPalette(calendar);
    }
    DateTimePicker1->calendar()->window()->installEventFilter(this);

    CheckBox1 = new QCheckBox(QStringLiteral("计算 预产期:"), this);
    CheckBox1->setGeometry(15, 69, 94, 17);
    CheckBox1->setCursor(Qt::PointingHandCursor);

    DateTimePicker2 = datePicker(this, 111, 66, false);
    for (DateField* field : {DateTimePicker1, DateTimePicker2}) {
        field->setCurrentYear(
            [this] { return static_cast<int>(std::chrono::year_month_day(env_.today()).year()); });
    }

    Button1 = new QPushButton(QStringLiteral("关闭"), this);
    Button1->setGeometry(225, 33, 40, 58);
    Button1->setDefault(true);
    Button1->setCursor(Qt::PointingHandCursor);

    Label2 = legendSwatch(this, 24, 108, colours::cyclePhases[0]);
    Label3 = widgets::label(this, QStringLiteral("月经期"), 54, 105, QColor());
    Label4 = legendSwatch(this, 108, 108, colours::cyclePhases[1]);
    Label5 = widgets::label(this, QStringLiteral("安全期"), 138, 105, QColor());
    Label6 = legendSwatch(this, 192, 108, colours::cyclePhases[2]);
    Label7 = widgets::label(this, QStringLiteral("受孕期"), 222, 105, QColor());
    buildDiaryControls();

    // Top to bottom, each row from the left; the button that closes, then
    // the diary's below it.
    setTabOrder(CheckBox2, Edit1);
    setTabOrder(Edit1, DateTimePicker1);
    setTabOrder(DateTimePicker1, CheckBox1);
    setTabOrder(CheckBox1, DateTimePicker2);
    setTabOrder(DateTimePicker2, Button1);
    setTabOrder(Button1, DiaryButton);

    setInputsEnabled(false);
    DateTimePicker2->setEnabled(false);
}

void CycleWindow::connectEvents()
{
    // Every user event runs through the main window's guard: an error ends
    // the action in one error box, and events arriving while a box is open
    // are dropped.
    auto onUser = [this](auto* sender, auto signal, void (CycleWindow::*handler)()) {
        connect(sender, signal, this, [this, handler] {
            main_.guarded([this, handler] {
                commitTyped();
                (this->*handler)();
            });
        });
    };
    // A check box's handler follows every change of its state (a click, Space,
    // an assistive technology's toggle action); code sets them quietly.
    onUser(CheckBox2, &QCheckBox::toggled, &CycleWindow::CheckBox2Click);
    onUser(CheckBox1, &QCheckBox::toggled, &CycleWindow::CheckBox1Click);
    onUser(UpDown1, &UpDown::pressed, &CycleWindow::UpDown1Changing);
    onUser(UpDown1, &UpDown::clicked, &CycleWindow::UpDown1Click);
    // A date field's change handler runs from the commit, once per
    // committed change; so does the cycle length's, for a length typed into
    // it, at Return or when the keyboard leaves it.
    for (DateField* field : {DateTimePicker1, DateTimePicker2}) {
        connect(field, &DateField::edited, this,
                [this] { main_.guarded([this] { commitTyped(); }); });
    }
    connect(Edit1, &SpokenField::edited, this,
            [this] { main_.guarded([this] { commitTyped(); }); });
    onUser(Button1, &QPushButton::clicked, &CycleWindow::Button1Click);
}

void CycleWindow::setInputsEnabled(bool enabled)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{Edit1, UpDown1, DateTimePicker1,
                                                           CheckBox1, Label1, Label8}) {
        widget->setEnabled(enabled);
    }
}

// ---- Handlers -----------------------------------------------------------------

// The calculation switch: the last period start restarts from the main
// window's query date either way, except that ticking it takes the diary's
// latest start and learned length once the diary holds a complete cycle.
void CycleWindow::CheckBox2Click()
{
    if (!(CheckBox2->isChecked() && takeDiaryValues())) {
        setPickerDate(DateTimePicker1, main_.queryDate());
    }
    if (CheckBox2->isChecked()) {
        setInputsEnabled(true);
        Button1->setText(QStringLiteral("确定"));
    } else {
        setInputsEnabled(false);
        setChecked(CheckBox1, false);
        Button1->setText(QStringLiteral("关闭"));
        forgetDiaryValues();
    }
}

void CycleWindow::CheckBox1Click()
{
    if (CheckBox1->isChecked()) {
        DateTimePicker2->setEnabled(true);
        showDeliveryDate();
    } else {
        DateTimePicker2->setEnabled(false);
        setPickerDate(DateTimePicker2, env_.today());
    }
}

// A length outside 21..60 is replaced by the nearer bound as it is applied;
// each replacement runs this handler again for the new text.
void CycleWindow::Edit1Change()
{
    if (cycleLength() < UpDown1->minimum()) {
        setLengthText(QString::number(UpDown1->minimum()));
    }
    if (cycleLength() > UpDown1->maximum()) {
        setLengthText(QString::number(UpDown1->maximum()));
    }
    UpDown1->setPosition(cycleLength());
    if (CheckBox1->isChecked()) {
        showDeliveryDate();
    }
}

// Before the step the field shows the spinner's position again, so a press
// also mends a field that holds no number.
void CycleWindow::UpDown1Changing()
{
    setLengthText(QString::number(UpDown1->position()));
}

void CycleWindow::UpDown1Click()
{
    setLengthText(QString::number(UpDown1->position()));
}

// A date whose counterpart falls outside the date range is refused and taken
// back, so that the two fields still show a last period start and the
// delivery date that belongs to it.
void CycleWindow::DateTimePicker1Change()
{
    if (!CheckBox1->isChecked()) {
        return;
    }
    const int length = cycleLength();
    try {
        setPickerDate(DateTimePicker2, engine::deliveryDateInRange(lastPeriodStart(), length));
    } catch (const engine::Error&) {
        setPickerDate(DateTimePicker1,
                      engine::lastPeriodStart(toDate(DateTimePicker2->date()), length));
        throw;
    }
}

void CycleWindow::DateTimePicker2Change()
{
    const int length = cycleLength();
    try {
        setPickerDate(DateTimePicker1,
                      engine::lastPeriodStartInRange(toDate(DateTimePicker2->date()), length));
    } catch (const engine::Error&) {
        setPickerDate(DateTimePicker2, engine::deliveryDate(lastPeriodStart(), length));
        throw;
    }
}

// "确定" and "关闭" do the same: the chart moves to the last period start,
// then the window closes through FormClose. A cycle length that is no number
// keeps the window open, since it can be mended only here; an error of the
// main window's redraw is shown once and the window closes all the same.
void CycleWindow::Button1Click()
{
    try {
        main_.setPickerDate(main_.DateTimePicker3, lastPeriodStart());
        main_.DateTimePicker3Change();
    } catch (const std::exception&) {
        if (!ownLengthInvalid()) {
            closeAfterMainError();
        }
        throw;
    }
    close();
}

bool CycleWindow::ownLengthInvalid() const
{
    if (!CheckBox2->isChecked()) {
        return false; // the length is not in use
    }
    try {
        cycleLength();
    } catch (const engine::Error&) {
        return true;
    }
    return false;
}

void CycleWindow::closeAfterMainError()
{
    mainFailed_ = true;
    close();
    mainFailed_ = false;
}

// The overlay follows the calculation switch, CheckBox6 follows the overlay,
// and the chart is drawn again with or without the band.
void CycleWindow::FormClose()
{
    const bool on = CheckBox2->isChecked();
    main_.cycleOverlay = on;
    main_.setCycleCheck(on);
    main_.Button1Click();
    main_.sayChart(); // the chart at the last period start, heard in the main window
}

void CycleWindow::showDeliveryDate()
{
    setPickerDate(DateTimePicker2, engine::deliveryDateInRange(lastPeriodStart(), cycleLength()));
}

// ---- Reading the state ----------------------------------------------------------

engine::Date CycleWindow::lastPeriodStart() const
{
    return toDate(DateTimePicker1->date());
}

int CycleWindow::cycleLength() const
{
    return engine::readInt(Edit1->text().toStdString());
}

CycleOverlay CycleWindow::overlay() const
{
    return {Edit1->text().toStdString(), lastPeriodStart()};
}

// ---- Setting controls from code ---------------------------------------------------

void CycleWindow::setChecked(QCheckBox* box, bool checked)
{
    if (box->isChecked() == checked) {
        return;
    }
    {
        const QSignalBlocker blocker(box);
        box->setChecked(checked);
    }
    if (box == CheckBox2) {
        CheckBox2Click();
    } else if (box == CheckBox1) {
        CheckBox1Click();
    }
}

void CycleWindow::setLengthText(const QString& text)
{
    if (Edit1->text() == text) {
        return;
    }
    Edit1->setText(text);
    Edit1Change();
}

void CycleWindow::setPickerDate(DateField* picker, engine::Date date)
{
    picker->setDateQuietly(date);
}

void CycleWindow::commitTyped()
{
    if (DateTimePicker1->commit()) {
        DateTimePicker1Change();
    }
    if (DateTimePicker2->commit()) {
        DateTimePicker2Change();
    }
    if (Edit1->takeTyped()) {
        Edit1Change();
    }
}

// ---- Window events -------------------------------------------------------------------

void CycleWindow::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) {
        // The window manager's close request does what the button does,
        // once this close has ended (a close cannot start inside another).
        event->ignore();
        QMetaObject::invokeMethod(
            this, [this] { reject(); }, Qt::QueuedConnection);
        return;
    }
    if (mainFailed_) {
        // The main window's error is being reported already: its redraw
        // failing again here is not reported twice.
        try {
            FormClose();
        } catch (const std::exception&) {
        }
        event->accept();
        return;
    }
    bool failed = true;
    main_.guarded([&] {
        FormClose();
        failed = false;
    });
    if (failed && ownLengthInvalid()) {
        event->ignore();
    } else {
        event->accept();
    }
}

void CycleWindow::reject()
{
    // Escape does what the button does: its step, then the closing step.
    main_.guarded([this] {
        commitTyped();
        Button1Click();
    });
}

void CycleWindow::showEvent(QShowEvent* event)
{
    // Centred on the main window, kept on its screen.
    widgets::centreOn(*this, main_);
    QDialog::showEvent(event);
    setFixedBorder(this, TitleBarButtons::None);
}

bool CycleWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* calendar = DateTimePicker1->calendarWidget()->window();
    if (watched == calendar && event->type() == QEvent::Show) {
        const QPoint right = DateTimePicker1->mapToGlobal(QPoint(DateTimePicker1->width(), 0));
        calendar->move(right.x() - calendar->width(), calendar->y());
    }
    return QDialog::eventFilter(watched, event);
}
