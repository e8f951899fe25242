/*
 * Draws a whole year as twelve month grids with a legend, each day filled by its score, and turns
 * that picture into a screen image, a PNG, a PDF or a printed page. makeYearPicture gathers the
 * days, notes and cycle phases, setExportTitle adds the heading, and paintYear paints the result
 * through a YearLayout. The layout holds the geometry, so cellRect, which places a day, and dayAt,
 * which finds the day under a point, must stay inverses of each other. The days, notes and cycle
 * vectors are parallel: index 0 is 1 January in each.
 */
#include "YearRenderer.h"

#include "YearCaptions.h"

#include "lunar/lunar.h"
#include "toolkit/Palette.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace std::chrono;

constexpr int kMonthsPerRow = 4;
constexpr int kRows = 3;
// Six rows are the most a month can need: 31 days starting on a Saturday put the last day at (6 +
// 31 - 1) / 7 = row 5, counted from 0.
constexpr int kWeeks = 6;
constexpr int kMonthWidth = 7 * YearLayout::kCellWidth;
constexpr int kMonthHeight =
    YearLayout::kMonthTitleHeight + YearLayout::kWeekdayHeight + kWeeks * YearLayout::kCellHeight;

// The ramp's stops, pale to dark: a colour-blind-safe sequential scale.
constexpr std::array<QRgb, 9> kRamp{0xffffd9, 0xedf8b1, 0xc7e9b4, 0x7fcdbb, 0x41b6c4,
                                    0x1d91c0, 0x225ea8, 0x253494, 0x081d58};
const QColor kPaper(255, 255, 255);
const QColor kDarkInk(0, 0, 0);
const QColor kWeekend = colours::teal;

// Sunday comes first, to match YearLayout::column, which numbers Sunday 0 and Saturday 6.
const char* const kWeekdayHeads[7] = {"日", "一", "二", "三", "四", "五", "六"};

QString utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// Fills a small triangle in a corner of a cell: the chart date's top-left,
// the query date's bottom-left.
void corner(QPainter& painter, const QRect& cell, bool top, const QColor& ink)
{
    constexpr int size = 7;
    const int x = cell.left() + 1;
    // The lower triangle's base lies 4 pixels above the cell's last row and the triangle grows
    // upwards, which keeps it clear of the cycle strip in the last three rows.
    const int y = top ? cell.top() + 1 : cell.bottom() - 4;
    const int dy = top ? size : -size;
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + size, y);
    path.lineTo(x, y + dy);
    path.closeSubpath();
    painter.fillPath(path, ink);
}

void goodDot(QPainter& painter, const QRect& cell, const QColor& ink)
{
    // The pen is still off when this returns, so whatever draws lines or text next has to set its
    // own, as todayFrame and the legend's label do.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(cell.right() - 4.5, cell.top() + 5.5), 3, 3);
    painter.setBrush(Qt::NoBrush);
}

void todayFrame(QPainter& painter, const QRect& cell, const QColor& ink)
{
    painter.setPen(QPen(ink, 2));
    painter.setBrush(Qt::NoBrush);
    // A 2-pixel pen runs centred on a rectangle inset by 2, so the frame covers the band from 1 to
    // 3 pixels inside the cell and never spills into a neighbour.
    painter.drawRect(QRectF(cell).adjusted(2, 2, -2, -2));
}

