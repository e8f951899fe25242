// SPDX-License-Identifier: GPL-3.0-or-later
#include "YearWindow.h"

#include "windows/common/ErrorText.h"
#include "windows/common/PictureMenu.h"
#include "windows/common/SavePath.h"

#include "speech/ScreenReader.h"

#include "files/FileWriter.h"

#include "engine/error.h"
#include "lunar/lunar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {

using namespace std::chrono;

int yearOf(engine::Date day)
{
    return static_cast<int>(year_month_day(day).year());
}

// Subtracting this from a date of the same year gives the day's index in the grid: 1 January is 0,
// 1 February is 31.
engine::Date january1(int y)
{
    return sys_days(year{y} / January / 1);
}

// Writes a picture or page made in memory; empty bytes are one that could
// not be made.
void writeMade(const QString& path, const QByteArray& bytes)
{
    // Thrown before the path is touched, so a file already there stays as it was.
    if (bytes.isEmpty()) {
        throw engine::Error::cannotCreate(path.toStdString());
    }
    writeFileBytes(path, bytes);
}

// ---- Accessibility: the calendar is a list whose items are its days ----------

class YearDayAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The item stores a position, not a date, and looks up its day in the grid's current picture
    // at each question. Its answers therefore depend on the picture the grid holds at that moment.
    YearDayAccessible(YearGrid* calendar, int index) : calendar_(calendar), index_(index) {}

    // An item can outlive its day: release() empties the picture, and index 365 exists in a leap
    // year but not in the next one. The methods that read a day ask this first.
    bool isValid() const override
    {
        return calendar_ && index_ < static_cast<int>(calendar_->picture().days.size());
    }
    // A day has no QObject of its own, so Qt cannot drop the item together with one;
    // YearGridAccessible::forgetDays() has to delete it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return calendar_ ? calendar_->window()->windowHandle() : nullptr;
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(calendar_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) {
            return {};
        }
        if (t == QAccessible::Name) {
            return yearDayName(calendar_->picture(), index_);
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid()) {
            return {};
        }
        const QRect cell = calendar_->dayRect(index_);
        // The cell is in the grid's coordinates. Moving its corner to the screen is enough, as the
        // size stays the same.
        return QRect(calendar_->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        // The keyboard's day counts as selected even while another control has the focus; it is
        // reported as focused only while the grid itself has it.
        if (calendar_ && calendar_->focusedDay() == index_) {
            s.selected = true;
            s.focused = calendar_->hasFocus();
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // Emits the same signal as a left click or Enter, so an assistive technology's press takes the
    // same way through YearWindow::activate(). The item's index is checked first, as the picture
    // may have shrunk since the item was made.
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid()) {
            emit calendar_->dayActivated(
                calendar_->picture().days[static_cast<std::size_t>(index_)].day);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return index_; }

private:
    // Becomes null when the grid is destroyed, which the methods test before they read from it.
    QPointer<YearGrid> calendar_;
    int index_;
};

