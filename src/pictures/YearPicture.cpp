// SPDX-License-Identifier: GPL-3.0-or-later
#include "YearPicture.h"

#include "YearCaptions.h"

#include "engine/cycle_history.h"
#include "lunar/lunar.h"
#include "paint/Palette.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace std::chrono;

constexpr int kRows = 12 / YearLayout::kMonthsPerRow;
constexpr int kWeeks = 6;
constexpr int kMonthWidth = 7 * YearLayout::kCellWidth;
constexpr int kMonthHeight =
    YearLayout::kMonthTitleHeight + YearLayout::kWeekdayHeight + kWeeks * YearLayout::kCellHeight;

// The ramp's stops, pale to dark: a colour-blind-safe sequential scale whose
// neighbouring stops lie at least 6 apart in CIE lightness.
constexpr std::array<QRgb, 9> kRamp{0xffffd9, 0xe0f3a8, 0xb4e0b3, 0x7fcdbb, 0x41b6c4,
                                    0x1d91c0, 0x225ea8, 0x253494, 0x081d58};
const QColor kPaper(255, 255, 255);
const QColor kDarkInk(0, 0, 0);
const QColor kWeekend = colours::teal;
// A day before the couple's first score: neutral grey, hatched, grey ink
// (7:1 on the grey, 5:1 on the hatching).
const QColor kUnscoredFill(236, 236, 236);
const QColor kUnscoredHatch(200, 200, 200);
const QColor kUnscoredInk(77, 77, 77);

const char* const kWeekdayHeads[7] = {"日", "一", "二", "三", "四", "五", "六"};

QString utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// ---- The parts of a day's cell ------------------------------------------------
//
// A cell is the fill inside a 1-pixel gutter (the keyboard focus's). Rows of
// the fill, top to bottom: today's frame (0-1), the chart-date triangle and
// the good-day dot beside the day number (ink rows 3-11), one or two caption
// lines (13-23, 24-34), the query-date triangle and the cycle strip (36-40),
// today's frame (42-43); a blank row between each and the next. Captions
// keep 3 columns from the sides.

constexpr int kMarkSize = 5;     // the triangles' legs
constexpr int kCaptionInset = 3; // from each side of the fill to a caption's ink

struct CellParts {
    QRect fill;
    QRect number;
    QRect captions[2];
    QPointF chartCorner; // the chart-date triangle's right angle
    QPointF queryCorner;
    QPointF dot;
    QRect strip; // the cycle strip with its outline
};

CellParts cellParts(const QRect& cell)
{
    const QRect f = cell.adjusted(1, 1, -1, -1);
    const int x = f.left();
    const int y = f.top();
    return {f,
            QRect(x, y + 2, f.width(), 12),
            {QRect(x, y + 14, f.width(), 10), QRect(x, y + 25, f.width(), 10)},
            QPointF(x + 2, y + 2),
            QPointF(x + 2, y + 41),
            QPointF(f.right() - 3.5, y + 4.5),
            QRect(x + 8, y + 36, f.width() - 10, 5)};
}

// ---- Marks, each drawn from its anchor so that the legend shows them alike ----

// The chart date: a triangle in the top-left corner.
void chartMark(QPainter& painter, QPointF corner, const QColor& ink)
{
    QPainterPath path;
    path.moveTo(corner);
    path.lineTo(corner + QPointF(kMarkSize, 0));
    path.lineTo(corner + QPointF(0, kMarkSize));
    path.closeSubpath();
    painter.fillPath(path, ink);
}

// The query date: a triangle in the bottom-left corner (`corner` is its
// bottom-left point).
void queryMark(QPainter& painter, QPointF corner, const QColor& ink)
{
    QPainterPath path;
    path.moveTo(corner);
    path.lineTo(corner + QPointF(0, -kMarkSize));
    path.lineTo(corner + QPointF(kMarkSize, 0));
    path.closeSubpath();
    painter.fillPath(path, ink);
}