// A day's fill, its cycle strip and its captions: the day of the month,
// and beneath it the lunar day, term or festival.
void paintCell(QPainter& painter, CellCaptions& captions, const YearPicture& picture, int index,
               const QRect& fill)
{
    // The index is used unchecked here and for the cycle below, so a cycle that is not empty must
    // hold a phase for every day.
    const engine::YearDay& day = picture.days[static_cast<std::size_t>(index)];
    const QColor colour = scoreColour(day.score);
    painter.fillRect(fill, colour);
    if (!picture.cycle.empty()) {
        const auto phase = picture.cycle[static_cast<std::size_t>(index)];
        painter.fillRect(QRect(fill.left(), fill.bottom() - 2, fill.width(), 3),
                         colours::cyclePhases[static_cast<std::size_t>(phase)]);
    }

    const QColor ink = inkOn(colour);
    const unsigned dayOfMonth = static_cast<unsigned>(year_month_day(day.day).day());
    captions.draw(QRect(fill.left(), fill.top() + 1, fill.width(), 13), 12, true, ink,
                  QString::number(dayOfMonth));
    // Notes may be fewer than the days, or absent altogether; such a day shows its number alone.
    if (index < static_cast<int>(picture.notes.size())) {
        const lunar::DayNote& note = picture.notes[static_cast<std::size_t>(index)];
        if (!note.label.empty()) {
            const bool special = !note.festival.empty() || !note.solarTerm.empty();
            captions.draw(QRect(fill.left(), fill.top() + 15, fill.width(), 10), 9, special, ink,
                          utf8(note.label));
        }
    }
}

// A day's marks, drawn over its captions.
void paintMarks(QPainter& painter, const YearPicture& picture, int index, const QRect& fill)
{
    const engine::YearDay& day = picture.days[static_cast<std::size_t>(index)];
    // The ink is worked out again from the same score, so the marks match the captions painted in
    // the first pass.
    const QColor ink = inkOn(scoreColour(day.score));
    if (day.good) {
        goodDot(painter, fill, ink);
    }
    // An unset date marks nothing. One day can carry all four marks at once, since the dot sits
    // top right, the triangles take the two left corners and the frame follows the edge.
    if (picture.chart && *picture.chart == day.day) {
        corner(painter, fill, true, ink);
    }
    if (picture.query && *picture.query == day.day) {
        corner(painter, fill, false, ink);
    }
    if (picture.today && *picture.today == day.day) {
        todayFrame(painter, fill, ink);
    }
}

// The days of the year: fills and captions, then the marks. Cells do not
// overlap, so this draws what painting each cell whole in turn would.
void paintDays(QPainter& painter, const YearPicture& picture, const YearLayout& layout)
{
    const int count = static_cast<int>(picture.days.size());
    CellCaptions captions(painter);
    for (int index = 0; index < count; ++index) {
        // The inset leaves a pixel of paper on each side, hence a 2-pixel line between
        // neighbouring fills. The marks below must use the same inset or they shift against the
        // fills.
        paintCell(painter, captions, picture, index, layout.cellRect(index).adjusted(1, 1, -1, -1));
    }
    captions.finish();
    for (int index = 0; index < count; ++index) {
        paintMarks(painter, picture, index, layout.cellRect(index).adjusted(1, 1, -1, -1));
    }
}