class YearGridAccessible : public QAccessibleWidget {
public:
    explicit YearGridAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::List) {}

    // The cast holds because yearGridFactory() builds this interface for YearGrid objects alone.
    YearGrid* calendar() const { return static_cast<YearGrid*>(widget()); }
    int childCount() const override { return static_cast<int>(calendar()->picture().days.size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // Items are made when first asked for and registered with Qt, which then owns them under
        // an id. Later calls for the same index return the same object until forgetDays() runs, so
        // a client can compare pointers.
        auto found = children_.find(index);
        if (found == children_.end()) {
            auto* item = new YearDayAccessible(calendar(), index);
            found = children_.emplace(index, QAccessible::registerAccessibleInterface(item)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    // Searches the items made so far. An interface that child() did not hand out gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (const auto& [index, id] : children_) {
            if (QAccessible::accessibleInterface(id) == child) {
                return index;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // A point beside the days gives a negative index, which child() turns into null.
        return child(calendar()->dayAt(calendar()->mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface* focusChild() const override
    {
        return calendar()->hasFocus() ? child(calendar()->focusedDay()) : nullptr;
    }
    // The days' words changed (a new picture): a screen reader may keep
    // the words of an item it has read, so new words come in new items.
    void forgetDays()
    {
        // Deletes the registered objects, so pointers handed out earlier are dead afterwards. The
        // map is cleared with them; otherwise child() would look up ids that no longer lead to an
        // item.
        for (const auto& [index, id] : children_) {
            QAccessible::deleteAccessibleInterface(id);
        }
        children_.clear();
    }
    // Qt's registry would otherwise keep the day items after their list is gone.
    ~YearGridAccessible() override { forgetDays(); }

private:
    // Day index to registered id. Mutable because child(), a const method, fills it on demand.
    mutable std::map<int, QAccessible::Id> children_;
};

// Compares the class name from the meta-object, so renaming YearGrid or moving it into a namespace
// needs the string changed too. Null for other classes lets Qt go on to its other factories.
QAccessibleInterface* yearGridFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("YearGrid") && object && object->isWidgetType()) {
        return new YearGridAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

} // namespace

// ---- YearGrid ---------------------------------------------------------------

YearGrid::YearGrid(QWidget* parent) : QWidget(parent)
{
    // The static initialiser runs once per process, with the first grid, so the factory is in
    // place before Qt can ask for that grid's interface.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(yearGridFactory);
        return true;
    }();
    (void)factoryInstalled;
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The readout also while the main window is the active one, after a pick.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // Promises that paintEvent() covers the whole widget, since Qt no longer clears the
    // background. The white fill there keeps that promise for the margins around the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("全年日历"));
}

// The order matters: the layout follows the new year, fit() derives the scale from the layout, and
// render() draws at that scale. The focused index is kept, so the caller moves it afterwards if
// the same index no longer means the wanted day.
void YearGrid::setPicture(YearPicture picture)
{
    // Compared before the move below overwrites the old year.
    const bool newYear = picture.year != picture_.year;
    picture_ = std::move(picture);
    layout_ = YearLayout(picture_.year, false);
    // From a leap year to a common one the last index drops from 365 to 364, and a focus on 31
    // December drops with it.
    focused_ = std::clamp(focused_, 0, static_cast<int>(picture_.days.size()) - 1);
    fit();
    render();
    if (newYear && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    // The keyboard's day is spoken in its new words (a day picked with
    // Enter now reads as the chart date), once the caller has settled which
    // day that is.
    forgetAccessibleDays();
    // A zero timer fires after the running handler has returned, thus after a setFocusedDay() that
    // the caller makes next. With `this` as context the call is dropped if the grid is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { announceFocus(); });
}

// Leaves a picture without days. Painting, keys and announcements test for that, and the next
// setPicture() fills the grid again. The focused index is kept.
void YearGrid::release()
{
    YearPicture kept;
    kept.year = picture_.year; // reopened on the same year, the list keeps its name
    picture_ = std::move(kept);
    image_ = QImage();
    forgetAccessibleDays();
}

void YearGrid::forgetAccessibleDays()
{
    // The cast gives null when Qt has no interface for the grid or one of another type; then there
    // are no day items to forget.
    if (auto* face =
            dynamic_cast<YearGridAccessible*>(QAccessible::queryAccessibleInterface(this))) {
        face->forgetDays();
    }
}

// Draws the year once at the current scale and device pixel ratio and keeps the image, so that an
// ordinary repaint is just a copy. It has to run again whenever the picture, the scale or the
// ratio changes.
void YearGrid::render()
{
    // Without a picture (let go while closed) there is nothing to draw.
    image_ =
        picture_.days.empty() ? QImage() : yearImage(picture_, false, devicePixelRatioF(), scale_);
    update();
}

void YearGrid::fit()
{
    const QSize natural = layout_.size();
    // The smaller ratio keeps the whole year visible in its own proportions. A natural size of
    // 1000 × 600 in a widget of 1500 × 600 gives min(1.5, 1.0) = 1.0, and the spare width becomes
    // an offset of 250 on the left.
    scale_ = std::min(width() / qreal(natural.width()), height() / qreal(natural.height()));
    if (scale_ <= 0) {
        scale_ = 1; // not laid out yet
    }
    offset_ = QPoint(qRound((width() - natural.width() * scale_) / 2),
                     qRound((height() - natural.height() * scale_) / 2));
}

void YearGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize that leaves the scale alone merely moves the offset, so the costly drawing is
    // skipped and the old image is painted at its new place.
    const qreal was = scale_;
    fit();
    if (scale_ != was || image_.isNull()) {
        render();
    }
}

QRect YearGrid::dayRect(int index) const
{
    const QRect cell = layout_.cellRect(index);
    // Rounds outwards, so partly covered pixels belong to the rectangle: an edge pair of 10.4 and
    // 30.4 becomes 10 and 31. Repaint areas computed from it therefore leave no remains at the
    // edges.
    return QRectF(offset_ + QPointF(cell.topLeft()) * scale_, QSizeF(cell.size()) * scale_)
        .toAlignedRect();
}

int YearGrid::dayAt(QPoint point) const
{
    // The inverse of dayRect(): takes off the offset, then the scale. Rounding down matters at the
    // edges: -0.3 becomes -1, outside the layout, where cutting off the fraction would give 0 and
    // hit the first column.
    const QPointF at = (QPointF(point) - offset_) / scale_;
    return layout_.dayAt(QPoint(qFloor(at.x()), qFloor(at.y())));
}

// Builds the text line by line: the readout or, for an unscored day, its date and the reason; then
// festival and solar term on the first line; then the cycle phase. A scored day without a
// hoverText callback has no first line, and the additions are left out with it.
QString YearGrid::toolTipText(int index) const
{
    const engine::YearDay& day = picture_.days[static_cast<std::size_t>(index)];
    QStringList lines;
    if (!day.scored) {
        lines << QString::fromStdString(lunar::fullDateText(day.day)) << unscoredText(picture_);
    } else if (hoverText) {
        lines = hoverText(day.day).split(QLatin1Char('\n'));
    }
    // The notes list may be shorter than the days, so the index is checked against it separately.
    if (day.scored && !lines.isEmpty() && index < static_cast<int>(picture_.notes.size())) {
        const lunar::DayNote& note = picture_.notes[static_cast<std::size_t>(index)];
        QStringList extra;
        if (!note.festival.empty()) {
            extra << QString::fromStdString(note.festival);
        }
        // A festival named like its solar term is given once: with 清明 in both fields, the line
        // gains a single 清明.
        if (!note.solarTerm.empty() && note.solarTerm != note.festival) {
            extra << QString::fromStdString(note.solarTerm);
        }
        if (!extra.isEmpty()) {
            lines[0] +=
                QStringLiteral(" · ") + extra.join(QString::fromUtf8(lunar::kFestivalSeparator));
        }
    }
    // The phase the strip shows, which the diary may give where the cycle
    // window's fields give the chart's band another.
    if (const QString phase = cycleDayText(picture_, index); !phase.isEmpty() && !lines.isEmpty()) {
        lines << QStringLiteral("月经周期: ") + phase;
    }
    return lines.join(QLatin1Char('\n'));
}

// An index outside the picture, or the one already focused, changes nothing and is not announced.
// Callers can therefore pass a computed index without checking it.
void YearGrid::setFocusedDay(int index)
{
    if (index < 0 || index >= static_cast<int>(picture_.days.size()) || index == focused_) {
        return;
    }
    // The old cell is marked for repainting before focused_ changes, the new one after it. The
    // extra pixel on each side takes in a focus frame that reaches past the cell.
    update(dayRect(focused_).adjusted(-1, -1, 1, 1));
    focused_ = index;
    update(dayRect(focused_).adjusted(-1, -1, 1, 1));
    announceFocus();
}

// Sends the focus event with the day's index as the child, which YearGridAccessible::child()
// resolves to an item. It stays silent while the grid lacks the focus, so turning the year with a
// button does not pull a listener to the calendar.
void YearGrid::announceFocus()
{
    if (hasFocus() && !picture_.days.empty()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(focused_);
        screenReader::send(event);
    }
}

QSize YearGrid::sizeHint() const
{
    return layout_.size();
}

QSize YearGrid::minimumSizeHint() const
{
    // Half the natural size is enough because fit() scales the year down to the room it gets.
    return layout_.size() / 2;
}

bool YearGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = dayAt(help->pos());
        if (index < 0 || !hoverText) {
            QToolTip::hideText();
        } else {
            // With the cell passed as the tip's area, the tip goes when the pointer leaves that
            // day, and the next day can show its own.
            QToolTip::showText(help->globalPos(), toolTipText(index), this, dayRect(index));
        }
        return true;
    }
    return QWidget::event(event);
}

void YearGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (image_.devicePixelRatio() != devicePixelRatioF()) {
        render(); // moved to a screen of another scale
    }
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(offset_, image_);
    // The frame is painted over the stored image, not into it, so moving the keyboard's day needs
    // no new drawing of the year. The painter takes on the layout's coordinates first, as
    // paintFocus() gets the unscaled layout.
    if (hasFocus() && !picture_.days.empty()) {
        painter.translate(offset_);
        painter.scale(scale_, scale_);
        paintFocus(painter, layout_, focused_);
    }
}

void YearGrid::mousePressEvent(QMouseEvent* event)
{
    const int index = dayAt(event->position().toPoint());
    if (index < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Moves the keyboard's day for any button, so a right click also leaves the focus on the day
    // under the pointer. This comes before the signal, whose handler may replace the picture.
    setFocusedDay(index);
    if (event->button() == Qt::LeftButton) {
        emit dayActivated(picture_.days[static_cast<std::size_t>(index)].day);
    } else {
        QWidget::mousePressEvent(event); // the right button opens the menu
    }
}

void YearGrid::keyPressEvent(QKeyEvent* event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        // Seven days lead to the same weekday of the week before or after.
        step = -7;
        break;
    case Qt::Key_Down:
        step = 7;
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!picture_.days.empty()) {
            // The first or last day of the focused day's month.
            const year_month_day ymd(picture_.days[static_cast<std::size_t>(focused_)].day);
            // Worked out as a date and turned into an index by subtracting the first day. With 14
            // February 2023 focused, End gives 28 February, index 31 + 27 = 58.
            const engine::Date target = event->key() == Qt::Key_Home
                                            ? sys_days(ymd.year() / ymd.month() / 1)
                                            : sys_days(ymd.year() / ymd.month() / last);
            setFocusedDay(static_cast<int>((target - picture_.days.front().day).count()));
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!picture_.days.empty()) {
            emit dayActivated(picture_.days[static_cast<std::size_t>(focused_)].day);
        }
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (picture_.days.empty()) {
        return;
    }
    // A step past either end leaves the focus alone and hands the date beyond the year to the
    // owner, which knows the range of years. Down on 28 December emits 4 January of the next year.
    const int target = focused_ + step;
    if (target < 0 || target >= static_cast<int>(picture_.days.size())) {
        emit leftYear(picture_.days[static_cast<std::size_t>(focused_)].day + days(step));
        return;
    }
    setFocusedDay(target);
}

void YearGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
    // After Qt's own word that the calendar has the focus, which a screen
    // reader would speak over the day ("List with 365 items").
    QTimer::singleShot(0, this, [this] { announceFocus(); });
}

