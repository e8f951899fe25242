// SPDX-License-Identifier: GPL-3.0-or-later
#include "year.h"

#include "scan.h"

#include <array>

namespace engine {

// Builds one record per day of a year, in calendar order. fillYearDays first adds the days before
// the later birthday as unscored, then gets the remaining scores from a single dayScores walk and
// compares each with the floor.
int daysInYear(int year)
{
    return std::chrono::year{year}.is_leap() ? 366 : 365;
}

void fillYearDays(std::vector<YearDay>& out, Date birthdayA, Date birthdayB, int year, int floor)
{
    out.clear();
    const Date first = makeDate(year, 1, 1);
    const int count = daysInYear(year);
    const Date last = first + std::chrono::days(count - 1);
    const Date born = firstScoredDay(birthdayA, birthdayB);
    // Days before the later birthday stay unscored; the scan starts at the
    // first scored day of the year (if any).
    const int unscored = born <= first ? 0 : born > last ? count : (born - first).count();
    // A later birthday on 3 January gives two unscored days; one after 31 December makes the whole
    // year unscored, and the walk below then gets a count of 0.
    for (int i = 0; i < unscored; ++i) {
        out.push_back({first + std::chrono::days(i), 0, false, false});
    }
    std::array<int, 366> scores{};
    dayScores(birthdayA, birthdayB, first + std::chrono::days(unscored), count - unscored,
              scores.data());
    for (int i = unscored; i < count; ++i) {
        // scores starts at the first scored day, not at 1 January, hence the shift.
        const int score = scores[static_cast<std::size_t>(i - unscored)];
        out.push_back({first + std::chrono::days(i), score, score >= floor, true});
    }
}

std::vector<YearDay> yearDays(Date birthdayA, Date birthdayB, int year, int floor)
{
    std::vector<YearDay> days;
    // Room for a leap year, so filling the vector does not reallocate.
    days.reserve(366);
    fillYearDays(days, birthdayA, birthdayB, year, floor);
    return days;
}

} // namespace engine
