// SPDX-License-Identifier: GPL-3.0-or-later
// Lunar dates and their texts: the text tables, known conversions across
// new years and leap months, and the edges of the years answered for.

#include "lunar/lunar.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using engine::Date;
using engine::makeDate;
using lunar::LunarDate;

TEST(LunarText, Days)
{
    struct Case {
        int day;
        const char* text;
    };
    const Case cases[] = {
        {1, "初一"},  {9, "初九"},  {10, "初十"}, {11, "十一"}, {19, "十九"}, {20, "二十"},
        {21, "廿一"}, {29, "廿九"}, {30, "三十"}, {0, ""},      {31, ""},     {-1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lunar::dayText(c.day), c.text) << "day " << c.day;
    }
}

TEST(LunarText, Months)
{
    struct Case {
        int month;
        bool leap;
        const char* text;
    };
    const Case cases[] = {
        {1, false, "正月"},  {2, true, "闰二月"}, {6, true, "闰六月"}, {9, false, "九月"},
        {10, false, "十月"}, {11, false, "冬月"}, {12, false, "腊月"}, {11, true, "闰冬月"},
        {0, false, ""},      {13, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lunar::monthText(LunarDate{1, c.month, c.leap, 1}), c.text)
            << "month " << c.month << (c.leap ? " leap" : "");
    }
}

TEST(LunarText, YearNamesAndAnimals)
{
    struct Case {
        int cycleYear;
        const char* name;
        const char* animal;
    };
    const Case cases[] = {
        {1, "甲子年", "鼠"},  {2, "乙丑年", "牛"},  {11, "甲戌年", "狗"}, {40, "癸卯年", "兔"},
        {43, "丙午年", "马"}, {44, "丁未年", "羊"}, {57, "庚申年", "猴"}, {60, "癸亥年", "猪"},
        {0, "", ""},          {61, "", ""},
    };
    for (const Case& c : cases) {
        const LunarDate date{c.cycleYear, 1, false, 1};
        EXPECT_EQ(lunar::stemBranchYear(date), c.name) << "cycle year " << c.cycleYear;
        EXPECT_EQ(lunar::zodiac(date), c.animal) << "cycle year " << c.cycleYear;
    }
    // A full text is never built from a part that is out of range.
    EXPECT_EQ(lunar::lunarText(LunarDate{0, 1, false, 1}), "");
    EXPECT_EQ(lunar::lunarText(LunarDate{1, 13, false, 1}), "");
    EXPECT_EQ(lunar::lunarText(LunarDate{1, 1, false, 31}), "");
}

TEST(LunarText, Weekdays)
{
    struct Case {
        Date day;
        const char* text;
    };
    const Case cases[] = {
        {makeDate(2027, 8, 8), "星期日"},   {makeDate(2027, 8, 9), "星期一"},
        {makeDate(2023, 3, 22), "星期三"},  {makeDate(1970, 1, 1), "星期四"},
        {makeDate(1969, 12, 31), "星期三"}, {makeDate(1900, 1, 1), "星期一"},
        {makeDate(2100, 12, 31), "星期五"}, {makeDate(2026, 2, 14), "星期六"},
        {makeDate(2026, 2, 13), "星期五"},  {makeDate(2026, 2, 12), "星期四"},
        {makeDate(2026, 2, 10), "星期二"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lunar::weekdayText(c.day), c.text) << engine::dateText(c.day);
    }
}

TEST(LunarDate, KnownDays)
{
    struct Case {
        Date day;
        const char* text;
        const char* animal;
    };
    const Case cases[] = {
        // The double seventh of two summers.
        {makeDate(2026, 8, 18), "丙午年七月初六", "马"},
        {makeDate(2027, 8, 8), "丁未年七月初七", "羊"},
        // New years: the last day of the old year and the first of the new.
        {makeDate(2026, 2, 16), "乙巳年腊月廿九", "蛇"},
        {makeDate(2026, 2, 17), "丙午年正月初一", "马"},
        {makeDate(2024, 2, 9), "癸卯年腊月三十", "兔"},
        {makeDate(2024, 2, 10), "甲辰年正月初一", "龙"},
        // Leap months: the day before, the first day, the last day, the day after.
        {makeDate(2023, 3, 21), "癸卯年二月三十", "兔"},
        {makeDate(2023, 3, 22), "癸卯年闰二月初一", "兔"},
        {makeDate(2023, 4, 19), "癸卯年闰二月廿九", "兔"},
        {makeDate(2023, 4, 20), "癸卯年三月初一", "兔"},
        {makeDate(2020, 5, 23), "庚子年闰四月初一", "鼠"},
        {makeDate(2020, 6, 20), "庚子年闰四月廿九", "鼠"},
        {makeDate(2020, 6, 21), "庚子年五月初一", "鼠"},
        {makeDate(2025, 7, 25), "乙巳年闰六月初一", "蛇"},
        {makeDate(2025, 8, 22), "乙巳年闰六月廿九", "蛇"},
        {makeDate(2025, 8, 23), "乙巳年七月初一", "蛇"},
        // Months whose new moon falls within minutes of midnight, and leap
        // months, where ICU's own answer is a day or a month off.
        {makeDate(2027, 2, 5), "丙午年腊月廿九", "马"},
        {makeDate(2027, 2, 6), "丁未年正月初一", "羊"},
        {makeDate(2027, 3, 7), "丁未年正月三十", "羊"},
        {makeDate(2027, 3, 8), "丁未年二月初一", "羊"},
        {makeDate(2030, 2, 2), "己酉年腊月三十", "鸡"},
        {makeDate(2030, 2, 3), "庚戌年正月初一", "狗"},
        {makeDate(2030, 3, 4), "庚戌年二月初一", "狗"},
        {makeDate(2018, 11, 7), "戊戌年九月三十", "狗"},
        {makeDate(2018, 11, 8), "戊戌年十月初一", "狗"},
        {makeDate(2012, 8, 17), "壬辰年七月初一", "龙"},
        {makeDate(1987, 7, 25), "丁卯年六月三十", "兔"},
        {makeDate(1987, 7, 26), "丁卯年闰六月初一", "兔"},
        {makeDate(1987, 8, 24), "丁卯年七月初一", "兔"},
        {makeDate(1987, 9, 23), "丁卯年八月初一", "兔"},
        {makeDate(1917, 3, 23), "丁巳年闰二月初一", "蛇"},
        {makeDate(1922, 8, 22), "壬戌年六月三十", "狗"},
        {makeDate(1922, 8, 23), "壬戌年七月初一", "狗"},
        {makeDate(2070, 3, 11), "庚寅年正月廿九", "虎"},
        {makeDate(2070, 3, 12), "庚寅年二月初一", "虎"},
        {makeDate(2070, 4, 11), "庚寅年三月初一", "虎"},
        // The first days answered for, before and at the new year of 1900.
        {makeDate(1900, 1, 1), "己亥年腊月初一", "猪"},
        {makeDate(1900, 1, 30), "己亥年腊月三十", "猪"},
        {makeDate(1900, 1, 31), "庚子年正月初一", "鼠"},
        // Summer time in China (1986-1991) leaves the day alone.
        {makeDate(1988, 4, 10), "戊辰年二月廿四", "龙"},
        {makeDate(1991, 9, 15), "辛未年八月初八", "羊"},
    };
    for (const Case& c : cases) {
        const auto date = lunar::lunarDate(c.day);
        ASSERT_TRUE(date) << engine::dateText(c.day);
        EXPECT_EQ(lunar::lunarText(*date), c.text) << engine::dateText(c.day);
        EXPECT_EQ(lunar::zodiac(*date), c.animal) << engine::dateText(c.day);
    }
    EXPECT_EQ(lunar::lunarDate(makeDate(2023, 3, 22)), (LunarDate{40, 2, true, 1}));
}