void YearGrid::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Removes the focus frame, which paintEvent() draws while the grid has the focus.
    update();
}

// ---- YearWindow -------------------------------------------------------------

YearWindow::YearWindow(const Environment& env, std::function<YearState()> state,
                       std::function<void(engine::Date)> pick,
                       std::function<QString(engine::Date)> hoverText)
    : env_(env), state_(std::move(state)), pick_(std::move(pick))
{
    setWindowTitle(QStringLiteral("全年一览"));
    setAttribute(Qt::WA_QuitOnClose, false); // closing the main window still ends the program

    previousYearButton = new QPushButton(QStringLiteral("‹"), this);
    nextYearButton = new QPushButton(QStringLiteral("›"), this);
    yearLabel = new QLabel(this);
    grid = new YearGrid(this);
    grid->hoverText = std::move(hoverText);

    previousYearButton->setAccessibleName(QStringLiteral("上一年"));
    nextYearButton->setAccessibleName(QStringLiteral("下一年"));
    previousYearButton->setToolTip(QStringLiteral("上一年 (PageUp)"));
    nextYearButton->setToolTip(QStringLiteral("下一年 (PageDown)"));
    for (QPushButton* b : {previousYearButton, nextYearButton}) {
        b->setFixedWidth(32);
        b->setAutoDefault(false);
    }
    QFont big = yearLabel->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    yearLabel->setFont(big);
    yearLabel->setAlignment(Qt::AlignCenter);
    yearLabel->setMinimumWidth(90);

    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(previousYearButton);
    bar->addWidget(yearLabel);
    bar->addWidget(nextYearButton);
    bar->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(2);
    column->addLayout(bar);
    // The stretch factor gives the grid the height left over by the button row.
    column->addWidget(grid, 1);
    setTabOrder(previousYearButton, nextYearButton);
    setTabOrder(nextYearButton, grid);

    // The menu's three actions run through guarded(), so an error thrown while writing or printing
    // ends in the error box.
    pictureMenu = makePictureMenu(
        *this, {[this] { savePicture(); }, [this] { print(); }, [this] { exportPdf(); }},
        [this](const std::function<void()>& action) { guarded(action); });
    // With this policy a context menu request arrives as a signal, with its position in the grid's
    // coordinates.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pictureMenu->popup(grid->mapToGlobal(at)); });

    connect(previousYearButton, &QPushButton::clicked, this, [this] { showYear(year_ - 1); });
    connect(nextYearButton, &QPushButton::clicked, this, [this] { showYear(year_ + 1); });
    connect(grid, &YearGrid::dayActivated, this,
            [this](engine::Date day) { guarded([this, day] { activate(day); }); });
    connect(grid, &YearGrid::leftYear, this, [this](engine::Date day) {
        const int y = yearOf(day);
        // Beyond the supported years the arrow key does nothing. Without this test showYear()
        // would clamp the year, and the index below would be counted from the wrong January.
        if (y < engine::kFirstYear || y > engine::kLastYear) {
            return;
        }
        showYear(y);
        // Comes after showYear(), which has put the focus on the old month and day; set earlier,
        // the index would be applied to the old year's picture. Right on 31 December ends at index
        // 0.
        grid->setFocusedDay(static_cast<int>((day - january1(y)).count()));
    });
    // Escape hides the window; PageUp and PageDown turn the year from any control.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Goes through closeEvent(), so Escape frees the picture just as the window's close button
    // does.
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

// Gets the keys that the focused control did not use. YearGrid passes on those it does not know,
// which is how PageUp and PageDown arrive here from the calendar.
void YearWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp) {
        showYear(year_ - 1);
    } else if (event->key() == Qt::Key_PageDown) {
        showYear(year_ + 1);
    } else if (event->key() == Qt::Key_Menu ||
               (event->key() == Qt::Key_F10 && event->modifiers() & Qt::ShiftModifier)) {
        pictureMenu->popup(grid->mapToGlobal(grid->layout().cellRect(grid->focusedDay()).center()));
    } else {
        QWidget::keyPressEvent(event);
    }
}

void YearWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event comes on losing activation as well; the work is done on gaining it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (checkFrame_) {
            checkFrame_ = false; // the window manager has framed the window by now
            keepOnScreen();
        }
        refresh(); // today may have turned, or the cycle window changed
        // Back from the main window with the chart on another day: the
        // keyboard goes to that day, which is spoken as the calendar's focus.
        const engine::Date chart = state_().chart;
        // Compared with the day followed last, not with the day in focus: someone browsing another
        // year is not pulled back whenever the window becomes active, but just when the chart
        // itself has moved.
        if (chart != followedChart_) {
            followedChart_ = chart;
            showYear(yearOf(chart));
            grid->setFocusedDay(static_cast<int>((chart - january1(year_)).count()));
        }
    }
}

void YearWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The year's picture and its image go now; the native window and its
    // backing store once the window is hidden (show() makes them anew). The
    // window keeps its place, its year and the names last saved to.
    grid->release();
    // Without a recorded state, rebuild(false) cannot take the emptied grid for an up-to-date one.
    shown_.reset();
    QTimer::singleShot(0, this, [this] {
        // The window may have been opened again before the timer fires; then its native window has
        // to stay.
        if (!isVisible()) {
            destroy();
        }
    });
}

void YearWindow::showYear(int y)
{
    y = std::clamp(y, engine::kFirstYear, engine::kLastYear);
    // Tested after the clamp, so going back from the first year or on from the last one ends here
    // without a rebuild.
    if (y == year_) {
        return;
    }
    // The keyboard stays on the same month and day (29 February: the 28th).
    std::optional<year_month_day> focused;
    // Read before rebuild() replaces the picture, and left empty if the grid holds no days.
    if (!grid->picture().days.empty()) {
        focused =
            year_month_day(grid->picture().days[static_cast<std::size_t>(grid->focusedDay())].day);
    }
    // Has to be set first, as rebuild() takes the year from this field.
    year_ = y;
    rebuild(true);
    if (focused) {
        const auto lastDay =
            year_month_day_last(std::chrono::year{y} / focused->month() / last).day();
        // Goes by date, not by index, as indexes shift after February: 1 March is 59 in 2023 and
        // 60 in 2024. From 29 February 2024 to 2023, min(29, 28) gives the 28th, index 58.
        const engine::Date day =
            sys_days(std::chrono::year{y} / focused->month() / std::min(focused->day(), lastDay));
        grid->setFocusedDay(static_cast<int>((day - january1(y)).count()));
    }
}

