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
    PairComparison result{gap, syncOffset(gap, 33), syncOffset(gap, 23), syncOffset(gap, 28), 0};

    // Ideal positions: two per rhythm, as symmetric about the peak as the
    // offset allows (physical odd offsets lean before the peak).
    const int a33 = std::abs(result.d33), m33 = a33 / 2;
    const int a23 = std::abs(result.d23), m23 = a23 / 2;
    const int a28 = std::abs(result.d28), m28 = a28 / 2;
    const float values[6] = {
        rhythmValue(8 - m33, 33), rhythmValue(8 + a33 - m33, 33),
        rhythmValue(6 + m23, 23), rhythmValue(6 - a23 + m23, 23),
        rhythmValue(7 - m28, 28), rhythmValue(7 + a28 - m28, 28),
    };
    double sum = 0.0;
    for (float v : values) {
        sum += v;
    }
    sum += 0.012;
    const int r = static_cast<int>(sum * 100.0 * (1.0 / 6.0));
    result.fullScore = r / 2 + 50;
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

} // namespace engine
