#include "engine/engine.h"

#include <gtest/gtest.h>

TEST(Numbers, PercentTextCutsNotRounds)
{
    EXPECT_EQ(engine::percentText(99.8876717191404), "99.8%");
}
