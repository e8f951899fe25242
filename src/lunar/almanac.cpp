// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac.h"

#include "lunar.h"

#include "engine/year.h"

#include <cmath>

namespace lunar {

namespace {

using namespace std::chrono;

constexpr const char* termNames[kSolarTerms] = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

constexpr double kPi = 3.14159265358979323846;
constexpr double kJ2000 = 2451545.0;
constexpr double kUnixEpochJd = 2440587.5; // 1970-01-01 0h UT

double radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// Into -180 .. 180.
double wrapped(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180.0) {
        degrees -= 360.0;
    } else if (degrees <= -180.0) {
        degrees += 360.0;
    }
    return degrees;
}

// The sun's apparent longitude in degrees at Julian ephemeris day `jde`
// (Meeus ch. 25, good to about 0.01°).
double apparentLongitude(double jde)
{
    const double t = (jde - kJ2000) / 36525.0;
    const double meanLongitude = 280.46646 + t * (36000.76983 + t * 0.0003032);
    const double m = radians(357.52911 + t * (35999.05029 - t * 0.0001537));
    const double c = (1.914602 - t * (0.004817 + t * 0.000014)) * std::sin(m) +
                     (0.019993 - t * 0.000101) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
    const double omega = radians(125.04 - 1934.136 * t);
    return meanLongitude + c - 0.00569 - 0.00478 * std::sin(omega);
}

// Terrestrial time minus universal time in seconds (Espenak and Meeus's
// polynomials), for the years the calendar covers.
double deltaT(double y)
{
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + t * (0.3345 + t * (-0.060374 +
                                          t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + t * (0.32217 + t * 0.005589);
    }
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

// The Beijing-time day on which the sun's apparent longitude reaches
// `longitude`, searched from the Julian day `guess`.
engine::Date dayOfLongitude(double longitude, double guess, int year)
{
    double jde = guess;
    for (int i = 0; i < 20; ++i) {
        const double step = wrapped(longitude - apparentLongitude(jde)) * (365.2422 / 360.0);
        jde += step;
        if (std::abs(step) < 1e-7) {
            break;
        }
    }
    const double beijing = jde - deltaT(year) / 86400.0 + 8.0 / 24.0;
    return engine::Date(days(static_cast<int>(std::floor(beijing - kUnixEpochJd))));
}

// The lunar date's festivals: each (lunar month, day) of a non-leap month.
constexpr struct {
    int month, day;
    const char* name;
} kLunarFestivals[] = {{1, 1, "春节"},  {1, 15, "元宵"}, {5, 5, "端午"}, {7, 7, "七夕"},
                       {8, 15, "中秋"}, {9, 9, "重阳"},  {12, 8, "腊八"}};

bool isNewYearsDay(const std::optional<LunarDate>& date)
{
    return date && date->month == 1 && !date->leap && date->day == 1;
}

// The festivals of a day, the civil ones first, as calendars print them
// when two fall together ("国庆、重阳"). `lunar` is the day's lunar date;
// `eve` says the lunar new year is the next day, `qingming` that the day is
// the solar term 清明.
std::vector<std::string> festivalsOf(engine::Date day, const std::optional<LunarDate>& lunar,
                                     bool eve, bool qingming)
{
    std::vector<std::string> found;
    const year_month_day ymd(day);
    if (ymd.month() == January && ymd.day() == 1d) {
        found.emplace_back("元旦");
    }
    if (ymd.month() == October && ymd.day() == 1d) {
        found.emplace_back("国庆");
    }
    if (qingming) {
        found.emplace_back("清明");
    }
    if (lunar && !lunar->leap) {
        for (const auto& f : kLunarFestivals) {
            if (lunar->month == f.month && lunar->day == f.day) {
                found.emplace_back(f.name);
            }
        }
    }
    // 除夕 is the eve of the new year: the last day of the twelfth month,
    // its 29th or its 30th.
    if (eve) {
        found.emplace_back("除夕");
    }
    return found;
}

// Terms whose instant lies within minutes of midnight Beijing time, where the
// formula above (good to about a quarter of an hour) lands on the wrong side.
// Each is the day of the instant computed from the full planetary theory
// (VSOP87 with nutation and aberration, as PyEphem gives it); the test
// solar_terms_crosscheck compares every term of 1900 .. 2100 with it.
struct TermFix {
    int year;
    int index;
    sys_days day;
};

constexpr TermFix termFixes[] = {
    {1912, 18, year{1912} / 10 / 9}, // 寒露 00:06
    {1917, 22, year{1917} / 12 / 8}, // 大雪 00:00
    {1923, 3, year{1923} / 2 / 19},  // 雨水 23:59
    {1950, 7, year{1950} / 4 / 20},  // 谷雨 23:59
    {2008, 9, year{2008} / 5 / 21},  // 小满 00:01
    {2014, 4, year{2014} / 3 / 6},   // 惊蛰 00:02
    {2016, 12, year{2016} / 7 / 7},  // 小暑 00:03
    {2045, 12, year{2045} / 7 / 7},  // 小暑 00:07
    {2047, 4, year{2047} / 3 / 6},   // 惊蛰 00:04
    {2051, 5, year{2051} / 3 / 20},  // 春分 23:58
    {2082, 1, year{2082} / 1 / 20},  // 大寒 00:04
    {2084, 10, year{2084} / 6 / 5},  // 芒种 00:02
    {2097, 8, year{2097} / 5 / 5},   // 立夏 00:07
};

} // namespace

const char* solarTermName(int index)
{
    return index >= 0 && index < kSolarTerms ? termNames[index] : "";
}

std::array<engine::Date, kSolarTerms> solarTermDays(int y)
{
    std::array<engine::Date, kSolarTerms> terms{};
    const double january1 =
        static_cast<double>(sys_days(year{y} / January / 1).time_since_epoch().count()) +
        kUnixEpochJd;
    for (int i = 0; i < kSolarTerms; ++i) {
        const double longitude = std::fmod(285.0 + 15.0 * i, 360.0);
        terms[static_cast<std::size_t>(i)] =
            dayOfLongitude(longitude, january1 + 5.5 + 15.2 * i, y);
    }
    for (const TermFix& fix : termFixes) {
        if (fix.year == y) {
            terms[static_cast<std::size_t>(fix.index)] = fix.day;
        }
    }
    return terms;
}

std::vector<DayNote> yearNotes(int y)
{
    const engine::Date first = sys_days(year{y} / January / 1);
    const int count = engine::daysInYear(y);
    std::vector<DayNote> notes(static_cast<std::size_t>(count));
    const bool withTerms = y >= firstYear && y <= lastYear;
    const auto terms = withTerms ? solarTermDays(y) : std::array<engine::Date, kSolarTerms>{};
    std::vector<std::optional<LunarDate>> dates(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        dates[static_cast<std::size_t>(i)] = lunarDate(first + days(i));
    }
    for (int i = 0; i < count; ++i) {
        const engine::Date day = first + days(i);
        DayNote& note = notes[static_cast<std::size_t>(i)];
        const std::optional<LunarDate>& date = dates[static_cast<std::size_t>(i)];
        if (date) {
            note.lunar = monthText(*date) + dayText(date->day);
        }
        if (withTerms) {
            for (int t = 0; t < kSolarTerms; ++t) {
                if (terms[static_cast<std::size_t>(t)] == day) {
                    note.solarTerm = termNames[t];
                }
            }
        }
        // The new year falls between 21 January and 20 February, so its eve
        // is never the year's last day: the day after is always in `dates`.
        const bool eve = i + 1 < count && isNewYearsDay(dates[static_cast<std::size_t>(i + 1)]);
        note.festivals = festivalsOf(day, date, eve, note.solarTerm == termNames[6]);
        for (const std::string& name : note.festivals) {
            note.festival += (note.festival.empty() ? "" : kFestivalSeparator) + name;
        }
        if (!note.festival.empty()) {
            note.label = note.festival;
        } else if (!note.solarTerm.empty()) {
            note.label = note.solarTerm;
        } else if (date) {
            note.label = date->day == 1 ? monthText(*date) : dayText(date->day);
        }
    }
    return notes;
}

} // namespace lunar