// Also serves a window that is already open: it returns to the chart's day and comes to the front.
void YearWindow::open()
{
    const YearState state = state_();
    const int y = yearOf(state.chart);
    year_ = y;
    // Forced, because closing has released the picture. The year is set directly above, since
    // showYear() would return early when reopened on the same year.
    rebuild(true);
    grid->setFocusedDay(static_cast<int>((state.chart - january1(y)).count()));
    // Noted before the window is shown, so that the activation that follows does not count as a
    // move of the chart.
    followedChart_ = state.chart;
    // Placed at the first opening; later ones keep the position the user left.
    if (!placed_) {
        placeOnScreen();
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    grid->setFocus(Qt::OtherFocusReason);
}

void YearWindow::placeOnScreen()
{
    // The first time, on the screen of the window it is opened from.
    const QWidget* from = QApplication::activeWindow();
    const QScreen* screen = from ? from->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    // The title bar and borders are not known before the window is shown:
    // room for a tall title bar, put right by keepOnScreen() once framed.
    const QMargins frame(4, 36, 4, 4);
    const QRect room = screen->availableGeometry().marginsRemoved(frame);
    resize(sizeHint().boundedTo(room.size()));
    // move() positions the outer frame, while width() and height() leave it out, hence the
    // subtraction. On a screen 1920 wide the room starts at 4 and is 1912 wide; a width of 1000
    // gives 4 + 456 - 4 = 456, with the content starting at 460.
    move(room.left() + (room.width() - width()) / 2 - frame.left(),
         room.top() + (room.height() - height()) / 2 - frame.top());
    checkFrame_ = true;
}

void YearWindow::keepOnScreen()
{
    const QScreen* shownOn = screen();
    if (!isVisible() || !shownOn) {
        return;
    }
    const QRect room = shownOn->availableGeometry();
    const QRect outer = frameGeometry();
    if (room.contains(outer)) {
        return;
    }
    // The real frame, measured as the distance between the content's edges and the outer edges; it
    // replaces the estimate of placeOnScreen().
    const QMargins frame(geometry().left() - outer.left(), geometry().top() - outer.top(),
                         outer.right() - geometry().right(), outer.bottom() - geometry().bottom());
    // Shrinks before moving, because the position below depends on the final outer size.
    resize(size().boundedTo(room.marginsRemoved(frame).size()));
    const QSize outerSize = frameGeometry().size();
    // right() is the last pixel inside, hence the + 1. In a room from 0 to 1919, an outer width of
    // 1000 at left 1200 moves to min(1200, 920) = 920. The outer max lets the left and top edges
    // win if the window is still too large, so the title bar stays in reach.
    move(std::max(room.left(), std::min(outer.left(), room.right() + 1 - outerSize.width())),
         std::max(room.top(), std::min(outer.top(), room.bottom() + 1 - outerSize.height())));
}

// Clicks, Enter and an assistive technology's press all arrive here. An unscored day shows its tip
// in place, which gives the keyboard user the reason too; other days go to the pick callback.
void YearWindow::activate(engine::Date day)
{
    const auto& days = grid->picture().days;
    const int i = days.empty() ? -1 : static_cast<int>((day - days.front().day).count());
    if (i >= 0 && i < static_cast<int>(days.size()) && !days[static_cast<std::size_t>(i)].scored) {
        // Before the couple's first score: the chart never goes there.
        QToolTip::showText(grid->mapToGlobal(grid->dayRect(i).center()), grid->toolTipText(i), grid,
                           grid->dayRect(i));
        return;
    }
    pick_(day);
}

// A hidden window is left alone, as open() rebuilds in any case.
void YearWindow::refresh()
{
    if (isVisible()) {
        rebuild(false);
    }
}

void YearWindow::rebuild(bool force)
{
    const YearState state = state_();
    // Each activation of the window ends up here, so an unchanged state and year return before the
    // year is computed and drawn again.
    if (!force && shown_ && *shown_ == state && shownYear_ == year_) {
        return;
    }
    YearPicture picture =
        makeYearPicture(year_, state.birthdayA, state.birthdayB, state.floor, state.cycle);
    // The three marked days are filled in after the picture is made, as makeYearPicture() is not
    // given them.
    picture.today = state.today;
    picture.query = state.query;
    picture.chart = state.chart;
    grid->setPicture(std::move(picture));
    yearLabel->setText(QStringLiteral("%1年").arg(year_));
    yearLabel->setAccessibleName(QStringLiteral("%1年").arg(year_));
    previousYearButton->setEnabled(year_ > engine::kFirstYear);
    nextYearButton->setEnabled(year_ < engine::kLastYear);
    // Recorded last: if a step above throws, the earlier record stands and the next refresh tries
    // again.
    shown_ = state;
    shownYear_ = year_;
}

// Works on a copy, so the export title does not reach the picture on screen. Without a recorded
// state the couple's name is empty.
YearPicture YearWindow::exportPicture() const
{
    YearPicture picture = grid->picture();
    setExportTitle(picture, shown_ ? shown_->couple : QString());
    return picture;
}

// Stops exceptions here, since they must not pass through Qt's event handling. What the action had
// done before the error stays done.
void YearWindow::guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        env_.dialogs->error(chineseErrorText(e));
    }
}

