// SPDX-License-Identifier: GPL-3.0-or-later
// The day model: phases, rhythm values with their critical-day penalties,
// the combined rhythm and the day score.

#include "engine/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::DayReading;

// Penalty of a phase as listed in the rhythm table (none for negative phases).
double listedPenalty(int p, int length)
{
    // Half of 33 or 23 falls between two whole days, so phases 16 and 17, or 11 and 12, share the
    // 0.16 cut. Half of 28 is day 14 itself, which takes the full 0.24 with 0.08 on either side.
    // Negative phases match none of the tests and give 0.
    switch (length) {
    case 33:
        return p == 0 ? 0.24 : (p == 1 || p == 32) ? 0.08 : (p == 16 || p == 17) ? 0.16 : 0.0;
    case 23:
        return p == 0 ? 0.24 : (p == 1 || p == 22) ? 0.08 : (p == 11 || p == 12) ? 0.16 : 0.0;
    default:
        return (p == 0 || p == 14) ? 0.24 : (p == 1 || p == 13 || p == 15 || p == 27) ? 0.08 : 0.0;
    }
}

TEST(DayModel, ReadingAtDayCount10000AndGap1234)
{
    // The first argument is B's day count and the gap is added for A, so A stands at 11234. B's
    // intellectual phase is 10000 - 303 x 33 = 1, and A's is 11234 - 340 x 33 = 14.
    const DayReading r = engine::dayReading(10000, 1234);

    EXPECT_EQ(r.phasesB.intellectual, 1);
    EXPECT_EQ(r.phasesB.physical, 18);
    EXPECT_EQ(r.phasesB.emotional, 4);
    EXPECT_EQ(r.phasesA.intellectual, 14);
    EXPECT_EQ(r.phasesA.physical, 10);
    EXPECT_EQ(r.phasesA.emotional, 6);

    // B intellectual is phase 1: 0.18927549 less 0.08.
    const double expected[6] = {0.10927549, 0.45791930, -0.97895420,
                                0.39807618, 0.78190404, 0.97496676};
    // Values go by rhythm, B before A: indices 0 and 1 are intellectual, 2 and 3 physical, 4 and 5
    // emotional. The combined rhythm is 100 times their mean: the six sum to 1.74318757, which
    // gives 29.0531.
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(r.values[i], expected[i], 5e-9) << "value " << i;
    }
    EXPECT_NEAR(r.combined, 29.0531263, 5e-8);
    // 29.05 is cut to 29, halved to 14 and added to 50.
    EXPECT_EQ(r.score, 64);
    EXPECT_EQ(engine::percentText(r.combined), "29.0%");
}

TEST(DayModel, BothOnTheirBirthday)
{
    const DayReading r = engine::dayReading(0, 0);

    for (int p : {r.phasesA.intellectual, r.phasesA.physical, r.phasesA.emotional,
                  r.phasesB.intellectual, r.phasesB.physical, r.phasesB.emotional}) {
        EXPECT_EQ(p, 0);
    }
    for (float v : r.values) {
        EXPECT_EQ(v, -0.24f); // -0.23999999 as a 32-bit float
    }
    // Six float values of -0.23999999 summed in double, not six times -0.24.
    EXPECT_NEAR(r.combined, -23.9999995, 1e-7);
    EXPECT_GT(r.combined, -24.0);
    // Truncation toward zero: -23 / 2 = -11, so 39 and not 38.
    EXPECT_EQ(r.score, 39);
    // The text is cut, not rounded; rounding to one decimal would show -24.0%.
    EXPECT_EQ(engine::percentText(r.combined), "-23.9%");
}

TEST(DayModel, ScoreTruncatesTowardZeroTwice)
{
    struct Case {
        double combined;
        int score;
    };
    // Cutting happens before and after the halving, so everything strictly between -2 and 2 scores
    // 50. For -3.99 the steps are -3, then -1, then 49. The two cuts also explain the ends of the
    // range: 99.885 gives 99, 49, 99, and 100 would need a combined rhythm of 100.
    const Case cases[] = {
        {-23.9999995, 39}, {29.0531263, 64}, {0.0, 50},  {0.9, 50},  {-0.9, 50},
        {-1.5, 50},        {1.5, 50},        {-2.5, 49}, {2.5, 51},  {-3.99, 49},
        {99.885, 99},      {-99.885, 1},     {98.0, 99}, {-98.0, 1}, {-97.9, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::dayScore(c.combined), c.score) << "C = " << c.combined;
    }
}

