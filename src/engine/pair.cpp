// SPDX-License-Identifier: GPL-3.0-or-later
#include "pair.h"

#include "day_model.h"

#include <cstdlib>

namespace engine {

int syncOffset(int gap, int length)
{
    const int half = length / 2;
    int d = gap % length;
    if (d > half) {
        d -= length;
    }
    if (d < -half) {
        d += length;
    }
    return d;
}

PairComparison comparePair(int gap)
{
    const auto [lengthI, lengthP, lengthE] = kRhythmLengths;
    PairComparison result{gap, syncOffset(gap, lengthI), syncOffset(gap, lengthP),
                          syncOffset(gap, lengthE), 0};

    // Ideal positions: two per rhythm, as symmetric about the peak as the
    // offset allows (physical odd offsets lean before the peak).
    const int intellectualSpread = std::abs(result.intellectualOffset),
              intellectualHalf = intellectualSpread / 2;
    const int physicalSpread = std::abs(result.physicalOffset), physicalHalf = physicalSpread / 2;
    const int emotionalSpread = std::abs(result.emotionalOffset),
              emotionalHalf = emotionalSpread / 2;
    const float values[6] = {
        rhythmValue(8 - intellectualHalf, lengthI),
        rhythmValue(8 + intellectualSpread - intellectualHalf, lengthI),
        rhythmValue(6 + physicalHalf, lengthP),
        rhythmValue(6 - physicalSpread + physicalHalf, lengthP),
        rhythmValue(7 - emotionalHalf, lengthE),
        rhythmValue(7 + emotionalSpread - emotionalHalf, lengthE),
    };
    double sum = 0.0;
    for (float v : values) {
        sum += v;
    }
    // The model's own lift of 0.012 before scaling: it lets a perfectly
    // synchronised pair reach a full score of exactly 100. Kept on purpose,
    // as every full score users have seen depends on it.
    sum += 0.012;
    result.fullScore = dayScore(sum * 100.0 * (1.0 / 6.0));
    return result;
}

int defaultFloor(int fullScore)
{
    int margin = 15;
    if (fullScore < 100) {
        margin = (3 * fullScore - 240) / 4;
    }
    if (fullScore < 85) {
        margin = 3;
    }
    return fullScore - margin;
}

int boundFloor(int floor, int fullScore)
{
    if (floor < fullScore - kFloorReach) {
        floor = fullScore - kFloorReach;
    }
    if (floor > fullScore) {
        floor = fullScore;
    }
    return floor;
}

} // namespace engine
