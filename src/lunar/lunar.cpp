// SPDX-License-Identifier: GPL-3.0-or-later
#include "lunar.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace lunar {

namespace {

using namespace std::chrono;

constexpr const char* stems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr const char* branches[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                      "午", "未", "申", "酉", "戌", "亥"};
constexpr const char* animals[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                     "马", "羊", "猴", "鸡", "狗", "猪"};
constexpr const char* months[12] = {"正月", "二月", "三月", "四月", "五月", "六月",
                                    "七月", "八月", "九月", "十月", "冬月", "腊月"};
constexpr const char* digits[10] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
constexpr const char* weekdays[7] = {"星期日", "星期一", "星期二", "星期三",
                                     "星期四", "星期五", "星期六"};

constexpr std::int64_t msPerDay = 86'400'000;
constexpr std::int64_t msPerHour = 3'600'000;

// The Chinese calendar in Beijing time, made once per thread because making
// one is slow. Null when ICU cannot provide it.
icu::Calendar* chineseCalendar()
{
    thread_local std::unique_ptr<icu::Calendar> calendar = [] {
        std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone("Asia/Shanghai"));
        if (!zone || *zone == icu::TimeZone::getUnknown()) {
            return std::unique_ptr<icu::Calendar>();
        }
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Calendar> made(icu::Calendar::createInstance(
            zone.release(), icu::Locale("zh_CN@calendar=chinese"), status));
        if (U_FAILURE(status) || !made || std::string(made->getType()) != "chinese") {
            return std::unique_ptr<icu::Calendar>();
        }
        return made;
    }();
    return calendar.get();
}

bool validCycleYear(int y)
{
    return y >= 1 && y <= 60;
}

// Months that ICU's calendar gets wrong between 1900 and 2100. ICU's new
// moons can be off by a few minutes; where the new moon falls within minutes
// of midnight Beijing time, ICU starts the month a day early or late. Its
// solar terms slip the same way and move the leap month in 1917, 1922 and
// 1987. Each entry is a whole month as published; the new-moon times come
// from the lunar theory in Meeus's Astronomical Algorithms, and all but 2070
// agree with Debian's `lunar` tables as well.
struct MonthFix {
    sys_days first;
    sys_days last;
    int cycleYear;
    int month;
    bool leap;
};

constexpr MonthFix monthFixes[] = {
    {year{1917} / 3 / 23, year{1917} / 4 / 20, 54, 2, true},   // 丁巳 闰二月, not 三月
    {year{1917} / 4 / 21, year{1917} / 5 / 20, 54, 3, false},  // 三月, not 闰三月
    {year{1922} / 6 / 25, year{1922} / 7 / 23, 59, 5, true},   // 壬戌 闰五月, not 六月
    {year{1922} / 7 / 24, year{1922} / 8 / 22, 59, 6, false},  // 六月, not 闰六月
    {year{1954} / 2 / 3, year{1954} / 3 / 4, 31, 1, false},    // new moon 23:55
    {year{1955} / 2 / 22, year{1955} / 3 / 23, 32, 2, false},  // new moon 23:54
    {year{1987} / 7 / 26, year{1987} / 8 / 23, 4, 6, true},    // 丁卯 闰六月, not 七月
    {year{1987} / 8 / 24, year{1987} / 9 / 22, 4, 7, false},   // 七月, not 闰七月
    {year{1999} / 1 / 17, year{1999} / 2 / 15, 15, 12, false}, // new moon 23:46
    {year{2012} / 8 / 17, year{2012} / 9 / 15, 29, 7, false},  // new moon 23:54
    {year{2018} / 10 / 9, year{2018} / 11 / 7, 35, 9, false},  // new moon 00:02 on 11-8
    {year{2018} / 11 / 8, year{2018} / 12 / 6, 35, 10, false},
    {year{2027} / 2 / 6, year{2027} / 3 / 7, 44, 1, false},  // new moon 23:56
    {year{2030} / 1 / 4, year{2030} / 2 / 2, 46, 12, false}, // new moon 00:07 on 2-3
    {year{2030} / 2 / 3, year{2030} / 3 / 3, 47, 1, false},
    {year{2070} / 3 / 12, year{2070} / 4 / 10, 27, 2, false}, // new moon 23:53
};

std::optional<LunarDate> fixedMonthDay(sys_days day)
{
    for (const MonthFix& fix : monthFixes) {
        if (day >= fix.first && day <= fix.last) {
            return LunarDate{fix.cycleYear, fix.month, fix.leap,
                             static_cast<int>((day - fix.first).count()) + 1};
        }
    }
    return std::nullopt;
}

// The date ICU's calendar gives for a civil day, with the months above put
// right; no check of the years answered for. Running ICU's astronomy, this
// costs tens of microseconds a day.
std::optional<LunarDate> icuDay(sys_days day)
{
    if (const auto fixed = fixedMonthDay(day)) {
        return fixed;
    }
    icu::Calendar* calendar = chineseCalendar();
    if (!calendar) {
        return std::nullopt;
    }
    // Noon in Beijing of that day (UTC+8), well clear of either midnight.
    const std::int64_t days = day.time_since_epoch().count();
    const UDate noon = static_cast<UDate>(days * msPerDay + 12 * msPerHour - 8 * msPerHour);

    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(noon, status);
    LunarDate result{};
    result.cycleYear = calendar->get(UCAL_YEAR, status);
    result.month = calendar->get(UCAL_MONTH, status) + 1;
    result.leap = calendar->get(UCAL_IS_LEAP_MONTH, status) != 0;
    result.day = calendar->get(UCAL_DATE, status);
    if (U_FAILURE(status) || !validCycleYear(result.cycleYear) || result.month < 1 ||
        result.month > 12 || result.day < 1 || result.day > 30) {
        return std::nullopt;
    }
    return result;
}

