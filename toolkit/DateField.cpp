// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateField.h"

#include "DateConvert.h"
#include "engine/error.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableView>

#include <chrono>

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
    const engine::Date read = engine::readDate(text.toStdString(), currentYear_());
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

QCalendarWidget* DateField::calendar()
{
    QCalendarWidget* made = calendarWidget();
    quietClosedCalendar();
    return made;
}

void DateField::quietClosedCalendar()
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
}

// The calendar's days announce themselves as its selection moves: those
// announcements are held back while the calendar is closed.
void DateField::followCalendar(bool open)
{
    if (auto* days = calendarPopup_->findChild<QTableView*>()) {
        days->selectionModel()->blockSignals(!open);
    }
}

void DateField::mousePressEvent(QMouseEvent* event)
{
    QDateEdit::mousePressEvent(event); // may open (and make) the calendar
    quietClosedCalendar();
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit edited();
        if (!showsCommitted()) {
            // Refused: the text stays for the user to mend, and Enter
            // presses no default button.
            event->accept();
            return;
        }
    }
    QDateEdit::keyPressEvent(event); // F4 and Alt+Down may open the calendar
    quietClosedCalendar();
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
    QDateEdit::focusOutEvent(event);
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
        const int position = lineEdit()->cursorPosition();
        const Section section = sectionAtPosition(position);
        if (section != NoSection) {
            setSelectedSection(section);
        }
    }
    return result;
}

QDateTimeEdit::Section DateField::sectionAtPosition(int position) const
{
    // The sections of "yyyy-M-d" are the runs of digits between the dashes.
    const QString text = lineEdit()->text();
    const int firstDash = static_cast<int>(text.indexOf(QLatin1Char('-')));
    const int secondDash = static_cast<int>(text.indexOf(QLatin1Char('-'), firstDash + 1));
    if (firstDash < 0 || position <= firstDash) {
        return YearSection;
    }
    if (secondDash < 0 || position <= secondDash) {
        return MonthSection;
    }
    return DaySection;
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
    QDateEdit::stepBy(steps);
}