void goodDot(QPainter& painter, QPointF centre, const QColor& ink)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(centre, 2.5, 2.5);
    painter.setBrush(Qt::NoBrush);
}

// Today: a 2-pixel frame along the edges of the fill.
void todayFrame(QPainter& painter, const QRect& fill, const QColor& ink)
{
    painter.fillRect(QRect(fill.left(), fill.top(), fill.width(), 2), ink);
    painter.fillRect(QRect(fill.left(), fill.bottom() - 1, fill.width(), 2), ink);
    painter.fillRect(QRect(fill.left(), fill.top() + 2, 2, fill.height() - 4), ink);
    painter.fillRect(QRect(fill.right() - 1, fill.top() + 2, 2, fill.height() - 4), ink);
}

// Rectangles gathered by colour and filled a colour at a time: a PDF
// writer's cost is per call, and a year has some 700 of them.
class RectBatches {
public:
    void add(const QColor& colour, const QRect& rect)
    {
        for (auto& [c, rects] : batches_) {
            if (c == colour) {
                rects.append(rect);
                return;
            }
        }
        batches_.push_back({colour, {rect}});
    }
    void draw(QPainter& painter) const
    {
        if (painter.paintEngine()->type() != QPaintEngine::Pdf) {
            // An image fills a rectangle of one colour fastest on its own.
            for (const auto& [colour, rects] : batches_) {
                for (const QRect& rect : rects) {
                    painter.fillRect(rect, colour);
                }
            }
            return;
        }
        painter.save();
        painter.setPen(Qt::NoPen);
        for (const auto& [colour, rects] : batches_) {
            painter.setBrush(colour);
            painter.drawRects(rects);
        }
        painter.restore();
    }

private:
    std::vector<std::pair<QColor, QList<QRect>>> batches_;
};

// The cycle phase: a 3-pixel strip outlined in the day's ink, which stands
// out from any fill where the phase colours alone do not. A predicted phase
// is cut into short dashes by lines of black or white, whichever stands out
// more from the phase's colour, so that the dashes read in greyscale too.
// Outlines first, then the strips inside them, then the cuts.
struct CycleStrips {
    RectBatches outlines;
    RectBatches strips;
    RectBatches cuts;

    void add(const QRect& outline, const QColor& phase, const QColor& ink, bool predicted)
    {
        outlines.add(ink, outline);
        const QRect strip = outline.adjusted(1, 1, -1, -1);
        strips.add(phase, strip);
        if (predicted) {
            // Dashes of 3 or 4 pixels with a 1-pixel cut between.
            const int width = strip.width();
            const int dashes = std::max(2, (width + 1) / 4);
            for (int i = 1; i < dashes; ++i) {
                cuts.add(inkOn(phase), QRect(strip.left() + i * (width + 1) / dashes - 1,
                                             strip.top(), 1, strip.height()));
            }
        }
    }
    void draw(QPainter& painter) const
    {
        outlines.draw(painter);
        strips.draw(painter);
        cuts.draw(painter);
    }
};

// A day with no score: diagonal lines over the grey, every 6 pixels, cut
// to the fill.
void addHatching(QList<QLine>& lines, const QRect& fill)
{
    const int h = fill.height();
    for (int x = fill.left() - h; x <= fill.right(); x += 6) {
        // The line's points are (x + t, bottom - t).
        const int from = std::max(0, fill.left() - x);
        const int to = std::min(h - 1, fill.right() - x);
        if (from <= to) {
            lines.append(QLine(x + from, fill.bottom() - from, x + to, fill.bottom() - to));
        }
    }
}

void drawHatching(QPainter& painter, const QList<QLine>& lines)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kUnscoredHatch, 1));
    painter.drawLines(lines);
    painter.restore();
}

