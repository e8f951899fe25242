// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a Chinese wall calendar prints under a day: the 24 solar terms, the
// main festivals (both when two fall on one day), and the lunar day (the
// month's name on its first day).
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

// Between two festivals of one day: "国庆、重阳".
inline constexpr const char* kFestivalSeparator = "、";

// One day of a year as the calendar labels it.
struct DayNote {
    std::string lunar; // "七月十九", "闰六月初一"; empty outside the lunar calendar's years
    // The day's festivals, the civil ones (元旦, 国庆, 清明) first, then the
    // lunar ones (春节, 元宵, 端午, 七夕, 中秋, 重阳, 腊八, 除夕); mostly none
    // or one, two when they fall together (2033-10-01: 国庆 and 重阳).
    std::vector<std::string> festivals;
    std::string festival;  // the festivals joined with kFestivalSeparator; empty on other days
    std::string solarTerm; // "立春" .. ; empty on other days
    // The small line under the day number: the festival text, else the term,
    // else the month's name on its first day, else the lunar day ("十九").
    std::string label;
};

// The notes of every day of `year`, from 1 January on.
std::vector<DayNote> yearNotes(int year);

} // namespace lunar