TEST(DayModel, HighestAndLowestScoresOverAFullCommonPeriod)
{
    // With identical birthdays every combination of phases occurs once in
    // 21252 days (33 x 23 x 28).
    int best = 0, worst = 100, peakDay = -1, troughDay = -1;
    // The lengths 33, 23 and 28 share no factor, so the three phases repeat together only after
    // their product.
    for (int d = 0; d < 21252; ++d) {
        const DayReading r = engine::dayReading(d, 0);
        ASSERT_GE(r.score, 1) << "day " << d;
        ASSERT_LE(r.score, 99) << "day " << d;
        best = std::max(best, r.score);
        worst = std::min(worst, r.score);
        const auto& p = r.phasesB;
        // The phases nearest a quarter of each rhythm, where the sine is highest. None of them
        // carries a penalty, and neither do the three-quarter phases below.
        if (p.intellectual == 8 && p.physical == 6 && p.emotional == 7) {
            peakDay = d;
        }
        if (p.intellectual == 25 && p.physical == 17 && p.emotional == 21) {
            troughDay = d;
        }
    }
    EXPECT_EQ(best, 99);
    EXPECT_EQ(worst, 1);
    // Both days start at -1, so these checks fail if the loop never met the combination.
    ASSERT_GE(peakDay, 0);
    ASSERT_GE(troughDay, 0);
    EXPECT_EQ(engine::dayReading(peakDay, 0).score, 99);
    EXPECT_EQ(engine::dayReading(troughDay, 0).score, 1);
}

TEST(DayModel, ScoresStayWithinOneToNinetyNineForAnyGap)
{
    for (int gap : {1, 7, 14, 16, 17, 365, -365, 1000, 4321, -9999}) {
        // The range crosses zero, so unborn parties with negative phases are covered, also with
        // one party on each side of its birthday.
        for (int d = -3000; d < 3000; ++d) {
            const int s = engine::dayReading(d, gap).score;
            ASSERT_TRUE(s >= 1 && s <= 99) << "day " << d << " gap " << gap << " score " << s;
        }
    }
}

TEST(DayModel, PhaseKeepsTheSignOfTheDayCount)
{
    struct Case {
        int count, length, phase;
    };
    // The remainder takes the sign of the day count, unlike the cycle index, which is never
    // negative: -34 in a rhythm of 33 stays -1 and does not become 32.
    const Case cases[] = {
        {0, 33, 0},     {32, 33, 32},  {33, 33, 0},       {10000, 23, 18},
        {-5, 33, -5},   {-1, 28, -1},  {-28, 28, 0},      {-29, 28, -1},
        {-32, 33, -32}, {-34, 33, -1}, {-11234, 23, -10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::phase(c.count, c.length), c.phase)
            << c.count << " in a rhythm of " << c.length;
    }
}

TEST(DayModel, RhythmValueUsesTheAngleConstantAndRoundsToFloat)
{
    for (int length : engine::kRhythmLengths) {
        for (int p = -(length - 1); p < length; ++p) {
            // Keep the order of the operations. Dividing by the length instead of multiplying by
            // its reciprocal can change the last bit of the angle, and the results are compared
            // exactly.
            const double angle = static_cast<double>(p) * 6.284 * (1.0 / length);
            EXPECT_EQ(engine::rhythmValue(p, length), static_cast<float>(std::sin(angle)))
                << "phase " << p << " of " << length;
        }
    }
    // The peaks the score range rests on (6.284, not 2 pi).
    EXPECT_EQ(engine::rhythmValue(8, 33), 0.99887669f);
    EXPECT_EQ(engine::rhythmValue(6, 23), 0.99765426f);
    // The angle is 7 x 6.284 / 28 = 1.571, slightly past the quarter turn. Its sine is about
    // 0.99999998, which rounds to 1 as a float.
    EXPECT_EQ(engine::rhythmValue(7, 28), 1.0f);
    EXPECT_NEAR(engine::rhythmValue(-5, 33), -0.814648, 1e-6);
}

TEST(DayModel, PenaltiesFollowTheTableAndAreSubtractedInDouble)
{
    for (int length : engine::kRhythmLengths) {
        for (int p = -(length - 1); p < length; ++p) {
            const float value = engine::rhythmValue(p, length);
            const double cut = listedPenalty(p, length);
            // The float value is widened, the penalty taken off in double, and the result rounded
            // once to float. Subtracting in float could end on a neighbouring value.
            const float expected = static_cast<float>(static_cast<double>(value) - cut);
            EXPECT_EQ(engine::penalisedValue(p, length), expected)
                << "phase " << p << " of " << length;
        }
    }
    // Negative phases mirror penalised ones but are never penalised.
    EXPECT_EQ(engine::penalisedValue(-1, 33), engine::rhythmValue(-1, 33));
    EXPECT_EQ(engine::penalisedValue(-14, 28), engine::rhythmValue(-14, 28));
}