// The caption lines under a day number: the festivals of a day that has
// several, the first on a line and the others on the next; otherwise the
// note's one label.
QStringList captionLines(const lunar::DayNote& note)
{
    if (note.festivals.size() > 1 && note.label == note.festival) {
        QStringList others;
        for (std::size_t i = 1; i < note.festivals.size(); ++i) {
            others << utf8(note.festivals[i]);
        }
        return {utf8(note.festivals[0]), others.join(utf8(lunar::kFestivalSeparator))};
    }
    return note.label.empty() ? QStringList{} : QStringList{utf8(note.label)};
}

// A day's captions: the day of the month, and beneath it the lunar day,
// term or festivals.
void paintCaptions(CellCaptions& captions, const YearPicture& picture, int index,
                   const CellParts& parts)
{
    const engine::YearDay& day = picture.days[static_cast<std::size_t>(index)];
    const QColor ink = dayInk(day);
    const int widest = parts.fill.width() - 2 * kCaptionInset;
    const unsigned dayOfMonth = static_cast<unsigned>(year_month_day(day.day).day());
    captions.draw(parts.number, 11, true, ink, QString::number(dayOfMonth), widest);
    if (index < static_cast<int>(picture.notes.size())) {
        const lunar::DayNote& note = picture.notes[static_cast<std::size_t>(index)];
        const bool special = !note.festival.empty() || !note.solarTerm.empty();
        const QStringList lines = captionLines(note);
        for (int i = 0; i < lines.size(); ++i) {
            captions.draw(parts.captions[i], 9, special, ink, lines[i], widest);
        }
    }
}

// A day's marks, drawn over its fill.
void paintMarks(QPainter& painter, const YearPicture& picture, int index, const CellParts& parts)
{
    const engine::YearDay& day = picture.days[static_cast<std::size_t>(index)];
    const QColor ink = dayInk(day);
    if (day.good) {
        goodDot(painter, parts.dot, ink);
    }
    if (picture.chart && *picture.chart == day.day) {
        chartMark(painter, parts.chartCorner, ink);
    }
    if (picture.query && *picture.query == day.day) {
        queryMark(painter, parts.queryCorner, ink);
    }
    if (picture.today && *picture.today == day.day) {
        todayFrame(painter, parts.fill, ink);
    }
}

// The days of the year: fills, hatching and cycle strips, then captions,
// then marks. Cells do not overlap, so this draws what painting each cell
// whole in turn would.
void paintDays(QPainter& painter, const YearPicture& picture, const YearLayout& layout)
{
    const int count = static_cast<int>(picture.days.size());
    std::vector<CellParts> cells;
    cells.reserve(static_cast<std::size_t>(count));
    RectBatches fills;
    QList<QLine> hatching;
    CycleStrips strips;
    for (int index = 0; index < count; ++index) {
        const CellParts& parts = cells.emplace_back(cellParts(layout.cellRect(index)));
        const engine::YearDay& day = picture.days[static_cast<std::size_t>(index)];
        fills.add(dayFill(day), parts.fill);
        if (!day.scored) {
            addHatching(hatching, parts.fill);
        }
        if (!picture.cycle.empty()) {
            const engine::CycleDay& cycle = picture.cycle[static_cast<std::size_t>(index)];
            strips.add(parts.strip, colours::cyclePhases[static_cast<std::size_t>(cycle.phase)],
                       dayInk(day), cycle.predicted);
        }
    }
    fills.draw(painter);
    drawHatching(painter, hatching);
    strips.draw(painter);

    CellCaptions captions(painter);
    for (int index = 0; index < count; ++index) {
        paintCaptions(captions, picture, index, cells[static_cast<std::size_t>(index)]);
    }
    captions.finish();
    for (int index = 0; index < count; ++index) {
        paintMarks(painter, picture, index, cells[static_cast<std::size_t>(index)]);
    }
}

