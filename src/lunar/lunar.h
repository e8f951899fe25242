// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dates as a Chinese reader sees them: the lunar (Chinese) calendar date of a
// civil day, its year's stem-branch name and zodiac animal, and the usual
// texts for lunar months, lunar days and weekdays. Texts are UTF-8.

#include "engine/dates.h"

#include <optional>
#include <string>

namespace lunar {

// A day of the Chinese calendar.
struct LunarDate {
    int cycleYear; // place of the lunar year in the sixty-year cycle, 1 (甲子) .. 60 (癸亥)
    int month;     // 1 .. 12
    bool leap;     // the leap month that follows `month`
    int day;       // 1 .. 30

    friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// The first and last civil years this library answers for.
inline constexpr int firstYear = 1900;
inline constexpr int lastYear = 2100;

// The lunar date of the civil day `day` as kept in China (Beijing time),
// from ICU's Chinese calendar with the few months it gets wrong put right.
// Empty for days outside firstYear .. lastYear and when the calendar data
// cannot be had. The month starts of a civil year are read from ICU once,
// when a day of that year is first asked for, and kept: every later day of
// the year is a look-up.
std::optional<LunarDate> lunarDate(engine::Date day);

// The same date read from ICU's calendar for this one day, which is what the
// kept month starts are made from: tens of microseconds a day, for checks.
std::optional<LunarDate> lunarDateFromIcu(engine::Date day);

// "丙午年": the stem-branch name of the lunar year.
std::string stemBranchYear(const LunarDate& date);

// "马": the zodiac animal of the lunar year.
std::string zodiac(const LunarDate& date);

// "正月", "二月" .. "十月", "冬月", "腊月"; "闰" in front of a leap month.
std::string monthText(const LunarDate& date);

// "初一" .. "初十", "十一" .. "十九", "二十", "廿一" .. "廿九", "三十".
std::string dayText(int day);

// "丙午年七月初六": year, month and day together; empty when a part is out of range.
std::string lunarText(const LunarDate& date);

// "星期一" .. "星期六", "星期日".
std::string weekdayText(engine::Date day);

// "2027年8月8日 星期日 · 农历丁未年七月初七": the civil date, its weekday and,
// where the lunar calendar answers, its lunar date.
std::string fullDateText(engine::Date day);

} // namespace lunar