void paintMonth(QPainter& painter, const YearLayout& layout, int month)
{
    const QRect area = layout.monthRect(month);
    // The band stops 2 pixels short of the height reserved for it, which leaves a strip of paper
    // above the weekday heads.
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

// The legend: the ramp from low to high, then every mark with its meaning.
void paintLegend(QPainter& painter, const YearPicture& picture, const YearLayout& layout)
{
    const QRect area = layout.legendRect();
    const int mid = area.center().y();
    // x is a running cursor: each label and sample draws at x and then moves it on by its own
    // width plus a gap. Items therefore have to be drawn in reading order, and a longer text
    // pushes all that follow to the right.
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
    // Takes back part of the 14-pixel gap the label added, so the bar starts 6 pixels after the
    // text.
    x -= 8;
    constexpr int steps = 99;
    const int barWidth = 198;
    for (int s = 1; s <= steps; ++s) {
        // Each slice runs from one rounded boundary to the next, so slices meet without gaps or
        // overlaps even if the bar's width stops being a multiple of the steps. Now each is 2
        // pixels wide: s = 50 starts at 49 * 198 / 99 = 98 and ends at 100.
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

    const QRect sample(0, mid - 11, YearLayout::kCellWidth - 10, 22);
    // Paints a sample cell at the cursor and lets the caller's function draw on it with the same
    // helper the day cells use, so the legend cannot drift from the chart's marks.
    auto mark = [&](auto draw, const QString& text) {
        const QRect cell = sample.translated(x, 0);
        const QColor fill = scoreColour(60);
        painter.fillRect(cell, fill);
        draw(cell, inkOn(fill));
        x += cell.width() + 5;
        label(text);
    };
    const QString good = picture.floor ? QStringLiteral("好日子（≥%1分）").arg(*picture.floor)
                                       : QStringLiteral("好日子");
    mark([&](const QRect& c, const QColor& ink) { goodDot(painter, c, ink); }, good);
    mark([&](const QRect& c, const QColor& ink) { todayFrame(painter, c, ink); },
         QStringLiteral("今天"));
    mark([&](const QRect& c, const QColor& ink) { corner(painter, c, false, ink); },
         QStringLiteral("查询日期"));
    mark([&](const QRect& c, const QColor& ink) { corner(painter, c, true, ink); },
         QStringLiteral("图表日期"));
    if (!picture.cycle.empty()) {
        for (const auto phase : {engine::CyclePhase::Menstruation, engine::CyclePhase::Safe,
                                 engine::CyclePhase::Fertile}) {
            painter.fillRect(QRect(x, mid - 2, 18, 4),
                             colours::cyclePhases[static_cast<std::size_t>(phase)]);
            x += 22;
            label(QString::fromUtf8(engine::cyclePhaseText(phase)));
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
    // The test for emptiness covers the first call for year 0, which would otherwise match the
    // initial notesYear. It also means that a year whose notes came back empty is asked for again
    // on the next call.
    if (notesYear != y || notes.empty()) {
        notes = lunar::yearNotes(y);
        notesYear = y;
    }
    YearPicture picture;
    picture.year = y;
    // With no floor the threshold is the largest 32-bit value, far above the 1 to 99 the colour
    // scale spans.
    picture.days = engine::yearDays(birthdayA, birthdayB, y, floor.value_or(INT32_MAX));
    picture.notes = notes;
    picture.floor = floor;
    if (cycle) {
        // The phases are requested from 1 January for as many days as the year has, which lines
        // them up with picture.days. Without a cycle the vector stays empty, and the strips and
        // their legend entries are left out.
        for (const engine::CycleDay& d :
             engine::cycleDays(cycle->lastPeriodStart, cycle->length,
                               sys_days(year{y} / January / 1), engine::daysInYear(y))) {
            picture.cycle.push_back(d.phase);
        }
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
    // Trimming removes the four separating spaces when there is no couple text in front of the
    // floor.
    picture.subtitle = subtitle.trimmed();
}

// Everything vertical hangs from top_, so the header's room is added only here. A picture with a
// title needs a layout made with the header, because paintYear draws the title whenever there is
// one, and it would land on the first row of months.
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
    // Months count from 1. June gives i = 5, so column 5 % 4 = 1 and row 5 / 4 = 1: the second
    // month of the second row.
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
    // The blank cells before the 1st equal its weekday number. Day index 128 of 2002 is Thursday 9
    // May; 1 May is a Wednesday, column 3, so the row is (3 + 9 - 1) / 7 = 1 and the column is 4.
    const int row =
        (column(monthStart) + static_cast<int>(static_cast<unsigned>(ymd.day())) - 1) / 7;
    const QRect area = monthRect(month);
    return {area.left() + column(day) * kCellWidth,
            area.top() + kMonthTitleHeight + kWeekdayHeight + row * kCellHeight, kCellWidth,
            kCellHeight};
}

// Gives the index of the day under the point, or -1 for the margins, the gaps between months, the
// headings and the blank cells of a grid.
int YearLayout::dayAt(QPoint point) const
{
    for (int month = 1; month <= 12; ++month) {
        const QRect area = monthRect(month);
        if (!area.contains(point)) {
            continue;
        }
        const int row = (point.y() - area.top() - kMonthTitleHeight - kWeekdayHeight) / kCellHeight;
        // Integer division rounds towards zero, so a point just above the grid would also come out
        // as row 0; the headings need this test of their own.
        if (point.y() < area.top() + kMonthTitleHeight + kWeekdayHeight) {
            return -1;
        }
        const int col = (point.x() - area.left()) / kCellWidth;
        const engine::Date monthStart = sys_days(std::chrono::year{year_} / month / 1);
        // Undoes cellRect: row 1, column 4 in May 2002 gives 7 + 4 - 3 + 1 = 9. Blank cells before
        // the 1st come out below 1 and those after the month's end above its length, and both are
        // turned away below.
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
    // The 3 counts the gaps between four months and has to follow kMonthsPerRow if that changes.
    return {kMargin, monthsBottom + 8, kMonthsPerRow * kMonthWidth + 3 * kMonthGapX, kLegendHeight};
}

QColor scoreColour(int score)
{
    // Maps 1 to 99 onto the eight intervals between the nine stops, with scores beyond either end
    // taking the end colour. A score of 50 gives 49 / 98 * 8 = 4, exactly the middle stop.
    const double t = std::clamp((score - 1) / 98.0, 0.0, 1.0) * (kRamp.size() - 1);
    // The cap keeps i + 1 inside the ramp: 99 gives t = 8, so i becomes 7 and f becomes 1, which
    // is the last stop itself.
    const auto i = std::min(static_cast<std::size_t>(t), kRamp.size() - 2);
    const double f = t - static_cast<double>(i);
    const QColor a(kRamp[i]);
    const QColor b(kRamp[i + 1]);
    auto mix = [f](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * f)); };
    return {mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())};
}

QColor inkOn(const QColor& fill)
{
    // The ink of the higher contrast, white or black, which is at least
    // 4.58:1 on any fill.
    return colours::contrast(fill, colours::white) > colours::contrast(fill, kDarkInk)
               ? colours::white
               : kDarkInk;
}

void paintYear(QPainter& painter, const YearPicture& picture, const YearLayout& layout)
{
    // Works in the layout's own units whatever the painter's scale, so the screen, the image and
    // the page share it. The paper goes down first, and save and restore hand the painter back as
    // it came.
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

QImage yearImage(const YearPicture& picture, bool withHeader, qreal devicePixelRatio)
{
    const YearLayout layout(picture.year, withHeader);
    QImage image(layout.size() * devicePixelRatio, QImage::Format_RGB32);
    // Must be set before the painter opens on the image. The painter then keeps to layout units
    // while the image holds more pixels, twice as many each way at a ratio of 2. The new image's
    // pixels are undefined until paintYear lays the paper over all of them.
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    paintYear(painter, picture, layout);
    return image;
}

bool printYearPage(QPagedPaintDevice& device, const YearPicture& picture)
{
    // The page is set up before the painter begins, because the viewport read below depends on it.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Landscape);
    device.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const YearLayout layout(picture.year, true);
    const QRect page = painter.viewport();
    // The smaller ratio wins, so the whole year fits without distortion: ratios of 2.5 across and
    // 2.1 down scale by 2.1. The spare width is split evenly between the sides, while spare height
    // stays at the bottom.
    const double scale = std::min(page.width() / double(layout.size().width()),
                                  page.height() / double(layout.size().height()));
    painter.translate((page.width() - layout.size().width() * scale) / 2, 0);
    painter.scale(scale, scale);
    paintYear(painter, picture, layout);
    // Ending the painter here rather than in its destructor lets a failure to finish the page
    // reach the caller.
    return painter.end();
}

QByteArray yearPng(const YearPicture& picture)
{
    // The result is an empty array if encoding fails, so callers can test for that.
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
        // The writer lives in an inner block so that it is gone before the buffer is read, and the
        // buffer, declared outside, outlives it. The resolution comes before printing since it
        // decides the page's size in pixels and so the scale.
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
    // The index must be that of a real day: the -1 from dayAt has to be caught before calling.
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
        // A solar term that is also the day's festival is named once.
        if (!note.solarTerm.empty() && note.solarTerm != note.festival) {
            parts << utf8(note.solarTerm);
        }
    }
    parts << QStringLiteral("%1分").arg(day.score);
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
    if (!picture.cycle.empty()) {
        parts << QString::fromUtf8(
            engine::cyclePhaseText(picture.cycle[static_cast<std::size_t>(dayIndex)]));
    }
    return parts.join(QLatin1Char(' '));
}