void paintMonth(QPainter& painter, const YearLayout& layout, int month)
{
    const QRect area = layout.monthRect(month);
    const QRect title(area.left(), area.top(), area.width(), YearLayout::kMonthTitleHeight - 2);
    painter.fillRect(title, colours::teal);
    painter.setPen(colours::white);
    painter.setFont(yearFont(13, true));
    painter.drawText(title, Qt::AlignCenter | Qt::TextDontClip, QStringLiteral("%1月").arg(month));

    painter.setFont(yearFont(12));
    for (int c = 0; c < 7; ++c) {
        painter.setPen(c == 0 || c == 6 ? kWeekend : colours::navy);
        painter.drawText(QRect(area.left() + c * YearLayout::kCellWidth,
                               area.top() + YearLayout::kMonthTitleHeight, YearLayout::kCellWidth,
                               YearLayout::kWeekdayHeight),
                         Qt::AlignCenter | Qt::TextDontClip, QString::fromUtf8(kWeekdayHeads[c]));
    }
}

bool inYear(const YearPicture& picture, const std::optional<engine::Date>& day)
{
    return day && !picture.days.empty() && *day >= picture.days.front().day &&
           *day <= picture.days.back().day;
}

// The legend: the ramp from low to high, then every mark the picture shows
// with its meaning (a mark no day of this year carries is not named).
void paintLegend(QPainter& painter, const YearPicture& picture, const YearLayout& layout)
{
    const QRect area = layout.legendRect();
    const int mid = area.center().y();
    int x = area.left();
    painter.setFont(yearFont(12));
    auto label = [&](const QString& text) {
        painter.setPen(kDarkInk);
        const int width = painter.fontMetrics().horizontalAdvance(text);
        painter.drawText(QRect(x, area.top(), width + 2, area.height()),
                         Qt::AlignVCenter | Qt::TextDontClip, text);
        x += width + 14;
    };

    label(QStringLiteral("评分 低"));
    x -= 8;
    constexpr int steps = 99;
    const int barWidth = 198;
    for (int s = 1; s <= steps; ++s) {
        painter.fillRect(QRect(x + (s - 1) * barWidth / steps, mid - 7,
                               s * barWidth / steps - (s - 1) * barWidth / steps, 14),
                         scoreColour(s));
    }
    painter.setPen(kDarkInk);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(x, mid - 7, barWidth, 14).adjusted(0, 0, -1, -1));
    x += barWidth + 4;
    label(QStringLiteral("高"));
    x += 8;

    // A sample cell per mark, with the mark where a day's cell has it.
    const QRect sample(0, mid - 10, 22, 20);
    auto mark = [&](auto draw, const QString& text, bool scored = true) {
        const QRect cell = sample.translated(x, 0);
        const engine::YearDay day{{}, 60, false, scored};
        painter.fillRect(cell, dayFill(day));
        if (!scored) {
            QList<QLine> hatching;
            addHatching(hatching, cell);
            drawHatching(painter, hatching);
        }
        draw(cell, dayInk(day));
        x += cell.width() + 5;
        label(text);
    };
    const QString good = picture.floor ? QStringLiteral("好日子（≥%1分）").arg(*picture.floor)
                                       : QStringLiteral("好日子");
    mark([&](const QRect& c,
             const QColor& ink) { goodDot(painter, QPointF(c.right() - 3.5, c.top() + 4.5), ink); },
         good);
    if (inYear(picture, picture.today)) {
        mark([&](const QRect& c, const QColor& ink) { todayFrame(painter, c, ink); },
             QStringLiteral("今天"));
    }
    if (inYear(picture, picture.query)) {
        mark(
            [&](const QRect& c, const QColor& ink) {
                queryMark(painter, QPointF(c.left() + 2, c.bottom() - 1), ink);
            },
            QStringLiteral("查询日期"));
    }
    if (inYear(picture, picture.chart)) {
        mark(
            [&](const QRect& c, const QColor& ink) {
                chartMark(painter, QPointF(c.left() + 2, c.top() + 2), ink);
            },
            QStringLiteral("图表日期"));
    }
    if (std::any_of(picture.days.begin(), picture.days.end(),
                    [](const engine::YearDay& d) { return !d.scored; })) {
        mark([](const QRect&, const QColor&) {}, QStringLiteral("未出生"), false);
    }
    if (!picture.cycle.empty()) {
        for (const auto phase : {engine::CyclePhase::Menstruation, engine::CyclePhase::Safe,
                                 engine::CyclePhase::Fertile}) {
            CycleStrips strip;
            strip.add(QRect(x, mid - 2, 20, 5),
                      colours::cyclePhases[static_cast<std::size_t>(phase)], kDarkInk, false);
            strip.draw(painter);
            x += 24;
            label(QString::fromUtf8(engine::cyclePhaseText(phase)));
        }
        // The dashes of a predicted phase, on the paper so that they stand
        // for any phase.
        if (std::any_of(picture.cycle.begin(), picture.cycle.end(),
                        [](const engine::CycleDay& d) { return d.predicted; })) {
            CycleStrips strip;
            strip.add(QRect(x, mid - 2, 20, 5), kPaper, kDarkInk, true);
            strip.draw(painter);
            x += 24;
            label(QStringLiteral("按记录预测"));
        }
    }
}

} // namespace

