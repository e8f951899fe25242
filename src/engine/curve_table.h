// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart.h"

#include <array>
#include <span>
#include <vector>

namespace engine {

// Every curve row and zoned height a chart of one geometry can show,
// worked out once. A curve at phase p shows, at column c, the sine of
// step * (c - centre + 14 p): with |p| below the rhythm's length that is
// one of a fixed run of whole-number arguments, so a redraw reads each
// curve as one slice of the run instead of working out 433 sines.
// The numbers are those of curveRow and zonedHeight, bit for bit.
class CurveTable {
public:
    explicit CurveTable(const ChartGeometry& g);

    const ChartGeometry& geometry() const { return geometry_; }

    // The rows of the rhythm's (0 intellectual, 1 physical, 2 emotional)
    // curve at the columns 0 .. width - 1, for a phase as partyPhases gives
    // it (of magnitude below the rhythm's length; std::out_of_range
    // otherwise).
    std::span<const int> rows(int phase, int rhythm) const;
    // The same columns' zoned heights on the combined curve.
    std::span<const float> zonedHeights(int phase, int rhythm) const;

private:
    // The columns 0 .. width - 1 of one rhythm's run for the phase.
    template <typename T>
    std::span<const T> slice(const std::vector<T>& run, int phase, int rhythm) const;

    ChartGeometry geometry_;
    std::array<std::vector<int>, 3> rows_;
    std::array<std::vector<float>, 3> heights_;
};

} // namespace engine
