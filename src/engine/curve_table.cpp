// SPDX-License-Identifier: GPL-3.0-or-later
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
        rows_[r].resize(static_cast<std::size_t>(entries));
        heights_[r].resize(static_cast<std::size_t>(entries));
        for (int k = 0; k < entries; ++k) {
            const double value = curveValue(g, k - reach(r), 0, kRhythmLengths[r]);
            rows_[r][k] = valueRow(g, value);
            heights_[r][k] = zonedHeight(g, value, r);
        }
    }
}

template <typename T>
std::span<const T> CurveTable::slice(const std::vector<T>& run, int phase, int rhythm) const
{
    if (rhythm < 0 || rhythm > 2 || phase <= -kRhythmLengths[rhythm] ||
        phase >= kRhythmLengths[rhythm]) {
        throw std::out_of_range("curve phase out of range");
    }
    const auto first = static_cast<std::size_t>(reach(rhythm) + ChartGeometry::dayWidth * phase);
    return std::span(run).subspan(first, static_cast<std::size_t>(std::max(geometry_.width, 0)));
}

std::span<const int> CurveTable::rows(int phase, int rhythm) const
{
    return slice(rows_.at(static_cast<std::size_t>(rhythm)), phase, rhythm);
}

std::span<const float> CurveTable::zonedHeights(int phase, int rhythm) const
{
    return slice(heights_.at(static_cast<std::size_t>(rhythm)), phase, rhythm);
}

} // namespace engine