YearPicture makeYearPicture(int y, engine::Date birthdayA, engine::Date birthdayB,
                            std::optional<int> floor, std::optional<YearCycle> cycle)
{
    // A year's lunar notes take some milliseconds from ICU and stay the same
    // while the window redraws that year for every step of the chart: the
    // last year's are kept. Pictures are made on the main thread only.
    static int notesYear = 0;
    static std::vector<lunar::DayNote> notes;
    if (notesYear != y || notes.empty()) {
        notes = lunar::yearNotes(y);
        notesYear = y;
    }
    YearPicture picture;
    picture.year = y;
    picture.days = engine::yearDays(birthdayA, birthdayB, y, floor.value_or(INT32_MAX));
    picture.notes = notes;
    picture.floor = floor;
    picture.firstScored = engine::firstScoredDay(birthdayA, birthdayB);
    if (cycle) {
        picture.cycle =
            engine::diaryCycleDays(cycle->diaryStarts, cycle->lastPeriodStart, cycle->length,
                                   sys_days(year{y} / January / 1), engine::daysInYear(y));
    }
    return picture;
}

void setExportTitle(YearPicture& picture, const QString& couple)
{
    picture.title = QStringLiteral("节拍星 · %1年全年一览").arg(picture.year);
    QString subtitle = couple;
    if (picture.floor) {
        subtitle += QStringLiteral("    分数下限: %1分").arg(*picture.floor);
    }
    picture.subtitle = subtitle.trimmed();
}

YearLayout::YearLayout(int y, bool withHeader)
    : year_(y), top_(kMargin + (withHeader ? kHeaderHeight : 0)),
      first_(sys_days(std::chrono::year{y} / January / 1))
{
}

QSize YearLayout::size() const
{
    return {2 * kMargin + kMonthsPerRow * kMonthWidth + (kMonthsPerRow - 1) * kMonthGapX,
            legendRect().bottom() + 1 + kMargin};
}

QRect YearLayout::monthRect(int month) const
{
    const int i = month - 1;
    return {kMargin + (i % kMonthsPerRow) * (kMonthWidth + kMonthGapX),
            top_ + (i / kMonthsPerRow) * (kMonthHeight + kMonthGapY), kMonthWidth, kMonthHeight};
}

int YearLayout::column(engine::Date day)
{
    return static_cast<int>(weekday(day).c_encoding());
}

