#include "curve_table.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// The furthest the phase term reaches to either side: 14 columns a day for
// phases up to length - 1.
int reach(int rhythm)
{
    return ChartGeometry::dayWidth * (kRhythmLengths[rhythm] - 1);
}

} // namespace

CurveTable::CurveTable(const ChartGeometry& g) : geometry_(g)
{
    for (int r = 0; r < 3; ++r) {
        // Entry k holds the curve at column k - reach with phase 0, which is
        // the value at any column and phase whose argument is the same.
        const int entries = std::max(g.width, 0) + 2 * reach(r);
        values_[r].resize(static_cast<std::size_t>(entries));
        heights_[r].resize(static_cast<std::size_t>(entries));
        for (int k = 0; k < entries; ++k) {
            const double value = curveValue(g, k - reach(r), 0, kRhythmLengths[r]);
            values_[r][k] = value;
            heights_[r][k] = zonedHeight(g, value, r);
        }
    }
}

std::size_t CurveTable::firstIndex(int phase, int rhythm) const
{
    if (rhythm < 0 || rhythm > 2 || phase <= -kRhythmLengths[rhythm] ||
        phase >= kRhythmLengths[rhythm]) {
        throw std::out_of_range("curve phase out of range");
    }
    return static_cast<std::size_t>(reach(rhythm) + ChartGeometry::dayWidth * phase);
}

std::span<const double> CurveTable::values(int phase, int rhythm) const
{
    return std::span(values_[rhythm])
        .subspan(firstIndex(phase, rhythm), static_cast<std::size_t>(std::max(geometry_.width, 0)));
}

std::span<const float> CurveTable::zonedHeights(int phase, int rhythm) const
{
    return std::span(heights_[rhythm])
        .subspan(firstIndex(phase, rhythm), static_cast<std::size_t>(std::max(geometry_.width, 0)));
}

} // namespace engine