TEST(DayModel, EmotionalPhase14)
{
    // The angle is 14 x 6.284 / 28 = 3.142, just beyond pi, so the sine is slightly negative
    // instead of zero.
    EXPECT_NEAR(engine::rhythmValue(14, 28), -0.00040735, 5e-9);
    EXPECT_EQ(engine::penalisedValue(14, 28),
              static_cast<float>(static_cast<double>(engine::rhythmValue(14, 28)) - 0.24));
    // The readout leaves the penalty out: it shows about -0.04 percent on a day whose penalised
    // value is near -0.24.
    EXPECT_NEAR(engine::readoutPercent(14, 28), -0.0407346, 1e-7);
    EXPECT_EQ(engine::percentText(engine::readoutPercent(14, 28)), "-0.04%");
}

TEST(DayModel, NegativeDayCountIsNotPenalised)
{
    const DayReading r = engine::dayReading(-5, 0);
    EXPECT_EQ(r.phasesB.intellectual, -5);
    EXPECT_EQ(r.phasesB.physical, -5);
    EXPECT_EQ(r.phasesB.emotional, -5);
    EXPECT_NEAR(r.values[0], -0.814648, 1e-6);
    EXPECT_EQ(r.values[0], engine::rhythmValue(-5, 33));
    EXPECT_EQ(r.values[2], engine::rhythmValue(-5, 23));
    EXPECT_EQ(r.values[4], engine::rhythmValue(-5, 28));

    // Day count -1: phase -1 everywhere, so no penalty although 32, 22 and 27
    // (its positive counterparts) are critical days.
    const DayReading before = engine::dayReading(-1, 0);
    EXPECT_EQ(before.values[0], engine::rhythmValue(-1, 33));
    EXPECT_EQ(before.values[2], engine::rhythmValue(-1, 23));
    EXPECT_EQ(before.values[4], engine::rhythmValue(-1, 28));
}

TEST(DayModel, PartyAIsPartyBShiftedByTheGap)
{
    // B is ten days before birth while A, with the gap added, is at day 2. Neither -10 nor 2 is a
    // penalised phase, so all values are plain sines.
    const DayReading r = engine::dayReading(-10, 12);
    EXPECT_EQ(r.phasesB.intellectual, -10);
    EXPECT_EQ(r.phasesA.intellectual, 2);
    EXPECT_EQ(r.values[0], engine::rhythmValue(-10, 33));
    EXPECT_EQ(r.values[1], engine::rhythmValue(2, 33));
    EXPECT_EQ(r.values[3], engine::rhythmValue(2, 23));
    EXPECT_EQ(r.values[5], engine::rhythmValue(2, 28));
}

TEST(DayModel, ReadoutPercentIsTheUnpenalisedSineInDouble)
{
    EXPECT_EQ(engine::readoutPercent(0, 33), 0.0);
    EXPECT_EQ(engine::percentText(engine::readoutPercent(0, 23)), "0%");
    // Fifteen significant digits are more than a float holds, so this fails if the readout passes
    // through the float rhythm value.
    EXPECT_EQ(engine::generalText(engine::readoutPercent(8, 33)), "99.8876717191404");
    EXPECT_EQ(engine::generalText(engine::readoutPercent(14, 28)), "-0.0407346398941426");
}

TEST(DayModel, DayCountsAndGapFromDates)
{
    const engine::Date a = engine::makeDate(2002, 10, 1);
    const engine::Date b = engine::makeDate(2002, 10, 10);
    // The gap is positive when A is the older party, which is why adding it to B's day count gives
    // A's.
    EXPECT_EQ(engine::birthdayGap(a, b), 9);
    EXPECT_EQ(engine::birthdayGap(b, a), -9);
    // Born on a, on day b: the dates stand in the order of daysBetween.
    EXPECT_EQ(engine::dayCount(a, b), 9);
    EXPECT_EQ(engine::dayCount(b, a), -9);
    EXPECT_EQ(engine::dayCount(a, a), 0);
    // 27 years of 365 days plus 7 leap days make 9862, and 138 more days lead from 25 May to 10
    // October.
    EXPECT_EQ(engine::dayCount(engine::makeDate(1975, 5, 25), engine::makeDate(2002, 10, 10)),
              10000);
}

} // namespace
