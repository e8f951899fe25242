// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart.h"

#include <cmath>

namespace engine {

namespace {

// The chart's half turn, 3.14159 rather than pi: the curves users know are
// drawn with it, pixel for pixel, so it is kept on purpose.
constexpr double kHalfTurn = 3.14159;

// Computes the pixel rows of the rhythm curves and of the combined curve, and the labels and
// cycle-day index for the columns. A phase becomes a sine in curveValue() and a row in valueRow();
// for the combined curve six sines pass through zonedHeight() and are averaged in
// combinedHeightsRow(). Rows grow downwards, so positive values lie above the axis.
struct Zone {
    double threshold;
    double factor;
};

// Critical zones of the combined curve, as fractions of the amplitude.
constexpr Zone kIntellectualZone{0.281, 3.5587188612099640642};
constexpr Zone kPhysicalZone{0.32, 3.125};
constexpr Zone kEmotionalZone{0.398, 2.5125628140703516297};

// Indexed by rhythm number, so the order must stay intellectual, physical, emotional.
constexpr Zone kZones[3] = {kIntellectualZone, kPhysicalZone, kEmotionalZone};

} // namespace

double curveValue(const ChartGeometry& g, int column, int phase, int length)
{
    // Pixels since the wave's zero crossing. With length 28 and phase 7 the centre column gives
    // 98, half of 7 * 28, so the angle is a quarter turn and the sine about 1.
    const int x = column - g.centre() + ChartGeometry::dayWidth * phase;
    return std::sin(kHalfTurn / (ChartGeometry::halfDay * length) * x);
}

int valueRow(const ChartGeometry& g, double value)
{
    return static_cast<int>(g.axis() - value * g.amplitude());
}

int curveRow(const ChartGeometry& g, int column, int phase, int length)
{
    return valueRow(g, curveValue(g, column, phase, length));
}

float zonedHeight(const ChartGeometry& g, double value, int rhythm)
{
    const Zone& zone = kZones[rhythm];
    const int amp = g.amplitude();
    float yc = static_cast<float>(g.axis() - value * amp);
    // The distance from the axis in whole pixels, without its sign, so the zone reaches equally
    // far above and below.
    const int dev = static_cast<int>(std::fabs(static_cast<double>(yc) - g.axis()));
    if (dev < amp * zone.threshold) {
        // Each factor is 1 / threshold, so the push fades to nothing at the zone's edge and the
        // curve does not jump. For the physical rhythm with amplitude 100, a distance of 0 moves
        // the row down by 24, 16 by 12, and one near 32 by almost 0.
        yc = static_cast<float>(static_cast<double>(yc) - (dev * zone.factor - amp) * 0.24);
    }
    return yc;
}

int combinedHeightsRow(const std::array<float, 6>& heights)
{
    double sum = 0.0;
    for (const float height : heights) {
        sum += height;
    }
    // Fractions are cut only here, after the mean, so those of the single heights still count.
    return static_cast<int>(sum * (1.0 / 6.0));
}

int combinedValuesRow(const ChartGeometry& g, const std::array<double, 6>& values)
{
    std::array<float, 6> heights{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Indexes 3 to 5 are B's values and wrap to the same three zones as A's.
        heights[i] = zonedHeight(g, values[i], static_cast<int>(i % 3));
    }
    return combinedHeightsRow(heights);
}

int combinedRow(const ChartGeometry& g, int column, const PartyPhases& a, const PartyPhases& b)
{
    const auto [lengthI, lengthP, lengthE] = kRhythmLengths;
    return combinedValuesRow(g, {curveValue(g, column, a.intellectual, lengthI),
                                 curveValue(g, column, a.physical, lengthP),
                                 curveValue(g, column, a.emotional, lengthE),
                                 curveValue(g, column, b.intellectual, lengthI),
                                 curveValue(g, column, b.physical, lengthP),
                                 curveValue(g, column, b.emotional, lengthE)});
}

std::string tickLabel(Date day)
{
    const std::string text = dateText(day);
    // The day of the month is not padded: "2027-3-1" gives "-1" and then "1", "2027-3-14" gives
    // "14".
    std::string last = text.substr(text.size() - 2);
    if (last[0] == '-') {
        last.erase(0, 1);
    }
    return last;
}

int firstBandIndex(const ChartGeometry& g, Date chartDate, Date lastPeriodStart, int length)
{
    const int centreIndex = cycleIndex(chartDate, lastPeriodStart, length);
    const int r = (centreIndex - g.daysLeftOfCentre()) % length;
    // The remainder takes the sign of the dividend, so a negative one is lifted into 0..length -
    // 1: index 3 less 25 days at length 28 gives -22, then 6.
    return r < 0 ? r + length : r;
}

} // namespace engine
