// SPDX-License-Identifier: GPL-3.0-or-later
// The range scan: good-day entries and their agreement with the day model.

#include "engine/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Date;
using engine::makeDate;
using std::chrono::days;

// The list the scan must produce, built day by day from the day model.
std::vector<std::string> listFromDayModel(Date birthdayA, Date birthdayB, Date chartDate, int span,
                                          int floor)
{
    std::vector<std::string> entries;
    const int gap = engine::birthdayGap(birthdayA, birthdayB);
    for (int offset = 0; offset < span; ++offset) {
        const Date day = chartDate + days(offset);
        const int score = engine::dayReading(engine::dayCount(birthdayB, day), gap).score;
        if (offset == 0 || score >= floor) {
            entries.push_back(engine::goodDayEntry(score, day));
        }
    }
    return entries;
}

TEST(GoodDayEntry, Texts)
{
    struct Case {
        int score;
        Date day;
        const char* entry;
        const char* dateText;
    };
    const Case cases[] = {
        {64, makeDate(2002, 10, 10), "64  2002-10-10", "2002-10-10"},
        {7, makeDate(2002, 10, 1), "7  2002-10-1", "2002-10-1"},
        {99, makeDate(2026, 12, 15), "99  2026-12-15", "2026-12-15"},
        {1, makeDate(999, 1, 1), "1  0999-1-1", "0999-1-1"},
    };
    for (const Case& c : cases) {
        const std::string entry = engine::goodDayEntry(c.score, c.day);
        EXPECT_EQ(entry, c.entry);
        EXPECT_EQ(engine::entryDateText(entry), c.dateText);
        EXPECT_EQ(engine::entryDate(entry, 2002), c.day);
        EXPECT_EQ(engine::entryScore(entry), c.score);
    }
}

TEST(GoodDayEntry, ReadingBrokenEntriesFails)
{
    try {
        engine::entryScore("");
        FAIL() << "an empty entry has no score";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
    try {
        engine::entryScore("x  2002-10-1");
        FAIL() << "no score";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
    }
    try {
        engine::entryDate("64  2002-10-", 2002);
        FAIL() << "no day";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "'2002-10-' is not a valid date and time");
    }
    EXPECT_EQ(engine::entryDateText(""), "");
    EXPECT_EQ(engine::entryDateText("64"), "");
}

TEST(GoodDayEntry, ScoreOrderIsTheWholeTextOrder)
{
    // A single-digit score stands right before the two-digit scores that
    // begin with its digit; equal texts keep their scan order.
    std::vector<std::string> entries{"95  2002-10-3",  "9  2002-10-1",  "87  2002-10-2",
                                     "87  2002-10-12", "87  2002-10-2", "9  2002-10-11"};
    engine::sortEntriesAsText(entries);
    const std::vector<std::string> expected{"87  2002-10-12", "87  2002-10-2", "87  2002-10-2",
                                            "9  2002-10-1",   "9  2002-10-11", "95  2002-10-3"};
    EXPECT_EQ(entries, expected);

    std::vector<std::string> mixed{"b", "A", "a", "B"};
    engine::sortEntriesAsText(mixed);
    EXPECT_EQ(mixed, (std::vector<std::string>{"A", "a", "b", "B"}));
}

TEST(GoodDayEntry, SpanIsBoundedToOneTo999)
{
    EXPECT_EQ(engine::boundSpan(-7), 1);
    EXPECT_EQ(engine::boundSpan(0), 1);
    EXPECT_EQ(engine::boundSpan(1), 1);
    EXPECT_EQ(engine::boundSpan(365), 365);
    EXPECT_EQ(engine::boundSpan(999), 999);
    EXPECT_EQ(engine::boundSpan(1000), 999);
}

TEST(GoodDayScan, MatchesTheWorkedDayReading)
{
    // Party B born 10000 days before 2002-10-10, party A 1234 days before B.
    const Date b = makeDate(1975, 5, 25);
    const Date a = makeDate(1972, 1, 7);
    EXPECT_EQ(engine::goodDayEntries(a, b, makeDate(2002, 10, 10), 1, 85),
              std::vector<std::string>{"64  2002-10-10"});
    EXPECT_EQ(engine::goodDayEntries(b, b, b, 1, 85), std::vector<std::string>{"39  1975-5-25"});
}

class GoodDayScanFixture : public ::testing::Test {
protected:
    const Date a = makeDate(1975, 3, 14);
    const Date b = makeDate(1978, 8, 2);
    const Date chart = makeDate(2002, 10, 1);
};

TEST_F(GoodDayScanFixture, SpanOneListsOnlyTheChartDateWhateverTheFloor)
{
    for (int floor : {-5, 0, 1, 50, 85, 99, 100, 1000}) {
        const auto entries = engine::goodDayEntries(a, b, chart, 1, floor);
        ASSERT_EQ(entries.size(), 1u) << "floor " << floor;
        EXPECT_EQ(engine::entryDate(entries[0], 2002), chart);
    }
}

TEST_F(GoodDayScanFixture, SpanZeroOrLessScansNothing)
{
    for (int span : {0, -1, -365}) {
        EXPECT_TRUE(engine::goodDayEntries(a, b, chart, span, 0).empty()) << "span " << span;
    }
}