QRect YearLayout::cellRect(int dayIndex) const
{
    const engine::Date day = first_ + days(dayIndex);
    const year_month_day ymd(day);
    const int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const engine::Date monthStart = sys_days(ymd.year() / ymd.month() / 1);
    const int row =
        (column(monthStart) + static_cast<int>(static_cast<unsigned>(ymd.day())) - 1) / 7;
    const QRect area = monthRect(month);
    return {area.left() + column(day) * kCellWidth,
            area.top() + kMonthTitleHeight + kWeekdayHeight + row * kCellHeight, kCellWidth,
            kCellHeight};
}

int YearLayout::dayAt(QPoint point) const
{
    for (int month = 1; month <= 12; ++month) {
        const QRect area = monthRect(month);
        if (!area.contains(point)) {
            continue;
        }
        const int row = (point.y() - area.top() - kMonthTitleHeight - kWeekdayHeight) / kCellHeight;
        if (point.y() < area.top() + kMonthTitleHeight + kWeekdayHeight) {
            return -1;
        }
        const int col = (point.x() - area.left()) / kCellWidth;
        const engine::Date monthStart = sys_days(std::chrono::year{year_} / month / 1);
        const int dayOfMonth = row * 7 + col - column(monthStart) + 1;
        const int length = static_cast<int>(static_cast<unsigned>(
            year_month_day_last(std::chrono::year{year_} / month / last).day()));
        if (dayOfMonth < 1 || dayOfMonth > length) {
            return -1;
        }
        return static_cast<int>((monthStart - first_).count()) + dayOfMonth - 1;
    }
    return -1;
}

QRect YearLayout::legendRect() const
{
    const int monthsBottom = top_ + kRows * kMonthHeight + (kRows - 1) * kMonthGapY;
    return {kMargin, monthsBottom + 6,
            kMonthsPerRow * kMonthWidth + (kMonthsPerRow - 1) * kMonthGapX, kLegendHeight};
}

QColor scoreColour(int score)
{
    const double t = std::clamp((score - 1) / 98.0, 0.0, 1.0) * (kRamp.size() - 1);
    const auto i = std::min(static_cast<std::size_t>(t), kRamp.size() - 2);
    const double f = t - static_cast<double>(i);
    const QColor a(kRamp[i]);
    const QColor b(kRamp[i + 1]);
    auto mix = [f](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * f)); };
    return {mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())};
}

const std::array<QRgb, 9>& scoreRamp()
{
    return kRamp;
}

QColor inkOn(const QColor& fill)
{
    // The ink of the higher contrast, white or black, which is at least
    // 4.58:1 on any fill.
    return colours::contrast(fill, colours::white) > colours::contrast(fill, kDarkInk)
               ? colours::white
               : kDarkInk;
}

QColor dayFill(const engine::YearDay& day)
{
    return day.scored ? scoreColour(day.score) : kUnscoredFill;
}

QColor dayInk(const engine::YearDay& day)
{
    return day.scored ? inkOn(scoreColour(day.score)) : kUnscoredInk;
}

void paintYear(QPainter& painter, const YearPicture& picture, const YearLayout& layout)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRect(QPoint(0, 0), layout.size()), kPaper);
    if (!picture.title.isEmpty()) {
        painter.setPen(colours::navy);
        painter.setFont(yearFont(20, true));
        painter.drawText(QRect(YearLayout::kMargin, YearLayout::kMargin, 900, 26),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, picture.title);
        painter.setPen(kDarkInk);
        painter.setFont(yearFont(12));
        painter.drawText(QRect(YearLayout::kMargin, YearLayout::kMargin + 28, 1000, 16),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, picture.subtitle);
    }
    for (int month = 1; month <= 12; ++month) {
        paintMonth(painter, layout, month);
    }
    paintDays(painter, picture, layout);
    paintLegend(painter, picture, layout);
    painter.restore();
}

