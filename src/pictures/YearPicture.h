// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The year at a glance as a picture: twelve month grids whose day cells are
// coloured by the couple's day score, with the good days, today, the query
// date and the chart date marked, the lunar day or festival under each day
// number, the cycle phases as a strip, and a legend. The window, its PNG,
// its PDF page and the command line all draw through here. QtGui only.

#include "engine/cycle.h"
#include "engine/year.h"
#include "lunar/almanac.h"

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QImage;
class QPagedPaintDevice;
class QPainter;

// The cycle as the cycle window holds it, while the overlay is on, with the
// cycle diary's recorded starts (none without a diary), which give the days
// they cover their own phases (engine::diaryCycleDays).
struct YearCycle {
    engine::Date lastPeriodStart;
    int length;
    std::vector<engine::Date> diaryStarts;

    friend bool operator==(const YearCycle&, const YearCycle&) = default;
};

// What the picture shows.
struct YearPicture {
    int year = 0;
    std::vector<engine::YearDay> days; // every day from 1 January
    std::vector<lunar::DayNote> notes; // the same days' lunar notes
    std::optional<int> floor;          // the good-day floor, named in the legend
    engine::Date firstScored{};        // the couple's first day with a score
    std::optional<engine::Date> today, query, chart;
    std::vector<engine::CycleDay> cycle; // every day's phase, empty without the overlay
    QString title;                       // above the months (the exports); none in the window
    QString subtitle;                    // under the title: the couple and the floor
};

// The picture for `year` from the effective birthdays A and B and the floor
// (no floor: no day is marked good).
YearPicture makeYearPicture(int year, engine::Date birthdayA, engine::Date birthdayB,
                            std::optional<int> floor, std::optional<YearCycle> cycle = {});

// The exports' title and subtitle: the program, the year, the couple and the floor.
void setExportTitle(YearPicture& picture, const QString& couple);

// Where things stand in the picture, in logical pixels: two rows of six
// months, so that the window fits a 1366 x 768 laptop screen unscaled. Weeks
// run from Sunday (日) to Saturday (六), as Chinese desktop calendars show
// them. A day's cell is tall and narrow: the day number, one or two caption
// lines, and a band for the query mark and the cycle strip, each clear of
// the others, inside a 1-pixel gutter that only the keyboard focus uses.
class YearLayout {
public:
    static constexpr int kMargin = 6;
    static constexpr int kMonthsPerRow = 6;
    static constexpr int kCellWidth = 31;
    static constexpr int kCellHeight = 46;
    static constexpr int kMonthTitleHeight = 17;
    static constexpr int kWeekdayHeight = 13;
    static constexpr int kMonthGapX = 6;
    static constexpr int kMonthGapY = 6;
    static constexpr int kHeaderHeight = 50;
    static constexpr int kLegendHeight = 24;

    YearLayout(int year, bool withHeader);

    int year() const { return year_; }
    QSize size() const;
    QRect monthRect(int month) const;   // month 1..12: title, weekdays and weeks
    QRect cellRect(int dayIndex) const; // dayIndex from 0 (1 January)
    int dayAt(QPoint point) const;      // the day index under a point, or -1
    QRect legendRect() const;
    static int column(engine::Date day); // 0 for Sunday

private:
    int year_;
    int top_; // the top of the first row of months
    engine::Date first_;
};

// The colour of a score: a sequential ramp from pale yellow through green and
// teal to navy, lighter for low scores and darker for high ones, so that its
// order reads in lightness alone. scoreRamp() gives its stops, pale to dark.
QColor scoreColour(int score);
const std::array<QRgb, 9>& scoreRamp();
// The text colour on a fill: dark on light fills, white on dark ones.
QColor inkOn(const QColor& fill);
// A day's fill and the colour of its numbers, captions and marks: the
// score's colour, or the grey of a day before the couple's first score
// (which is hatched as well).
QColor dayFill(const engine::YearDay& day);
QColor dayInk(const engine::YearDay& day);

// Paints the picture; the painter's coordinates are the layout's.
void paintYear(QPainter& painter, const YearPicture& picture, const YearLayout& layout);
// The keyboard focus on a day: a dotted line in the day's gutter, inside its
// own cell and clear of its marks and text.
void paintFocus(QPainter& painter, const YearLayout& layout, int dayIndex);

// The picture as an image of the layout's size times `scale`, at
// `devicePixelRatio` (the window's picture when it is not at its own size).
QImage yearImage(const YearPicture& picture, bool withHeader, qreal devicePixelRatio = 1,
                 qreal scale = 1);

// The picture on one A4 landscape page of a printer or PDF writer, scaled to
// fit inside its margins. False when the device cannot be painted on.
bool printYearPage(QPagedPaintDevice& device, const YearPicture& picture);

// The exports' bytes: a PNG of the picture with its title, and a one-page PDF.
// Empty when they cannot be made.
QByteArray yearPng(const YearPicture& picture);
QByteArray yearPdf(const YearPicture& picture);

// The accessible name of a day: "2027年8月20日 星期五 农历七月十九 90分 好日子",
// with the festivals or term and the marks of the day after it; a day before
// the couple's first score says so in place of the score.
QString yearDayName(const YearPicture& picture, int dayIndex);

// A day's cycle phase as the strip shows it: "受孕期", "预测受孕期" for a
// predicted one; empty without the overlay.
QString cycleDayText(const YearPicture& picture, int dayIndex);

// What a day before the couple's first score says instead of a readout.
QString unscoredText(const YearPicture& picture);
