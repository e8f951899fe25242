// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle window.
#include "CycleWindow.h"

#include "engine/engine.h"
#include "paint/Fonts.h"
#include "paint/Palette.h"
#include "widgets/DateConvert.h"
#include "widgets/FixedBorder.h"
#include "widgets/FixedLayout.h"
#include "widgets/SpokenField.h"
#include "widgets/UpDown.h"
#include "windows/main/MainWindow.h"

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

    calculateCheck = new QCheckBox(QStringLiteral("进行计算:"), this);
    calculateCheck->setGeometry(15, 12, 79, 16);
    calculateCheck->setCursor(Qt::PointingHandCursor);
    widgets::setTextColour(calculateCheck, colours::navy);
    // Navy is fixed, so is the face it stands on and the box its tick is
    // drawn in: legible on a dark desktop.
    widgets::setBackground(calculateCheck, colours::btnFace);
    {
        QPalette palette = calculateCheck->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Button, colours::btnFace); // what a button fills with
        calculateCheck->setPalette(palette);
    }

    lastPeriodCaption = widgets::label(this, QStringLiteral("末次月经开始时间"), 111, 12, QColor());
    lengthCaption = widgets::label(this, QStringLiteral("月经周期:"), 13, 42, QColor());

    lengthBox = new SpokenField(QString::number(engine::kCycleLengthDefault), this);
    lengthBox->setGeometry(66, 37, 39, 22);
    lengthBox->setFont(songti(kFieldFontPixels));
    // The spinner covers the field's right end; the text stays left of it.
    lengthBox->setTextMargins(0, 0, 18, 0);
    widgets::setBoxColour(lengthBox, colours::fuchsia);

    lengthSpinner = new UpDown(engine::kCycleLengthMin, engine::kCycleLengthMax, 1, this);
    lengthSpinner->setGeometry(86, 38, 18, 19);
    lengthSpinner->setPosition(engine::kCycleLengthDefault);
    lengthSpinner->setCursor(Qt::PointingHandCursor);
    lengthBox->stepWith(lengthSpinner);

    lastPeriodField = datePicker(this, 111, 37, true);
    widgets::setBoxColour(lastPeriodField, colours::teal);
    widgets::setTextColour(lastPeriodField, Qt::black);
    // The drop-down calendar, made when first opened, keeps the window's
    // colours rather than the field's teal, and opens aligned with the
    // field's right edge.
    lastPeriodField->setCalendarSetUp([this](QCalendarWidget& calendar) {
        QPalette palette = QApplication::palette();
        for (auto role : {QPalette::Base, QPalette::Button, QPalette::Text}) {
            palette.setColor(role, palette.color(role)); // set, so not inherited
        }
        calendar.setPalette(palette);
        calendarPopup_ = calendar.window();
        calendarPopup_->installEventFilter(this);
    });

    deliveryCheck = new QCheckBox(QStringLiteral("计算 预产期:"), this);
    deliveryCheck->setGeometry(15, 69, 94, 17);
    deliveryCheck->setCursor(Qt::PointingHandCursor);

    deliveryField = datePicker(this, 111, 66, false);
    for (DateField* field : {lastPeriodField, deliveryField}) {
        field->setCurrentYear(
            [this] { return static_cast<int>(std::chrono::year_month_day(env_.today()).year()); });
    }

    closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setGeometry(225, 33, 40, 58);
    closeButton->setDefault(true);
    closeButton->setCursor(Qt::PointingHandCursor);

    menstruationSwatch = legendSwatch(this, 24, 108, colours::cyclePhases[0]);
    menstruationCaption = widgets::label(this, QStringLiteral("月经期"), 54, 105, QColor());
    safeSwatch = legendSwatch(this, 108, 108, colours::cyclePhases[1]);
    safeCaption = widgets::label(this, QStringLiteral("安全期"), 138, 105, QColor());
    fertileSwatch = legendSwatch(this, 192, 108, colours::cyclePhases[2]);
    fertileCaption = widgets::label(this, QStringLiteral("受孕期"), 222, 105, QColor());
    buildDiaryControls();

    // Top to bottom, each row from the left; the button that closes, then
    // the diary's below it.
    setTabOrder(calculateCheck, lengthBox);
    setTabOrder(lengthBox, lastPeriodField);
    setTabOrder(lastPeriodField, deliveryCheck);
    setTabOrder(deliveryCheck, deliveryField);
    setTabOrder(deliveryField, closeButton);
    setTabOrder(closeButton, diaryButton);

    setInputsEnabled(false);
    deliveryField->setEnabled(false);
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
    onUser(calculateCheck, &QCheckBox::toggled, &CycleWindow::calculateCheckClicked);
    onUser(deliveryCheck, &QCheckBox::toggled, &CycleWindow::deliveryCheckClicked);
    onUser(lengthSpinner, &UpDown::pressed, &CycleWindow::lengthSpinnerPressed);
    onUser(lengthSpinner, &UpDown::clicked, &CycleWindow::lengthSpinnerClicked);
    // A date field's change handler runs from the commit, once per
    // committed change; so does the cycle length's, for a length typed into
    // it, at Return or when the keyboard leaves it.
    for (DateField* field : {lastPeriodField, deliveryField}) {
        connect(field, &DateField::edited, this,
                [this] { main_.guarded([this] { commitTyped(); }); });
    }
    connect(lengthBox, &SpokenField::edited, this,
            [this] { main_.guarded([this] { commitTyped(); }); });
    onUser(closeButton, &QPushButton::clicked, &CycleWindow::closeButtonClicked);
}

void CycleWindow::setInputsEnabled(bool enabled)
{
    for (QWidget* widget :
         std::initializer_list<QWidget*>{lengthBox, lengthSpinner, lastPeriodField, deliveryCheck,
                                         lastPeriodCaption, lengthCaption}) {
        widget->setEnabled(enabled);
    }
}

