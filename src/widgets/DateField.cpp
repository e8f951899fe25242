// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateField.h"

#include "DateConvert.h"
#include "engine/error.h"
#include "speech/ScreenReader.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>
#include <chrono>

namespace {

// What a screen reader hears of the selected section.
const char* const kSectionWords[] = {"已选中年份", "已选中月份", "已选中日"};

bool isDigit(QChar key)
{
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

} // namespace

DateField::DateField(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-M-d"));
    setDateRange(toQDate(engine::kFirstDate), toQDate(engine::kLastDate));
    // No change while typing: a half-typed year is no date to compute from.
    setKeyboardTracking(false);
    committed_ = toDate(date());
    currentYear_ = [] {
        const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
        return static_cast<int>(std::chrono::year_month_day(today).year());
    };
    // The text is the user's until the commit reads it. Qt's section
    // editing would check every key against its own reading of the text and,
    // whenever the cursor crosses into another section, write the last date
    // back over what was typed: its validator and its cursor watch are
    // taken off, and the typing here is the field's own (DateTyping).
    lineEdit()->setValidator(nullptr);
    disconnect(lineEdit(), &QLineEdit::cursorPositionChanged, this, nullptr);
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this] { updateMicroFocus(); });
    // Steps, the drop-down calendar and a date set with signals on are
    // changes the user made: the window commits them like a typed text.
    lineEdit()->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, &DateField::edited);
}

void DateField::setCurrentYear(std::function<int()> currentYear)
{
    currentYear_ = std::move(currentYear);
}

bool DateField::commit()
{
    const QString text = lineEdit()->text();
    engine::Date read{};
    try {
        read = engine::readDate(text.toStdString(), currentYear_());
    } catch (const engine::Error&) {
        // Refused: the text stays, selected whole, so that a date typed
        // anew replaces it rather than running on from it.
        lineEdit()->selectAll();
        throw;
    }
    const bool changed = read != committed_;
    committed_ = read;
    if (!showsCommitted() || toDate(date()) != read) {
        setDateQuietly(read);
    }
    return changed;
}

engine::Date DateField::committedDate()
{
    commit();
    return committed_;
}

void DateField::setDateQuietly(engine::Date date)
{
    const QSignalBlocker blocker(this);
    committed_ = date;
    setDate(toQDate(date));
    // Setting the date it already holds leaves a typed text standing.
    if (!showsCommitted()) {
        lineEdit()->setText(textFromDateTime(dateTime()));
    }
}

bool DateField::showsCommitted() const
{
    return lineEdit()->text() == textFromDateTime(QDateTime(toQDate(committed_), QTime(0, 0)));
}

std::optional<engine::Date> DateField::shownDate() const
{
    try {
        return engine::readDate(lineEdit()->text().toStdString(), currentYear_());
    } catch (const engine::Error&) {
        return std::nullopt;
    }
}

QValidator::State DateField::validate(QString&, int&) const
{
    return QValidator::Intermediate;
}

void DateField::fixup(QString&) const {}

// ---- The text and its sections ----------------------------------------------

DateTyping::Text DateField::shown() const
{
    const QLineEdit* edit = lineEdit();
    if (edit->hasSelectedText()) {
        return {edit->text(), edit->selectionStart(),
                static_cast<int>(edit->selectedText().size())};
    }
    return {edit->text(), edit->cursorPosition(), 0};
}

void DateField::show(const DateTyping::Text& text)
{
    QLineEdit* edit = lineEdit();
    const QString old = edit->text();
    if (old != text.text) {
        // Only the characters that change are replaced, so that a screen
        // reader hears the key typed, not the whole text again.
        const qsizetype most = std::min(old.size(), text.text.size());
        qsizetype prefix = 0;
        while (prefix < most && old.at(prefix) == text.text.at(prefix)) {
            ++prefix;
        }
        qsizetype suffix = 0;
        while (suffix < most - prefix &&
               old.at(old.size() - 1 - suffix) == text.text.at(text.text.size() - 1 - suffix)) {
            ++suffix;
        }
        edit->setSelection(static_cast<int>(prefix),
                           static_cast<int>(old.size() - prefix - suffix));
        edit->insert(text.text.mid(prefix, text.text.size() - prefix - suffix));
    }
    if (text.length > 0) {
        edit->setSelection(text.start, text.length);
    } else {
        edit->deselect();
        edit->setCursorPosition(text.start);
    }
}

int DateField::currentSection() const
{
    return DateTyping::sectionAt(lineEdit()->text(), shown().start);
}

void DateField::selectSection(int section)
{
    show(DateTyping::selectSection(lineEdit()->text(), section));
}

void DateField::setSelectedSection(Section section)
{
    selectSection(section == YearSection ? 0 : section == MonthSection ? 1 : 2);
}

void DateField::saySelection()
{
    const int section = DateTyping::selectedSection(shown());
    if (section >= 0 && section < 3) {
        screenReader::announce(this, QString::fromUtf8(kSectionWords[section]) + QLatin1Char(' ') +
                                         lineEdit()->selectedText());
    } else if (lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text()) {
        screenReader::announce(this, QStringLiteral("已全选"));
    }
}

// ---- The drop-down calendar ---------------------------------------------------

QCalendarWidget* DateField::calendar()
{
    QCalendarWidget* made = calendarWidget();
    setUpCalendar();
    return made;
}

void DateField::setCalendarSetUp(std::function<void(QCalendarWidget&)> setUp)
{
    calendarSetUp_ = std::move(setUp);
    if (calendarPopup_ && calendarSetUp_) {
        calendarSetUp_(*findChild<QCalendarWidget*>()); // made already: set up now
    }
}

