// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiaryChart.h"

#include "diary/DiaryText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <chrono>

namespace {

// Room at the right for the learned length's caption.
constexpr int kCaptionWidth = 56;

// Gives month and day without padding or year, so 5 March 2024 becomes "3-5". The casts turn
// chrono's month and day types into plain numbers that arg() takes.
QString shortDate(engine::Date day)
{
    const std::chrono::year_month_day ymd(day);
    return QStringLiteral("%1-%2")
        .arg(static_cast<unsigned>(ymd.month()))
        .arg(static_cast<unsigned>(ymd.day()));
}

// The chart is a picture to screen readers, described in words.
QAccessibleInterface* chartRole(const QString& className, QObject* object)
{
    // Qt offers this factory other objects as well; the null at the end leaves those to Qt's
    // remaining factories. The class name is compared as text, so renaming DiaryChart means
    // changing it here too.
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && className == QLatin1String("DiaryChart")) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    return nullptr;
}

} // namespace

// history.cycles runs newest first, so the walk keeps the newest lengths and the reversal puts the
// oldest at the left. The layout and the spoken description both start from this list, which keeps
// bars and words about the same cycles.
std::vector<engine::DiaryCycle> DiaryChartLayout::shownCycles(const engine::CycleHistory& history)
{
    std::vector<engine::DiaryCycle> shown;
    for (const engine::DiaryCycle& c : history.cycles) {
        // Counts the cycles kept, not those visited: a cycle without a length yet is skipped and
        // takes up no place.
        if (static_cast<int>(shown.size()) == kMaxBars) break;
        if (c.length) shown.push_back(c);
    }
    std::reverse(shown.begin(), shown.end());
    return shown;
}

// Works in coordinates that start at 0,0. For 520 by 170 pixels the top is 6 + 16 = 22, the
// baseline 170 - 22 = 148 and the plot 126 high. At the least scale of 35, a 28-day bar is 28 *
// 126 / 35 = 100 pixels high.
DiaryChartLayout::DiaryChartLayout(const engine::CycleHistory& history, QSize size)
{
    const std::vector<engine::DiaryCycle> shown = shownCycles(history);

    const int top = kMargin + kTextHeight;
    baseline_ = size.height() - kMargin - kTextHeight;
    // At least one pixel, so a very low widget gives no zero or negative plot height.
    const int plotHeight = std::max(1, baseline_ - top);
    for (const engine::DiaryCycle& c : shown) {
        // Missed cycles stay out of the scale, or one long gap would flatten the other bars.
        // Reading the length needs no test, since shownCycles keeps only cycles that have one.
        if (!c.missed) scale_ = std::max(scale_, *c.length);
    }
    // Counting the learned length in keeps its dashed line inside the plot.
    if (history.statistics) scale_ = std::max(scale_, history.statistics->learnedLength);
    // Multiplies before dividing: in whole numbers 28 / 35 would already be 0. scale_ starts at
    // kLeastScale and only grows, so it is never zero.
    auto heightOf = [&](int days) { return days * plotHeight / scale_; };
    if (history.statistics) learnedY_ = baseline_ - heightOf(history.statistics->learnedLength);

    // Leaves bars_ empty, which drawDiaryChart takes as the sign to write its message; it also
    // avoids dividing by zero bars below.
    if (shown.empty()) return;
    const int width = size.width() - 2 * kMargin - kCaptionWidth;
    const int slot = std::max(1, width / static_cast<int>(shown.size()));
    // Three fifths of the slot, from 2 to 32 pixels. Twelve bars in a width of 520 get slots of
    // 452 / 12 = 37 and bars of 22; a single bar has the whole 452 but stays 32 wide, centred.
    const int barWidth = std::clamp(slot * 3 / 5, 2, 32);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        DiaryBar bar;
        bar.cycle = shown[i];
        // Only a missed cycle can be taller than the plot, as the others went into the scale. With
        // scale 35 and a plot of 126, 90 days would need 324 pixels and is cut to 126.
        const int height = std::min(heightOf(*shown[i].length), plotHeight);
        bar.cut = heightOf(*shown[i].length) > plotHeight;
        const int slotX = kMargin + static_cast<int>(i) * slot;
        bar.rect = QRect(slotX + (slot - barWidth) / 2, baseline_ - height, barWidth, height);
        bar.valueRect = QRect(slotX, bar.rect.top() - kTextHeight, slot, kTextHeight);
        bar.dateRect = QRect(slotX, baseline_ + 1, slot, kTextHeight);
        bars_.push_back(bar);
    }
}

