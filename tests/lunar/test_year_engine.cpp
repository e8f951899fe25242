// SPDX-License-Identifier: GPL-3.0-or-later
// A year of the couple's days, and what the calendar prints under each day.
#include "engine/engine.h"
#include "lunar/almanac.h"
#include "lunar/lunar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::makeDate;

// The year's good days are exactly the days a scan over the whole year
// lists after its first entry, and every score is the day reading's.
TEST(YearDays, AgreeWithTheScanAndTheDayReading)
{
    const struct {
        engine::Date a, b;
        int year, floor;
    } cases[] = {
        {makeDate(1990, 3, 8), makeDate(1992, 11, 20), 2027, 72}, // a pair
        {makeDate(1985, 6, 1), makeDate(1985, 6, 1), 2028, 85},   // single mode, leap year
        {makeDate(2027, 5, 10), makeDate(2026, 1, 1), 2027, 80},  // born within the year
        {makeDate(1960, 3, 8), makeDate(2030, 5, 1), 2023, 60},   // B not yet born all year
    };
    for (const auto& c : cases) {
        const auto days = engine::yearDays(c.a, c.b, c.year, c.floor);
        ASSERT_EQ(days.size(), static_cast<std::size_t>(engine::daysInYear(c.year)));
        // The scan, as the window runs it, starts no earlier than the later birthday.
        const engine::Date first =
            std::max(makeDate(c.year, 1, 1), engine::firstScoredDay(c.a, c.b));
        const int span = (makeDate(c.year, 12, 31) - first).count() + 1;
        const auto entries = span > 0 ? engine::goodDayEntries(c.a, c.b, first, span, c.floor)
                                      : std::vector<std::string>{};
        std::vector<std::string> good;
        const int gap = engine::birthdayGap(c.a, c.b);
        for (std::size_t i = 0; i < days.size(); ++i) {
            const auto& d = days[i];
            EXPECT_EQ(d.day, makeDate(c.year, 1, 1) + std::chrono::days(i));
            if (d.day < first) {
                // Before the later birthday: no score, never good.
                EXPECT_FALSE(d.scored);
                EXPECT_EQ(d.score, 0);
                EXPECT_FALSE(d.good);
                continue;
            }
            EXPECT_TRUE(d.scored);
            EXPECT_EQ(d.score, engine::dayReading(engine::dayCount(c.b, d.day), gap).score);
            EXPECT_EQ(d.good, d.score >= c.floor);
            if (d.day == first || d.good) {
                good.push_back(engine::goodDayEntry(d.score, d.day));
            }
        }
        EXPECT_EQ(good, entries) << c.year;
        EXPECT_EQ(days.back().day, makeDate(c.year, 12, 31));
    }
    EXPECT_EQ(engine::daysInYear(2028), 366);
    EXPECT_EQ(engine::daysInYear(2100), 365);
    EXPECT_EQ(engine::daysInYear(2000), 366);
}

// The published days of 2024's terms, and the terms within minutes of
// midnight that the formula alone would put on the wrong day.
TEST(SolarTerms, FallOnThePublishedDays)
{
    const char* published2024[lunar::kSolarTerms] = {
        "2024-1-6",  "2024-1-20",  "2024-2-4",  "2024-2-19",  "2024-3-5",  "2024-3-20",
        "2024-4-4",  "2024-4-19",  "2024-5-5",  "2024-5-20",  "2024-6-5",  "2024-6-21",
        "2024-7-6",  "2024-7-22",  "2024-8-7",  "2024-8-22",  "2024-9-7",  "2024-9-22",
        "2024-10-8", "2024-10-23", "2024-11-7", "2024-11-22", "2024-12-6", "2024-12-21"};
    const auto days = lunar::solarTermDays(2024);
    for (int i = 0; i < lunar::kSolarTerms; ++i) {
        EXPECT_EQ(engine::dateText(days[static_cast<std::size_t>(i)]), published2024[i])
            << lunar::solarTermName(i);
    }
    EXPECT_EQ(lunar::solarTermDays(2014)[4], makeDate(2014, 3, 6));  // 惊蛰 00:02
    EXPECT_EQ(lunar::solarTermDays(2016)[12], makeDate(2016, 7, 7)); // 小暑 00:03
    EXPECT_STREQ(lunar::solarTermName(0), "小寒");
    EXPECT_STREQ(lunar::solarTermName(23), "冬至");
}

