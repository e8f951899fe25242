// SPDX-License-Identifier: GPL-3.0-or-later
// The menstrual cycle arithmetic: phase classes, cycle-day index and the
// expected delivery date.

#include "engine/engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::CyclePhase;
using engine::Date;
using engine::makeDate;
using std::chrono::days;

char letter(CyclePhase p)
{
    switch (p) {
    case CyclePhase::Menstruation:
        return 'M';
    case CyclePhase::Safe:
        return 'S';
    case CyclePhase::Fertile:
        return 'F';
    }
    // Reached only by a value outside the three phases. No expected string contains '?', so such a
    // value shows up as a mismatch.
    return '?';
}

TEST(Cycle, PhaseOfEveryIndex)
{
    // Menstruation 0-4, safe up to the fertile days, fertile, then the last
    // ten days safe.
    struct Case {
        int length, fertileFirst, fertileLast;
    };
    // The fertile days end 11 days before the cycle length and begin 19 before it, but not earlier
    // than index 5. Length 28 gives 9..17; length 23 would give 4 and is held at 5.
    const Case cases[] = {
        {21, 5, 10}, {23, 5, 12}, {24, 5, 13}, {25, 6, 14}, {28, 9, 17}, {30, 11, 19}, {60, 41, 49},
    };
    for (const Case& c : cases) {
        std::string expected(5, 'M');
        // Appends nothing for lengths 21, 23 and 24, where the fertile days follow menstruation
        // directly.
        expected.append(c.fertileFirst - 5, 'S');
        expected.append(c.fertileLast - c.fertileFirst + 1, 'F');
        expected.append(10, 'S');
        // Checks the table row itself: for 28 days, 5 + 4 + 9 + 10 letters must make 28.
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(c.length));

        std::string actual;
        for (int i = 0; i < c.length; ++i) {
            actual += letter(engine::cyclePhase(i, c.length));
        }
        EXPECT_EQ(actual, expected) << "cycle length " << c.length;
    }
}

TEST(Cycle, IndexIsFloorModuloTheLength)
{
    const Date start = makeDate(2002, 1, 1);
    struct Case {
        int days, length, index;
    };
    // Days before the start must still give an index from 0 to length - 1, which the % operator
    // alone does not: -1 % 28 is -1, but the index is 27. Likewise -10000 leaves -18 in a cycle of
    // 23, and -18 + 23 = 5.
    const Case cases[] = {
        {0, 28, 0},   {1, 28, 1},   {27, 28, 27},   {28, 28, 0},     {56, 28, 0},   {-56, 28, 0},
        {-1, 28, 27}, {-1, 21, 20}, {-1, 60, 59},   {-28, 28, 0},    {-29, 28, 27}, {-15, 28, 13},
        {30, 30, 0},  {365, 28, 1}, {-365, 28, 27}, {-10000, 23, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::cycleIndex(start + days(c.days), start, c.length), c.index)
            << c.days << " days, cycle length " << c.length;
    }
}

TEST(Cycle, LengthBoundsAndPhaseNames)
{
    // Lengths outside 21..60 are moved to the nearer bound rather than refused.
    EXPECT_EQ(engine::boundCycleLength(5), 21);
    EXPECT_EQ(engine::boundCycleLength(21), 21);
    EXPECT_EQ(engine::boundCycleLength(28), 28);
    EXPECT_EQ(engine::boundCycleLength(60), 60);
    EXPECT_EQ(engine::boundCycleLength(75), 60);
    EXPECT_STREQ(engine::cyclePhaseText(CyclePhase::Menstruation), "月经期");
    EXPECT_STREQ(engine::cyclePhaseText(CyclePhase::Safe), "安全期");
    EXPECT_STREQ(engine::cyclePhaseText(CyclePhase::Fertile), "受孕期");
}

TEST(Cycle, DaysFollowTheIndexAndEndOnTheLastDate)
{
    const Date start = makeDate(2002, 1, 1);
    // From two days before the start: indices 26, 27, 0, 1, ... of a 28-day cycle.
    const auto run = engine::cycleDays(start, 28, start - days(2), 40);
    ASSERT_EQ(run.size(), 40u);
    std::string letters;
    for (std::size_t i = 0; i < run.size(); ++i) {
        EXPECT_EQ(run[i].day, start - days(2) + days(static_cast<int>(i)));
        letters += letter(run[i].phase);
    }
    EXPECT_EQ(letters, "SSMMMMMSSSSFFFFFFFFFSSSSSSSSSSMMMMMSSSSF");

    // Ten days are asked for from the day before the last date, and the run stops after two
    // instead of passing the end of the calendar.
    const auto last = engine::cycleDays(start, 28, engine::kLastDate - days(1), 10);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last.back().day, engine::kLastDate);
    // A count of zero gives an empty run, so callers must not take its first day unchecked.
    EXPECT_TRUE(engine::cycleDays(start, 28, start, 0).empty());
}

TEST(Cycle, FirstBandIndexCountsBackFromTheCentre)
{
    // The leftmost day column shows the chart date less the days left of
    // the centre: 15 at the design width, 3 on a chart 100 pixels wide.
    const Date start = makeDate(2002, 1, 1);
    struct Case {
        int width, days, length, index;
    };
    // In the first row the leftmost day lies 15 days before the start, and -15 + 28 = 13. At width
    // 100 the centre is 50 and 50 / 14 gives 3 days, so the index is -3 + 28 = 25.
    const Case cases[] = {
        {435, 0, 28, 13}, {435, -1, 28, 12}, {435, 56, 28, 13}, {435, -56, 28, 13},
        {435, 0, 21, 6},  {435, 15, 60, 0},  {435, 14, 60, 59}, {435, 100000, 25, 10},
        {100, 0, 28, 25}, {100, 3, 28, 0},
    };
    for (const Case& c : cases) {
        const engine::ChartGeometry g{c.width, 266};
        EXPECT_EQ(engine::firstBandIndex(g, start + days(c.days), start, c.length), c.index)
            << "width " << c.width << ", " << c.days << " days, cycle length " << c.length;
    }
}

TEST(Cycle, DeliveryDateAndItsInverse)
{
    struct Case {
        Date lastPeriod;
        int length;
        Date delivery;
    };
    // Delivery is 280 days after the last period for a 28-day cycle, moved by the difference in
    // length: 30 days gives 282, 21 gives 273 and 60 gives 312.
    const Case cases[] = {
        {makeDate(2002, 1, 1), 28, makeDate(2002, 10, 8)},
        {makeDate(2002, 1, 1), 30, makeDate(2002, 10, 10)},
        {makeDate(2002, 1, 1), 21, makeDate(2002, 10, 1)},
        {makeDate(2002, 1, 1), 60, makeDate(2002, 11, 9)},
        {makeDate(2023, 6, 1), 28, makeDate(2024, 3, 7)}, // across a leap day
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::deliveryDate(c.lastPeriod, c.length), c.delivery)
            << engine::dateText(c.lastPeriod) << ", cycle length " << c.length;
        // The way back must use the same cycle length, or the start found is off by the
        // difference.
        EXPECT_EQ(engine::lastPeriodStart(c.delivery, c.length), c.lastPeriod)
            << engine::dateText(c.delivery) << ", cycle length " << c.length;
    }
}

} // namespace
