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
    int score; // 1..99, the day reading's score
    bool good; // score >= floor
};

// 365 or 366.
int daysInYear(int year);

// The days of `year` from 1 January on, for the effective birthdays A and B
// (single mode pairs a party with itself: pass the same date twice).
std::vector<YearDay> yearDays(Date birthdayA, Date birthdayB, int year, int floor);

// The same into `out`, which keeps its capacity between calls.
void fillYearDays(std::vector<YearDay>& out, Date birthdayA, Date birthdayB, int year, int floor);

} // namespace engine