TEST(YearNotes, FestivalsTermsAndLunarDays)
{
    const auto notes = lunar::yearNotes(2027);
    ASSERT_EQ(notes.size(), 365u);
    auto at = [&](int m, int d) -> const lunar::DayNote& {
        const auto offset = (makeDate(2027, m, d) - makeDate(2027, 1, 1)).count();
        return notes[static_cast<std::size_t>(offset)];
    };
    const struct {
        int month, day;
        const char* label;
    } labels[] = {
        {1, 1, "元旦"},  {2, 6, "春节"}, {2, 20, "元宵"},  {4, 5, "清明"},
        {6, 9, "端午"},  {8, 8, "七夕"}, {9, 15, "中秋"},  {10, 8, "重阳"},
        {10, 1, "国庆"}, {2, 4, "立春"}, {12, 22, "冬至"}, {8, 2, "七月"}, // 初一: the month
        {8, 20, "十九"}, {3, 8, "二月"},
    };
    for (const auto& l : labels) {
        EXPECT_EQ(at(l.month, l.day).label, l.label) << l.month << "-" << l.day;
    }
    EXPECT_EQ(at(8, 20).lunar, "七月十九");
    EXPECT_EQ(at(4, 5).solarTerm, "清明");
    EXPECT_EQ(at(4, 5).festival, "清明");
    // A leap month's first day is named with 闰; its fifteenth is no festival.
    const auto notes2025 = lunar::yearNotes(2025);
    const auto leapStart = (makeDate(2025, 7, 25) - makeDate(2025, 1, 1)).count();
    EXPECT_EQ(notes2025[static_cast<std::size_t>(leapStart)].label, "闰六月");
    // Beyond the lunar calendar's years there is no lunar text and no term.
    const auto far = lunar::yearNotes(2300);
    EXPECT_TRUE(far.front().lunar.empty());
    EXPECT_EQ(far.front().label, "元旦");
    EXPECT_TRUE(far[100].label.empty());
}

// Festivals that fall together are all named, the civil one first; 除夕
// is the twelfth month's last day, its 29th or 30th; 腊八 its 8th.
TEST(YearNotes, EveryFestivalOfTheDay)
{
    const struct {
        engine::Date day;
        std::vector<std::string> festivals;
        const char* label;
    } cases[] = {
        {makeDate(2033, 10, 1), {"国庆", "重阳"}, "国庆、重阳"},
        {makeDate(2020, 10, 1), {"国庆", "中秋"}, "国庆、中秋"},
        {makeDate(2025, 1, 28), {"除夕"}, "除夕"}, // 腊月廿九
        {makeDate(2024, 2, 9), {"除夕"}, "除夕"},  // 腊月三十
        {makeDate(2024, 2, 8), {}, "廿九"},        // not the last day that year
        {makeDate(2026, 2, 16), {"除夕"}, "除夕"}, // 腊月廿九
        {makeDate(2024, 1, 18), {"腊八"}, "腊八"},
        {makeDate(2025, 1, 7), {"腊八"}, "腊八"},
        {makeDate(2033, 10, 2), {}, "初十"},
        {makeDate(2024, 4, 4), {"清明"}, "清明"},
    };
    for (const auto& c : cases) {
        const int y = static_cast<int>(std::chrono::year_month_day(c.day).year());
        const auto notes = lunar::yearNotes(y);
        const lunar::DayNote& note =
            notes[static_cast<std::size_t>((c.day - makeDate(y, 1, 1)).count())];
        EXPECT_EQ(note.festivals, c.festivals) << engine::dateText(c.day);
        EXPECT_EQ(note.label, c.label) << engine::dateText(c.day);
        EXPECT_EQ(note.festival, c.festivals.empty() ? "" : c.label) << engine::dateText(c.day);
    }
    // Each lunar new year has exactly one eve, the day before it, in every
    // year answered for.
    for (int y = lunar::firstYear; y <= lunar::lastYear; ++y) {
        const auto notes = lunar::yearNotes(y);
        int eves = 0;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            if (std::find(notes[i].festivals.begin(), notes[i].festivals.end(), "除夕") !=
                notes[i].festivals.end()) {
                ++eves;
                ASSERT_LT(i + 1, notes.size());
                EXPECT_EQ(notes[i + 1].festivals.front(), "春节") << y;
            }
        }
        EXPECT_EQ(eves, 1) << y;
    }
}

} // namespace
