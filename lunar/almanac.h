#pragma once

// What a Chinese wall calendar prints under a day: the 24 solar terms, the
// main festivals, and the lunar day (the month's name on its first day).
// Texts are UTF-8.

#include "engine/dates.h"

#include <array>
#include <string>
#include <vector>

namespace lunar {

// The terms in the order they fall in a civil year: 小寒 (sun at 285°) first,
// 冬至 (270°) last, 15° apart.
inline constexpr int kSolarTerms = 24;
const char* solarTermName(int index);

// The Beijing-time days on which the 24 terms of `year` fall, from the sun's
// apparent longitude (Meeus, Astronomical Algorithms, ch. 25). Valid for the
// years lunar::firstYear .. lunar::lastYear.
std::array<engine::Date, kSolarTerms> solarTermDays(int year);

// One day of a year as the calendar labels it.
struct DayNote {
    std::string lunar; // "七月十九", "闰六月初一"; empty outside the lunar calendar's years
    std::string festival; // "春节", "元宵", "清明", "端午", "七夕", "中秋", "重阳", "国庆", "元旦"
    std::string solarTerm; // "立春" .. ; empty on other days
    // The small line under the day number: the festival, else the term, else
    // the month's name on its first day, else the lunar day ("十九").
    std::string label;
};

// The notes of every day of `year`, from 1 January on.
std::vector<DayNote> yearNotes(int year);

} // namespace lunar