void DateField::setUpCalendar()
{
    if (calendarPopup_) {
        return;
    }
    auto* made = findChild<QCalendarWidget*>(); // without making one
    if (!made) {
        return;
    }
    calendarPopup_ = made->window();
    calendarPopup_->installEventFilter(this);
    followCalendar(calendarPopup_->isVisible());
    if (calendarSetUp_) {
        calendarSetUp_(*made);
    }
}

// The calendar's days announce themselves as its selection moves: those
// announcements are held back while the calendar is closed.
void DateField::followCalendar(bool open)
{
    if (auto* days = calendarPopup_->findChild<QTableView*>()) {
        days->selectionModel()->blockSignals(!open);
    }
}

// ---- Events --------------------------------------------------------------------

void DateField::mousePressEvent(QMouseEvent* event)
{
    // A press on the field's frame or arrow (the text is the line edit's)
    // may open the calendar: it is made and set up before Qt shows it.
    if (calendarPopup() && !isReadOnly()) {
        calendar();
    }
    QDateEdit::mousePressEvent(event);
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const QString text = event->text();
    if (modifiers == Qt::NoModifier && text.size() == 1 && text.at(0).isPrint()) {
        const QChar key = text.at(0);
        if (!isReadOnly() && (isDigit(key) || DateTyping::isSeparator(key))) {
            show(typing_.type(shown(), key));
        }
        // Any other character makes no date: it is not typed.
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const std::optional<engine::Date> date = shownDate()) {
            screenReader::announce(this, QString::fromStdString(engine::spokenDateText(*date)));
        }
        emit edited();
        if (!showsCommitted()) {
            // Refused (commit): Enter presses no default button.
            event->accept();
            return;
        }
        event->ignore(); // on to the window's default button, as from a text box
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: {
        // Plain editing of the text, not Qt's jumps between sections.
        QObject* edit = lineEdit();
        edit->event(event);
        return;
    }
    default:
        break;
    }
    QDateEdit::keyPressEvent(event); // the steps
}

void DateField::focusInEvent(QFocusEvent* event)
{
    // Qt's own arrival would show the last date again over a refused text
    // and pick a section by its own reading of the text: passed over.
    QAbstractSpinBox::focusInEvent(event);
    const bool first = !hadFocus_;
    hadFocus_ = true;
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
        // The window opening with the keyboard here: as if by Tab. Coming
        // back to it (from a message box) finds the selection as it was.
        if (!first) {
            break;
        }
        [[fallthrough]];
    case Qt::TabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        selectSection(0);
        saySelection();
        break;
    case Qt::BacktabFocusReason:
        selectSection(2);
        saySelection();
        break;
    default:
        // A click selects the section it lands on (eventFilter).
        break;
    }
}

void DateField::focusOutEvent(QFocusEvent* event)
{
    // A window losing the activation or a popup opening is no commit: the
    // user has not left the field.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        !showsCommitted()) {
        emit edited();
    }
    // Qt's leaving shows the last date again: a refused text stays instead,
    // with what was selected of it.
    const DateTyping::Text left = shown();
    QDateEdit::focusOutEvent(event);
    if (lineEdit()->text() != left.text) {
        show(left);
    }
}

bool DateField::focusNextPrevChild(bool next)
{
    // Tab goes on to the next section and Shift+Tab back to the one before,
    // until there is none: then the keyboard leaves the field.
    const QString text = lineEdit()->text();
    const bool whole = lineEdit()->hasSelectedText() && lineEdit()->selectedText() == text;
    const int sections = static_cast<int>(text.count(QLatin1Char('-'))) + 1;
    const int target = currentSection() + (next ? 1 : -1);
    if (hasFocus() && !whole && target >= 0 && target < sections) {
        selectSection(target);
        saySelection();
        return true;
    }
    return QAbstractSpinBox::focusNextPrevChild(next);
}

bool DateField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == calendarPopup_ && calendarPopup_ &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        followCalendar(event->type() == QEvent::Show);
    }
    const bool result = QDateEdit::eventFilter(watched, event);
    // A click into the text (not a drag) selects the section under the
    // mouse, so that typing replaces it.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        !lineEdit()->hasSelectedText()) {
        selectSection(currentSection());
        saySelection();
    }
    return result;
}

void DateField::stepBy(int steps)
{
    // A step starts from the shown text: a typed date is committed first,
    // and a text that makes no date is not stepped from.
    if (!showsCommitted()) {
        emit edited();
        if (!showsCommitted()) {
            return;
        }
    }
    // The section the cursor is in steps: a year or a month keeps the day
    // where the month has it (else its last day), a day stays in its month.
    const int section = currentSection();
    const QDate from = toQDate(committed_);
    QDate to;
    if (section == 0) {
        to = from.addYears(steps);
    } else if (section == 1) {
        to = from.addMonths(steps);
    } else {
        to =
            QDate(from.year(), from.month(), std::clamp(from.day() + steps, 1, from.daysInMonth()));
    }
    to = std::clamp(to, minimumDate(), maximumDate());
    if (to == from) {
        return;
    }
    show(DateTyping::selectSection(QString::fromStdString(engine::dateText(toDate(to))), section));
    emit edited();
}

QAbstractSpinBox::StepEnabled DateField::stepEnabled() const
{
    return isReadOnly() ? StepNone : StepEnabled(StepUpEnabled | StepDownEnabled);
}