// The leap months a civil year holds, found day by day.
std::set<std::string> leapMonthsIn(int year)
{
    std::set<std::string> found;
    for (Date d = makeDate(year, 1, 1); d <= makeDate(year, 12, 31); d += std::chrono::days(1)) {
        const auto date = lunar::lunarDate(d);
        if (date && date->leap) {
            found.insert(lunar::monthText(*date));
        }
    }
    return found;
}

TEST(LunarDate, LeapMonthsOfYears)
{
    EXPECT_EQ(leapMonthsIn(2020), (std::set<std::string>{"闰四月"}));
    EXPECT_EQ(leapMonthsIn(2023), (std::set<std::string>{"闰二月"}));
    EXPECT_EQ(leapMonthsIn(2024), (std::set<std::string>{}));
    EXPECT_EQ(leapMonthsIn(2025), (std::set<std::string>{"闰六月"}));
    EXPECT_EQ(leapMonthsIn(1987), (std::set<std::string>{"闰六月"}));
}

TEST(LunarDate, AnswersOnlyForItsYears)
{
    EXPECT_FALSE(lunar::lunarDate(makeDate(1899, 12, 31)));
    EXPECT_FALSE(lunar::lunarDate(makeDate(2101, 1, 1)));
    EXPECT_FALSE(lunar::lunarDate(makeDate(1, 1, 1)));
    EXPECT_FALSE(lunar::lunarDate(makeDate(9999, 12, 31)));

    // The last day answered for: still the year 庚申 (2100), in its last month.
    const auto last = lunar::lunarDate(makeDate(2100, 12, 31));
    ASSERT_TRUE(last);
    EXPECT_EQ(lunar::stemBranchYear(*last), "庚申年");
    EXPECT_EQ(last->month, 12);
    const auto newYear2100 = lunar::lunarDate(makeDate(2100, 2, 9));
    ASSERT_TRUE(newYear2100);
    EXPECT_EQ(lunar::lunarText(*newYear2100), "庚申年正月初一");
}

} // namespace

namespace {

TEST(LunarText, FullDate)
{
    using engine::makeDate;
    EXPECT_EQ(lunar::fullDateText(makeDate(2027, 8, 8)),
              "2027年8月8日 星期日 · 农历丁未年七月初七");
    EXPECT_EQ(lunar::fullDateText(makeDate(2023, 3, 22)),
              "2023年3月22日 星期三 · 农历癸卯年闰二月初一");
    // Outside the lunar calendar's years only the civil date and weekday.
    EXPECT_EQ(lunar::fullDateText(makeDate(9999, 12, 31)), "9999年12月31日 星期五");
}

} // namespace

namespace {

// The month starts kept per year must give, day for day, what ICU's calendar
// gives for the day alone: every day of every year answered for.
TEST(LunarDate, MonthTableEqualsIcuOnEveryDay)
{
    using engine::makeDate;
    int compared = 0;
    for (engine::Date d = makeDate(lunar::firstYear, 1, 1); d <= makeDate(lunar::lastYear, 12, 31);
         d += std::chrono::days(1)) {
        const auto fromIcu = lunar::lunarDateFromIcu(d);
        ASSERT_TRUE(fromIcu) << engine::dateText(d);
        ASSERT_EQ(lunar::lunarDate(d), fromIcu) << engine::dateText(d);
        ++compared;
    }
    EXPECT_EQ(compared, 73'414);
}

} // namespace
