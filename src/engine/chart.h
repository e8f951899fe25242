// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cycle.h"
#include "dates.h"
#include "day_model.h"

#include <array>
#include <string>

namespace engine {

// The chart's pixel geometry for a drawing size W x H. One day is 14 pixels
// (two half-day widths); the chart date sits on the centre column.
struct ChartGeometry {
    int width;
    int height;

    bool operator==(const ChartGeometry&) const = default;

    static constexpr int halfDay = 7;
    static constexpr int dayWidth = 2 * halfDay;

    int centre() const { return width / 2; }
    int axis() const { return height / 2; }
    int amplitude() const { return height / 2 - 20; }
    int firstTick() const { return centre() % dayWidth; }
    int daysLeftOfCentre() const { return (centre() - firstTick()) / dayWidth; }
    // Days from the chart date to the day whose column holds pixel column x:
    // each day owns the 14 columns around its tick.
    int dayAt(int x) const
    {
        const int shifted = x - centre() + halfDay;
        return shifted >= 0 ? shifted / dayWidth : -((dayWidth - 1 - shifted) / dayWidth);
    }
};

// The sine of one rhythm curve at pixel column `column`, for the party's
// phase of that rhythm at the chart date (1 at the top of the curve).
double curveValue(const ChartGeometry& g, int column, int phase, int length);

// The row a curve value is drawn on.
int valueRow(const ChartGeometry& g, double value);

// Row of one rhythm curve at pixel column `column`: valueRow of curveValue.
int curveRow(const ChartGeometry& g, int column, int phase, int length);

// Row of the combined curve from the six curve values of a column, in the
// order A intellectual, physical, emotional, then B's: the mean of the six
// heights with each rhythm's critical zone pressed down.
int combinedValuesRow(const ChartGeometry& g, const std::array<double, 6>& values);

// The height of one curve value on the combined curve, before the mean:
// its row as a float, pressed down when it lies in the critical zone of its
// rhythm (0 intellectual, 1 physical, 2 emotional).
float zonedHeight(const ChartGeometry& g, double value, int rhythm);

// Row of the combined curve from the six zoned heights, in the order of
// combinedValuesRow.
int combinedHeightsRow(const std::array<float, 6>& heights);

// The same from the two parties' phases.
int combinedRow(const ChartGeometry& g, int column, const PartyPhases& a, const PartyPhases& b);

// Cycle-day index of the chart's leftmost day column, which shows the chart
// date less daysLeftOfCentre() days: the chart date's index counted back by
// those days, floor modulo the cycle length (which must be at least 1). The
// columns to its right follow one index each, wrapping after length - 1.
int firstBandIndex(const ChartGeometry& g, Date chartDate, Date lastPeriodStart, int length);

// The tick label of a day: the last two characters of its date text, or the
// last one when the first of them is "-" (the day of the month).
std::string tickLabel(Date day);

} // namespace engine