// ---- Handlers -----------------------------------------------------------------

// The calculation switch: the last period start restarts from the main
// window's query date either way, except that ticking it takes the diary's
// latest start and learned length once the diary holds a complete cycle.
void CycleWindow::calculateCheckClicked()
{
    if (!(calculateCheck->isChecked() && takeDiaryValues())) {
        setPickerDate(lastPeriodField, main_.queryDate());
    }
    if (calculateCheck->isChecked()) {
        setInputsEnabled(true);
        closeButton->setText(QStringLiteral("确定"));
    } else {
        setInputsEnabled(false);
        setChecked(deliveryCheck, false);
        closeButton->setText(QStringLiteral("关闭"));
        forgetDiaryValues();
    }
}

void CycleWindow::deliveryCheckClicked()
{
    if (deliveryCheck->isChecked()) {
        deliveryField->setEnabled(true);
        showDeliveryDate();
    } else {
        deliveryField->setEnabled(false);
        setPickerDate(deliveryField, env_.today());
    }
}

// A length outside 21..60 is replaced by the nearer bound as it is applied;
// each replacement runs this handler again for the new text.
void CycleWindow::lengthBoxChanged()
{
    if (cycleLength() < lengthSpinner->minimum()) {
        setLengthText(QString::number(lengthSpinner->minimum()));
    }
    if (cycleLength() > lengthSpinner->maximum()) {
        setLengthText(QString::number(lengthSpinner->maximum()));
    }
    lengthSpinner->setPosition(cycleLength());
    if (deliveryCheck->isChecked()) {
        showDeliveryDate();
    }
}

// Before the step the field shows the spinner's position again, so a press
// also mends a field that holds no number.
void CycleWindow::lengthSpinnerPressed()
{
    setLengthText(QString::number(lengthSpinner->position()));
}

void CycleWindow::lengthSpinnerClicked()
{
    setLengthText(QString::number(lengthSpinner->position()));
}

// A date whose counterpart falls outside the date range is refused and taken
// back, so that the two fields still show a last period start and the
// delivery date that belongs to it.
void CycleWindow::lastPeriodFieldChanged()
{
    if (!deliveryCheck->isChecked()) {
        return;
    }
    const int length = cycleLength();
    try {
        setPickerDate(deliveryField, engine::deliveryDateInRange(lastPeriodStart(), length));
    } catch (const engine::Error&) {
        setPickerDate(lastPeriodField,
                      engine::lastPeriodStart(toDate(deliveryField->date()), length));
        throw;
    }
}

void CycleWindow::deliveryFieldChanged()
{
    const int length = cycleLength();
    try {
        setPickerDate(lastPeriodField,
                      engine::lastPeriodStartInRange(toDate(deliveryField->date()), length));
    } catch (const engine::Error&) {
        setPickerDate(deliveryField, engine::deliveryDate(lastPeriodStart(), length));
        throw;
    }
}

// "确定" and "关闭" do the same: the chart moves to the last period start,
// then the window closes through applyOnClose. A cycle length that is no number
// keeps the window open, since it can be mended only here; an error of the
// main window's redraw is shown once and the window closes all the same.
void CycleWindow::closeButtonClicked()
{
    try {
        main_.setPickerDate(main_.queryDateField, lastPeriodStart());
        main_.queryDateFieldChanged();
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
    if (!calculateCheck->isChecked()) {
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

// The overlay follows the calculation switch, cycleCheck follows the overlay,
// and the chart is drawn again with or without the band.
void CycleWindow::applyOnClose()
{
    const bool on = calculateCheck->isChecked();
    main_.cycleOverlay = on;
    main_.setCycleCheck(on);
    main_.redraw();
    main_.sayChart(); // the chart at the last period start, heard in the main window
}

void CycleWindow::showDeliveryDate()
{
    setPickerDate(deliveryField, engine::deliveryDateInRange(lastPeriodStart(), cycleLength()));
}

// ---- Reading the state ----------------------------------------------------------

engine::Date CycleWindow::lastPeriodStart() const
{
    return toDate(lastPeriodField->date());
}

int CycleWindow::cycleLength() const
{
    return engine::readInt(lengthBox->text().toStdString());
}

CycleOverlay CycleWindow::overlay() const
{
    return {lengthBox->text().toStdString(), lastPeriodStart()};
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
    if (box == calculateCheck) {
        calculateCheckClicked();
    } else if (box == deliveryCheck) {
        deliveryCheckClicked();
    }
}

void CycleWindow::setLengthText(const QString& text)
{
    if (lengthBox->text() == text) {
        return;
    }
    lengthBox->setText(text);
    lengthBoxChanged();
}

void CycleWindow::setPickerDate(DateField* picker, engine::Date date)
{
    picker->setDateQuietly(date);
}

void CycleWindow::commitTyped()
{
    if (lastPeriodField->commit()) {
        lastPeriodFieldChanged();
    }
    if (deliveryField->commit()) {
        deliveryFieldChanged();
    }
    if (lengthBox->takeTyped()) {
        lengthBoxChanged();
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
            applyOnClose();
        } catch (const std::exception&) {
        }
        event->accept();
        return;
    }
    bool failed = true;
    main_.guarded([&] {
        applyOnClose();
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
        closeButtonClicked();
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
    if (watched == calendarPopup_ && event->type() == QEvent::Show) {
        const QPoint right = lastPeriodField->mapToGlobal(QPoint(lastPeriodField->width(), 0));
        calendarPopup_->move(right.x() - calendarPopup_->width(), calendarPopup_->y());
    }
    return QDialog::eventFilter(watched, event);
}