// The first day of a lunar month and the month it begins.
struct MonthStart {
    sys_days first;
    LunarDate month; // its day is 1
};

// The lunar months that cover one civil year, the first of them perhaps
// begun in the December before, found with two or three readings of ICU's
// calendar a month instead of one a day. `daily` is set when ICU's months
// did not run as months do (a first day not followed by a first day 29 or
// 30 days later); that year is then read day by day.
struct YearMonths {
    std::vector<MonthStart> months;
    bool daily = false;
};

YearMonths monthsOfYear(int civilYear)
{
    YearMonths found;
    const sys_days first = year{civilYear} / January / 1;
    const sys_days last = year{civilYear} / December / 31;
    const std::optional<LunarDate> opening = icuDay(first);
    if (!opening) {
        found.daily = true;
        return found;
    }
    MonthStart month{first - days(opening->day - 1), *opening};
    month.month.day = 1;
    found.months.push_back(month);
    while (true) {
        // A lunar month has 29 or 30 days: the 30th day of this month or the
        // first of the next stands 29 days on.
        sys_days next = month.first + days(29);
        std::optional<LunarDate> date = icuDay(next);
        if (date && date->day == 30) {
            const LunarDate thirtieth{month.month.cycleYear, month.month.month, month.month.leap,
                                      30};
            if (*date != thirtieth) {
                found.daily = true;
                return found;
            }
            next += days(1);
            date = icuDay(next);
        }
        if (!date || date->day != 1) {
            found.daily = true;
            return found;
        }
        if (next > last) {
            return found;
        }
        month = {next, *date};
        found.months.push_back(month);
    }
}

// The months of a civil year in firstYear .. lastYear, made when first asked
// for and kept; one table per thread, as the ICU calendar is.
const YearMonths& monthsOf(int civilYear)
{
    thread_local std::array<std::optional<YearMonths>, lastYear - firstYear + 1> years;
    std::optional<YearMonths>& kept = years[static_cast<std::size_t>(civilYear - firstYear)];
    if (!kept) {
        kept = monthsOfYear(civilYear);
    }
    return *kept;
}

bool answeredFor(engine::Date day)
{
    const int civilYear = static_cast<int>(year_month_day(day).year());
    return civilYear >= firstYear && civilYear <= lastYear;
}

} // namespace

std::optional<LunarDate> lunarDate(engine::Date day)
{
    if (!answeredFor(day)) {
        return std::nullopt;
    }
    const YearMonths& table = monthsOf(static_cast<int>(year_month_day(day).year()));
    if (table.daily) {
        return icuDay(day);
    }
    // The last month that begins on or before the day.
    const auto after =
        std::upper_bound(table.months.begin(), table.months.end(), day,
                         [](sys_days d, const MonthStart& month) { return d < month.first; });
    LunarDate date = std::prev(after)->month;
    date.day = static_cast<int>((day - std::prev(after)->first).count()) + 1;
    return date;
}

std::optional<LunarDate> lunarDateFromIcu(engine::Date day)
{
    return answeredFor(day) ? icuDay(day) : std::nullopt;
}

std::string stemBranchYear(const LunarDate& date)
{
    if (!validCycleYear(date.cycleYear)) {
        return {};
    }
    const int i = date.cycleYear - 1;
    return std::string(stems[i % 10]) + branches[i % 12] + "年";
}

std::string zodiac(const LunarDate& date)
{
    if (!validCycleYear(date.cycleYear)) {
        return {};
    }
    return animals[(date.cycleYear - 1) % 12];
}

std::string monthText(const LunarDate& date)
{
    if (date.month < 1 || date.month > 12) {
        return {};
    }
    return std::string(date.leap ? "闰" : "") + months[date.month - 1];
}

std::string dayText(int day)
{
    if (day < 1 || day > 30) {
        return {};
    }
    if (day == 20) {
        return "二十";
    }
    if (day == 30) {
        return "三十";
    }
    constexpr const char* tens[3] = {"初", "十", "廿"};
    return std::string(tens[(day - 1) / 10]) + digits[(day - 1) % 10];
}

std::string lunarText(const LunarDate& date)
{
    const std::string y = stemBranchYear(date);
    const std::string m = monthText(date);
    const std::string d = dayText(date.day);
    if (y.empty() || m.empty() || d.empty()) {
        return {};
    }
    return y + m + d;
}

std::string weekdayText(engine::Date day)
{
    return weekdays[weekday(day).c_encoding()];
}

} // namespace lunar

namespace lunar {

std::string fullDateText(engine::Date day)
{
    std::string text = engine::spokenDateText(day) + " " + weekdayText(day);
    if (const auto date = lunarDate(day)) {
        const std::string lunar = lunarText(*date);
        if (!lunar.empty()) {
            text += " · 农历" + lunar;
        }
    }
    return text;
}

} // namespace lunar