void YearWindow::exportTo(QString& last, const QString& suffix, const QString& filter,
                          QByteArray (*make)(const YearPicture&))
{
    // The first proposal is built from the year shown: 2024 with ".png" gives 节拍星2024年.png. Later
    // ones repeat the last path chosen, even if the year has changed since.
    const QString proposed =
        last.isEmpty() ? QStringLiteral("节拍星%1年%2").arg(year_).arg(suffix) : last;
    const QString path = askSavePath(*env_.dialogs, proposed, filter, nullptr);
    if (path.isEmpty()) {
        return;
    }
    // `last` refers to the caller's field, so the path is remembered per format. It is stored
    // before the write, so after a failed one the next attempt proposes the same path.
    last = path;
    writeMade(path, make(exportPicture()));
}

void YearWindow::savePicture()
{
    exportTo(lastPictureName_, QStringLiteral(".png"), QStringLiteral("PNG图片 (*.png)"), &yearPng);
}

void YearWindow::exportPdf()
{
    exportTo(lastPdfName_, QStringLiteral(".pdf"), QStringLiteral("PDF文件 (*.pdf)"), &yearPdf);
}

void YearWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("节拍星 %1年").arg(year_));
    // False ends the step with nothing printed and no message.
    if (!env_.dialogs->print(printer)) {
        return;
    }
    // Printed to a file: the PDF page made in memory and written whole, as
    // the export writes it, so that a full disk leaves the old file as it was.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        writeMade(printer.outputFileName(), yearPdf(exportPicture()));
        return;
    }
    if (!printYearPage(printer, exportPicture())) {
        // Reaches the user through guarded(), in which the menu runs this action.
        throw engine::Error("无法打印：打印机没有准备好。");
    }
}