void drawDiaryChart(QPainter& painter, const QRect& rect, const engine::CycleHistory& history,
                    const QPalette& palette)
{
    painter.save();
    // Moves the origin to the rectangle's corner, because the layout knows only its size. The save
    // above undoes this for the caller, so each way out needs its restore.
    painter.translate(rect.topLeft());
    painter.fillRect(QRect(QPoint(0, 0), rect.size()), palette.color(QPalette::Base));
    const QColor ink = palette.color(QPalette::Text);
    const DiaryChartLayout layout(history, rect.size());
    if (layout.bars().empty()) {
        painter.setPen(ink);
        painter.drawText(QRect(QPoint(0, 0), rect.size()), Qt::AlignCenter,
                         QStringLiteral("还没有完整的周期"));
        painter.restore();
        return;
    }
    const int right = rect.width() - DiaryChartLayout::kMargin;
    painter.setPen(ink);
    painter.drawLine(DiaryChartLayout::kMargin, layout.baseline(), right, layout.baseline());
    for (const DiaryBar& bar : layout.bars()) {
        if (bar.cycle.missed) {
            painter.fillRect(bar.rect, palette.color(QPalette::Mid));
            // The hatching has a transparent background, so the grey filled first shows between
            // its lines.
            painter.fillRect(bar.rect, QBrush(ink, Qt::BDiagPattern));
        } else {
            painter.fillRect(bar.rect, palette.color(QPalette::Highlight));
        }
        if (bar.cut) {
            // A gap across the bar's top says it goes on beyond the chart.
            painter.fillRect(QRect(bar.rect.left(), bar.rect.top() + 6, bar.rect.width(), 3),
                             palette.color(QPalette::Base));
        }
        painter.setPen(ink);
        painter.drawText(bar.valueRect, Qt::AlignHCenter | Qt::AlignBottom,
                         QString::number(*bar.cycle.length));
        painter.drawText(bar.dateRect, Qt::AlignHCenter | Qt::AlignTop, shortDate(bar.cycle.start));
    }
    // learnedY is set only when the history has statistics, which is why they are read below
    // without a test.
    if (const std::optional<int> y = layout.learnedY()) {
        QPen dashed(ink, 1, Qt::DashLine);
        painter.setPen(dashed);
        // The line runs 4 pixels into the caption's strip and the caption starts 4 further on. In
        // a width of 520 the line ends at 462 and the text starts at 466.
        painter.drawLine(DiaryChartLayout::kMargin, *y, right - kCaptionWidth + 4, *y);
        painter.setPen(ink);
        painter.drawText(QRect(right - kCaptionWidth + 8, *y - DiaryChartLayout::kTextHeight / 2,
                               kCaptionWidth - 8, DiaryChartLayout::kTextHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         diary::daysText(history.statistics->learnedLength));
    }
    painter.restore();
}

// Follows the same order as the bars, and names the dashed line only when there are statistics to
// draw it from.
QString diaryChartDescription(const engine::CycleHistory& history)
{
    const std::vector<engine::DiaryCycle> shown = DiaryChartLayout::shownCycles(history);
    if (shown.empty()) return QStringLiteral("周期长度柱状图：还没有完整的周期");
    QStringList parts;
    for (const engine::DiaryCycle& cycle : shown) {
        parts.append(QStringLiteral("%1 起 %2")
                         .arg(diary::dateText(cycle.start), diary::cycleLengthText(cycle)));
    }
    QString text = QStringLiteral("周期长度柱状图，从早到晚：") + parts.join(QStringLiteral("，"));
    if (history.statistics) {
        text += QStringLiteral("；虚线为学习周期 %1 天").arg(history.statistics->learnedLength);
    }
    return text;
}

DiaryChart::DiaryChart(QWidget* parent) : QWidget(parent)
{
    // A static local is initialised once, so further charts do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(chartRole);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("周期长度柱状图"));
    setAccessibleDescription(diaryChartDescription(history_));
}

void DiaryChart::setHistory(const engine::CycleHistory& history)
{
    // Keeps a copy, since painting happens later and the caller's object may have changed by then.
    history_ = history;
    const QString description = diaryChartDescription(history_);
    // Setting the description can notify a screen reader, so an unchanged text is left alone. The
    // repaint is asked for either way.
    if (accessibleDescription() != description) setAccessibleDescription(description);
    update();
}

QSize DiaryChart::sizeHint() const
{
    return {520, 170};
}

QSize DiaryChart::minimumSizeHint() const
{
    // At this width twelve bars still get slots of (420 - 12 - 56) / 12 = 29 pixels, with bars 17
    // wide.
    return {420, 140};
}

void DiaryChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawDiaryChart(painter, rect(), history_, palette());
    // Drawn after the chart, whose background fill would cover it, and one pixel inside the edge.
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        option.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