void paintFocus(QPainter& painter, const YearLayout& layout, int dayIndex)
{
    // Black with white dashes over it: seen against the paper and any fill.
    const QRectF ring = QRectF(layout.cellRect(dayIndex)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(ring);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawRect(ring);
    painter.restore();
}

QImage yearImage(const YearPicture& picture, bool withHeader, qreal devicePixelRatio, qreal scale)
{
    const YearLayout layout(picture.year, withHeader);
    const QSizeF size = QSizeF(layout.size()) * (scale * devicePixelRatio);
    QImage image(qCeil(size.width()), qCeil(size.height()), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(kPaper);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintYear(painter, picture, layout);
    return image;
}

bool printYearPage(QPagedPaintDevice& device, const YearPicture& picture)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Landscape);
    device.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const YearLayout layout(picture.year, true);
    const QRect page = painter.viewport();
    const double scale = std::min(page.width() / double(layout.size().width()),
                                  page.height() / double(layout.size().height()));
    painter.translate((page.width() - layout.size().width() * scale) / 2, 0);
    painter.scale(scale, scale);
    paintYear(painter, picture, layout);
    return painter.end();
}

QByteArray yearPng(const YearPicture& picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A lighter compression than zlib's default: a third faster to make for
    // a file a fifteenth larger.
    if (!yearImage(picture, true).save(&buffer, "PNG", 80)) {
        return {};
    }
    return buffer.data();
}

QByteArray yearPdf(const YearPicture& picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setTitle(picture.title);
        writer.setCreator(QStringLiteral("节拍星"));
        if (!printYearPage(writer, picture)) {
            return {};
        }
    }
    return buffer.data();
}

QString yearDayName(const YearPicture& picture, int dayIndex)
{
    const engine::YearDay& day = picture.days[static_cast<std::size_t>(dayIndex)];
    const year_month_day ymd(day.day);
    QStringList parts{QStringLiteral("%1年%2月%3日")
                          .arg(static_cast<int>(ymd.year()))
                          .arg(static_cast<unsigned>(ymd.month()))
                          .arg(static_cast<unsigned>(ymd.day())),
                      utf8(lunar::weekdayText(day.day))};
    if (dayIndex < static_cast<int>(picture.notes.size())) {
        const lunar::DayNote& note = picture.notes[static_cast<std::size_t>(dayIndex)];
        if (!note.lunar.empty()) {
            parts << QStringLiteral("农历") + utf8(note.lunar);
        }
        if (!note.festival.empty()) {
            parts << utf8(note.festival);
        }
        if (!note.solarTerm.empty() && note.solarTerm != note.festival) {
            parts << utf8(note.solarTerm);
        }
    }
    if (!day.scored) {
        parts << unscoredText(picture);
    } else {
        parts << QStringLiteral("%1分").arg(day.score);
    }
    if (day.good) {
        parts << QStringLiteral("好日子");
    }
    if (picture.today && *picture.today == day.day) {
        parts << QStringLiteral("今天");
    }
    if (picture.query && *picture.query == day.day) {
        parts << QStringLiteral("查询日期");
    }
    if (picture.chart && *picture.chart == day.day) {
        parts << QStringLiteral("图表日期");
    }
    if (const QString phase = cycleDayText(picture, dayIndex); !phase.isEmpty()) {
        parts << phase;
    }
    return parts.join(QLatin1Char(' '));
}

QString cycleDayText(const YearPicture& picture, int dayIndex)
{
    if (dayIndex < 0 || dayIndex >= static_cast<int>(picture.cycle.size())) {
        return {};
    }
    const engine::CycleDay& day = picture.cycle[static_cast<std::size_t>(dayIndex)];
    const QString phase = QString::fromUtf8(engine::cyclePhaseText(day.phase));
    return day.predicted ? QStringLiteral("预测") + phase : phase;
}

QString unscoredText(const YearPicture& picture)
{
    return QStringLiteral("尚未出生，评分从 %1 开始")
        .arg(QString::fromStdString(engine::dateText(picture.firstScored)));
}
