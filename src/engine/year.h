// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A civil year of the couple's days: every day's score and whether it reaches
// the score floor, computed with the same day reading the range scan uses.

#include "dates.h"

#include <vector>

namespace engine {

// The years a year view answers for: the dates the program handles.
inline constexpr int kFirstYear = static_cast<int>(std::chrono::year_month_day(kFirstDate).year());
inline constexpr int kLastYear = static_cast<int>(std::chrono::year_month_day(kLastDate).year());

struct YearDay {
    Date day;
    int score;   // 1..99, the day reading's score; 0 on a day with no score
    bool good;   // scored and score >= floor
    bool scored; // false before the later of the two birthdays: nobody's rhythm
                 // runs yet for both, so the couple has no score that day
};

// The first day the couple has a score: the later of the effective birthdays.
constexpr Date firstScoredDay(Date birthdayA, Date birthdayB)
{
    return birthdayA < birthdayB ? birthdayB : birthdayA;
}

// 365 or 366.
int daysInYear(int year);

// The days of `year` from 1 January on, for the effective birthdays A and B
// (single mode pairs a party with itself: pass the same date twice). Days
// before firstScoredDay() come back unscored.
std::vector<YearDay> yearDays(Date birthdayA, Date birthdayB, int year, int floor);

// The same into `out`, which keeps its capacity between calls.
void fillYearDays(std::vector<YearDay>& out, Date birthdayA, Date birthdayB, int year, int floor);

} // namespace engine