TEST_F(GoodDayScanFixture, FloorZeroListsEveryDayInDateOrder)
{
    const auto entries = engine::goodDayEntries(a, b, chart, 365, 0);
    ASSERT_EQ(entries.size(), 365u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ASSERT_EQ(engine::entryDate(entries[i], 2002), chart + days(i)) << entries[i];
    }
    // The 365th day is the last one scanned.
    EXPECT_EQ(engine::entryDate(entries.back(), 2002), makeDate(2003, 9, 30));
}

TEST_F(GoodDayScanFixture, FloorAboveEveryScoreKeepsOnlyTheFirstEntry)
{
    const auto entries = engine::goodDayEntries(a, b, chart, 999, 100);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], listFromDayModel(a, b, chart, 1, 100)[0]);
}

TEST_F(GoodDayScanFixture, FloorIsInclusiveAndTheFirstDayIsListedRegardless)
{
    const auto all = engine::goodDayEntries(a, b, chart, 365, 0);
    // Take the floor from the score of a later day: that day must be listed.
    const int floor = engine::entryScore(all[100]);
    const auto listed = engine::goodDayEntries(a, b, chart, 365, floor);
    EXPECT_NE(std::find(listed.begin(), listed.end(), all[100]), listed.end());
    EXPECT_EQ(listed.front(), all.front());
    for (std::size_t i = 1; i < listed.size(); ++i) {
        EXPECT_GE(engine::entryScore(listed[i]), floor) << listed[i];
    }

    // The first day stays first even when it misses the floor.
    const int first = engine::entryScore(all.front());
    const auto high = engine::goodDayEntries(a, b, chart, 365, first + 1);
    EXPECT_EQ(high.front(), all.front());
}

TEST_F(GoodDayScanFixture, AppendKeepsWhatIsAlreadyThere)
{
    std::vector<std::string> out{"kept"};
    engine::appendGoodDayEntries(out, a, b, chart, 30, 0);
    ASSERT_EQ(out.size(), 31u);
    EXPECT_EQ(out[0], "kept");
    EXPECT_EQ(std::vector<std::string>(out.begin() + 1, out.end()),
              engine::goodDayEntries(a, b, chart, 30, 0));
}

TEST_F(GoodDayScanFixture, EndsOnTheLastDateThatReadsBack)
{
    // The scan never lists a day past 9999-12-31: such an entry would not
    // read back when picked.
    const engine::Date last = engine::kLastDate;
    const auto entries = engine::goodDayEntries(a, b, last - std::chrono::days(2), 999, 0);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(engine::entryDateText(entries.back()), "9999-12-31");
    EXPECT_EQ(engine::goodDayEntries(a, b, last, 999, 0).size(), 1u);
    for (const auto& entry : entries) {
        EXPECT_NO_THROW(engine::entryDate(entry, 2002)) << entry;
    }
}

TEST(GoodDayScan, AgreesWithTheDayModelOnEveryDay)
{
    // The scan steps through phases without the day model's arithmetic; every
    // score it lists must still be the day model's score for that day,
    // including days before either birthday (negative day counts) and gaps of
    // either sign.
    struct Case {
        Date a, b, chart;
    };
    const Case cases[] = {
        {makeDate(1975, 3, 14), makeDate(1978, 8, 2), makeDate(2026, 12, 15)},
        {makeDate(1978, 8, 2), makeDate(1975, 3, 14), makeDate(2026, 12, 15)},
        {makeDate(1980, 1, 1), makeDate(1980, 1, 1), makeDate(1979, 6, 1)},
        // Chart date before both birthdays: A's count crosses zero first, then B's.
        {makeDate(2000, 1, 1), makeDate(2001, 6, 15), makeDate(1999, 6, 1)},
        {makeDate(2001, 6, 15), makeDate(2000, 1, 1), makeDate(1999, 6, 1)},
        // Chart date between the two birthdays.
        {makeDate(1990, 5, 5), makeDate(1992, 2, 29), makeDate(1991, 1, 1)},
        {makeDate(1900, 1, 1), makeDate(2002, 10, 1), makeDate(1899, 12, 30)},
        {makeDate(1950, 7, 7), makeDate(1951, 7, 7), makeDate(2040, 1, 1)},
    };
    for (const Case& c : cases) {
        for (int floor : {0, 60, 85}) {
            EXPECT_EQ(engine::goodDayEntries(c.a, c.b, c.chart, 999, floor),
                      listFromDayModel(c.a, c.b, c.chart, 999, floor))
                << engine::dateText(c.a) << " / " << engine::dateText(c.b) << " from "
                << engine::dateText(c.chart) << ", floor " << floor;
        }
    }
}

TEST(GoodDayScan, AgreesWithTheDayModelFromEveryStartingPhase)
{
    // Chart dates on each side of B's birthday, one for every starting day
    // count in -300..300, so each phase wrap happens at every position.
    const Date a = makeDate(1984, 4, 4);
    const Date b = makeDate(1985, 11, 20);
    for (int start = -300; start <= 300; ++start) {
        const Date chart = b + days(start);
        ASSERT_EQ(engine::goodDayEntries(a, b, chart, 80, 0), listFromDayModel(a, b, chart, 80, 0))
            << "from day count " << start;
    }
}

} // namespace
