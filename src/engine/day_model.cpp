// SPDX-License-Identifier: GPL-3.0-or-later
#include "day_model.h"

#include <cmath>

namespace engine {

namespace {

// The model's own full turn, 6.284 rather than 2 pi. It is kept on purpose:
// every score and readout users have seen and compared was computed with it.
constexpr double kTurn = 6.284;

} // namespace

// Positive when B was born later. dayReading adds this gap to B's day count to get A's, so the
// sign must not be turned round.
int birthdayGap(Date birthdayA, Date birthdayB)
{
    return daysBetween(birthdayA, birthdayB);
}

int dayCount(Date birthday, Date day)
{
    return daysBetween(birthday, day);
}

int phase(int count, int length)
{
    return count % length;
}

float rhythmValue(int p, int length)
{
    // Multiplies by the reciprocal, where readoutPercent divides. The two can differ in the last
    // bit, so neither expression can stand in for the other without changing results.
    const double angle = static_cast<double>(p) * kTurn * (1.0 / length);
    return static_cast<float>(std::sin(angle));
}

namespace {

// The critical-day penalty of a phase; the sets of one rhythm are disjoint.
double penalty(int p, int length)
{
    // The penalties sit around the start and the middle of a cycle. The middle of 28 is day 14
    // itself, which takes the full 0.24; the middles of 33 and 23 fall between two days, so 16 and
    // 17, or 11 and 12, take 0.16 each. The case labels need the three lengths to differ.
    switch (length) {
    case kRhythmLengths[0]: // intellectual
        if (p == 0) return 0.24;
        if (p == 1 || p == 32) return 0.08;
        if (p == 16 || p == 17) return 0.16;
        return 0.0;
    case kRhythmLengths[1]: // physical
        if (p == 0) return 0.24;
        if (p == 1 || p == 22) return 0.08;
        if (p == 11 || p == 12) return 0.16;
        return 0.0;
    case kRhythmLengths[2]: // emotional
        if (p == 0 || p == 14) return 0.24;
        if (p == 1 || p == 13 || p == 15 || p == 27) return 0.08;
        return 0.0;
    default:
        return 0.0;
    }
}

} // namespace

float penalisedValue(int p, int length)
{
    const float value = rhythmValue(p, length);
    const double cut = penalty(p, length);
    // An exact comparison works here because penalty returns the literal 0.0 for an ordinary day.
    if (cut == 0.0) {
        return value;
    }
    // Subtracts in double and rounds to float once, at the end; doing it in float could change the
    // last bit and with it a score.
    return static_cast<float>(static_cast<double>(value) - cut);
}

double readoutPercent(int p, int length)
{
    return std::sin(static_cast<double>(p) * kTurn / length) * 100.0;
}

PartyPhases partyPhases(int count)
{
    return {phase(count, kRhythmLengths[0]), phase(count, kRhythmLengths[1]),
            phase(count, kRhythmLengths[2])};
}

double combinedRhythm(float bI, float aI, float bP, float aP, float bE, float aE)
{
    // The first value is widened so that the whole sum runs in double. Floating-point addition
    // depends on order, so the sequence of terms is part of the result.
    double sum = static_cast<double>(bI);
    sum += aI;
    sum += bP;
    sum += aP;
    sum += bE;
    sum += aE;
    return sum * 100.0 * (1.0 / 6.0);
}

int dayScore(double combined)
{
    // Both the cast and the halving cut toward zero: 57.9 gives 57, 28 and a score of 78, while
    // -57.9 gives -57, -28 and 22. Rounding or halving before the cast would shift some scores.
    const int truncated = static_cast<int>(combined);
    return truncated / 2 + 50;
}

DayReading dayReading(int dayCountB, int gap)
{
    DayReading reading{};
    reading.phasesB = partyPhases(dayCountB);
    // The gap is B's birthday minus A's, so adding it to the days B has lived gives the days A has
    // lived: with B born 10 days after A, count 100 becomes 110.
    reading.phasesA = partyPhases(dayCountB + gap);
    const auto& a = reading.phasesA;
    const auto& b = reading.phasesB;
    const auto [lengthI, lengthP, lengthE] = kRhythmLengths;
    // B comes before A within each rhythm, the argument order of combinedRhythm, although the
    // phases are held per party.
    reading.values = {
        penalisedValue(b.intellectual, lengthI), penalisedValue(a.intellectual, lengthI),
        penalisedValue(b.physical, lengthP),     penalisedValue(a.physical, lengthP),
        penalisedValue(b.emotional, lengthE),    penalisedValue(a.emotional, lengthE)};
    const auto& v = reading.values;
    reading.combined = combinedRhythm(v[0], v[1], v[2], v[3], v[4], v[5]);
    reading.score = dayScore(reading.combined);
    return reading;
}

} // namespace engine
