// SPDX-License-Identifier: GPL-3.0-or-later
// The pair comparison: sync offsets, full score and the default floor.

#include "engine/engine.h"

#include <gtest/gtest.h>

namespace {

TEST(PairComparison, WorkedGaps)
{
    struct Case {
        int gap, intellectualOffset, physicalOffset, emotionalOffset, fullScore, floor;
    };
    // Each offset is the gap's distance from the nearest multiple of the rhythm. Gap 42 is 9 past
    // 33, 4 short of 46 and 14 past 28, hence 9, -4 and 14. Gap 16 is still 16 for the
    // intellectual rhythm, but 7 short of 23 and 12 short of 28.
    const Case cases[] = {
        {0, 0, 0, 0, 100, 85},      {1, 1, 1, 1, 99, 85},          {-1, -1, -1, -1, 99, 85},
        {5, 5, 5, 5, 91, 83},       {10, 10, 10, 10, 70, 67},      {16, 16, -7, -12, 64, 61},
        {17, -16, -6, -11, 67, 64}, {-17, 16, 6, 11, 67, 64},      {14, 14, -9, 14, 59, 56},
        {-14, -14, 9, -14, 59, 56}, {42, 9, -4, 14, 75, 72},       {365, 2, -3, 1, 98, 85},
        {-365, -2, 3, -1, 98, 85},  {1000, 10, 11, -8, 71, 68},    {21252, 0, 0, 0, 100, 85},
        {-21252, 0, 0, 0, 100, 85}, {2 * 21252, 0, 0, 0, 100, 85}, {21253, 1, 1, 1, 99, 85},
    };
    for (const Case& c : cases) {
        const engine::PairComparison p = engine::comparePair(c.gap);
        EXPECT_EQ(p.gap, c.gap);
        EXPECT_EQ(p.intellectualOffset, c.intellectualOffset) << "gap " << c.gap;
        EXPECT_EQ(p.physicalOffset, c.physicalOffset) << "gap " << c.gap;
        EXPECT_EQ(p.emotionalOffset, c.emotionalOffset) << "gap " << c.gap;
        EXPECT_EQ(p.fullScore, c.fullScore) << "gap " << c.gap;
        EXPECT_EQ(engine::defaultFloor(p.fullScore), c.floor) << "gap " << c.gap;
    }
}

TEST(PairComparison, OffsetsStayInTheHalfRangeAndMatchTheGap)
{
    // The half is cut to a whole day: 33 gives 16, 23 gives 11, 28 gives 14.
    struct Rhythm {
        int length, half;
    };
    for (const Rhythm r : {Rhythm{33, 16}, Rhythm{23, 11}, Rhythm{28, 14}}) {
        // The bounds are multiples of 7, and so is each gap in between. As 7 shares no factor with
        // 33 or 23, all remainders of those two lengths occur, and for 28 the loop lands on the
        // tie at 14.
        for (int gap = -3 * 21252; gap <= 3 * 21252; gap += 7) {
            const int d = engine::syncOffset(gap, r.length);
            ASSERT_GE(d, -r.half) << "gap " << gap << " rhythm " << r.length;
            ASSERT_LE(d, r.half) << "gap " << gap << " rhythm " << r.length;
            // Together with the two bounds this fixes the offset completely for 33 and 23. For 28
            // both 14 and -14 would pass, so the sign at the tie is checked separately below.
            ASSERT_EQ((gap - d) % r.length, 0) << "gap " << gap << " rhythm " << r.length;
        }
    }
    // Only the emotional rhythm reaches both ends; 16/17 straddle the
    // intellectual half range.
    EXPECT_EQ(engine::syncOffset(14, 28), 14);
    // At exactly half a rhythm the offset takes the sign of the gap; the mirror test over a whole
    // period depends on this.
    EXPECT_EQ(engine::syncOffset(42, 28), 14);
    EXPECT_EQ(engine::syncOffset(-14, 28), -14);
    EXPECT_EQ(engine::syncOffset(16, 33), 16);
    EXPECT_EQ(engine::syncOffset(17, 33), -16);
    // -40 is 7 short of -33, the nearest multiple.
    EXPECT_EQ(engine::syncOffset(-40, 33), -7);
    EXPECT_EQ(engine::syncOffset(11, 23), 11);
    EXPECT_EQ(engine::syncOffset(12, 23), -11);
}

TEST(PairComparison, FullScoreOverAWholeCommonPeriod)
{
    // 100 exactly for multiples of 21252 days, 52..99 for every other gap;
    // a negative gap mirrors the offsets and keeps the full score.
    int lowest = 100;
    // Both ends are included, so the perfect score is checked at gap 0 and again at 21252, the
    // first gap at which all three rhythms realign.
    for (int gap = 0; gap <= 21252; ++gap) {
        const engine::PairComparison p = engine::comparePair(gap);
        const engine::PairComparison m = engine::comparePair(-gap);
        if (gap % 21252 == 0) {
            ASSERT_EQ(p.fullScore, 100) << "gap " << gap;
        } else {
            ASSERT_GE(p.fullScore, 52) << "gap " << gap;
            ASSERT_LE(p.fullScore, 99) << "gap " << gap;
        }
        ASSERT_EQ(m.fullScore, p.fullScore) << "gap " << gap;
        ASSERT_EQ(m.intellectualOffset, -p.intellectualOffset) << "gap " << gap;
        ASSERT_EQ(m.physicalOffset, -p.physicalOffset) << "gap " << gap;
        ASSERT_EQ(m.emotionalOffset, -p.emotionalOffset) << "gap " << gap;
        if (p.fullScore < lowest) {
            lowest = p.fullScore;
        }
    }
    // Shows that 52 is actually reached, so the lower bound above is exact.
    EXPECT_EQ(lowest, 52);
}

TEST(PairComparison, DefaultFloorBands)
{
    for (int f = 52; f <= 100; ++f) {
        // Three below the full score applies up to 85; the bands above slow the rise, so the floor
        // never drops as the score grows: 85 and 88 both give 82, 89 gives 83, and 97 to 100 give
        // 85.
        int expected = f - 3;
        if (f >= 86 && f <= 88) expected = 82;
        if (f >= 89 && f <= 92) expected = 83;
        if (f >= 93 && f <= 96) expected = 84;
        if (f >= 97) expected = 85;
        EXPECT_EQ(engine::defaultFloor(f), expected) << "full score " << f;
    }
}

TEST(PairComparison, TypedFloorIsBoundedBelowTheFullScore)
{
    struct Case {
        int floor, fullScore, bounded;
    };
    // The floor is held between 20 below the full score and the full score itself. With 64 the
    // range is 44..64, so 43 becomes 44, 65 becomes 64 and 50 stays. Negative input is raised to
    // the lower end like any other low value.
    const Case cases[] = {
        {85, 100, 85},   {80, 100, 80},   {79, 100, 80}, {0, 100, 80}, {-5, 100, 80},
        {100, 100, 100}, {101, 100, 100}, {50, 64, 50},  {43, 64, 44}, {65, 64, 64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::boundFloor(c.floor, c.fullScore), c.bounded)
            << c.floor << " with full score " << c.fullScore;
    }
}

} // namespace
