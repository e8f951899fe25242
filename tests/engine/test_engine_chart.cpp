// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/engine.h"

#include <gtest/gtest.h>

using engine::ChartGeometry;

TEST(ChartGeometry, DesignedSize)
{
    const ChartGeometry g{435, 266};
    // Halves are cut to whole pixels: 435 / 2 gives 217 and 266 / 2 gives 133. The amplitude of
    // 113 leaves 20 rows above the curve's top, 133 - 113 = 20.
    EXPECT_EQ(g.centre(), 217);
    EXPECT_EQ(g.axis(), 133);
    EXPECT_EQ(g.amplitude(), 113);
    // Whole days of 14 columns that fit left of the centre: 217 / 14 gives 15, so the first tick
    // stands at 217 - 15 x 14 = 7.
    EXPECT_EQ(g.firstTick(), 7);
    EXPECT_EQ(g.daysLeftOfCentre(), 15);
}

TEST(ChartGeometry, DayUnderAColumn)
{
    // The centre column 217 is the chart date; each day owns the 14 columns
    // around its tick (210..223 for the chart date).
    const engine::ChartGeometry g{435, 266};
    // Columns left of 210 need a floor division: 195 is 15 columns short of 210, which is day -2,
    // while cutting toward zero would give -1. Column 0 still belongs to day -15, whose columns
    // are 0..13.
    const struct {
        int x;
        int day;
    } cases[] = {{217, 0}, {210, 0}, {223, 0},  {224, 1},  {209, -1}, {231, 1},
                 {7, -15}, {0, -15}, {427, 15}, {432, 15}, {196, -1}, {195, -2}};
    for (const auto& c : cases) {
        EXPECT_EQ(g.dayAt(c.x), c.day) << "column " << c.x;
    }
}

TEST(ChartCurves, StayWithinRowsTwentyTo246)
{
    const ChartGeometry g{435, 266};
    // Both start far outside the chart, so the first row computed replaces them.
    int lowest = 1000, highest = -1000;
    for (int length : engine::kRhythmLengths) {
        // Phases keep the sign of the day count, so a rhythm of 33 days has phases -32..32.
        for (int phase = -(length - 1); phase < length; ++phase) {
            for (int column = 0; column < g.width; ++column) {
                const int row = engine::curveRow(g, column, phase, length);
                lowest = std::min(lowest, row);
                highest = std::max(highest, row);
            }
        }
    }
    EXPECT_EQ(lowest, 20); // the sine's top is reached; its bottom only nearly
    EXPECT_LE(highest, 246);
    EXPECT_GE(highest, 245);
}

TEST(ChartCurves, PhaseZeroCrossesTheAxisRisingAtTheCentre)
{
    const ChartGeometry g{435, 266};
    for (int length : engine::kRhythmLengths) {
        EXPECT_EQ(engine::curveRow(g, 217, 0, length), 133);
        // Rows count downward, so a positive value has a row below 133. Column 230 is 13 columns,
        // just under a day, past the centre.
        EXPECT_LT(engine::curveRow(g, 230, 0, length), 133); // higher values lie higher
        EXPECT_GT(engine::curveRow(g, 204, 0, length), 133);
    }
}

TEST(ChartCurves, CombinedCurveIsPressedDownInTheCriticalZone)
{
    const ChartGeometry g{435, 266};
    const engine::PartyPhases zero{0, 0, 0};
    // Six heights of 133, each lowered by 0.24 x 113 = 27.12 pixels.
    EXPECT_EQ(engine::combinedRow(g, 217, zero, zero), 160);
    // At the peaks no zone applies: the mean of the six curve heights.
    const engine::PartyPhases peak{8, 6, 7};
    const int row = engine::combinedRow(g, 217, peak, peak);
    EXPECT_GE(row, 20);
    EXPECT_LE(row, 22);
}

TEST(ChartTicks, LabelIsTheDayOfTheMonth)
{
    EXPECT_EQ(engine::tickLabel(engine::makeDate(2002, 10, 10)), "10");
    EXPECT_EQ(engine::tickLabel(engine::makeDate(2002, 10, 1)), "1");
    EXPECT_EQ(engine::tickLabel(engine::makeDate(2002, 9, 30)), "30");
}

TEST(CurveTable, HoldsEveryCurveRowAndZonedHeightBitForBit)
{
    // The designed chart and an odd width, every phase a party can have.
    for (const ChartGeometry g : {ChartGeometry{435, 266}, ChartGeometry{120, 81}}) {
        const engine::CurveTable table(g);
        for (int r = 0; r < 3; ++r) {
            const int length = engine::kRhythmLengths[r];
            for (int phase = -(length - 1); phase < length; ++phase) {
                const auto rows = table.rows(phase, r);
                const auto heights = table.zonedHeights(phase, r);
                // The sizes are asserted first because the loop below indexes both rows up to the
                // width.
                ASSERT_EQ(rows.size(), static_cast<std::size_t>(g.width));
                ASSERT_EQ(heights.size(), static_cast<std::size_t>(g.width));
                for (int column = 0; column < g.width; ++column) {
                    // The zoned height is taken from the unrounded curve value, not from the pixel
                    // row.
                    const double value = engine::curveValue(g, column, phase, length);
                    ASSERT_EQ(rows[column], engine::curveRow(g, column, phase, length))
                        << r << " " << phase << " " << column;
                    ASSERT_EQ(heights[column], engine::zonedHeight(g, value, r));
                }
            }
        }
        // The first phases outside the table: index 0 ends at 32 and index 1 begins at -22.
        EXPECT_THROW(table.rows(33, 0), std::out_of_range);
        EXPECT_THROW(table.zonedHeights(-23, 1), std::out_of_range);
    }
}
