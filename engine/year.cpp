#include "year.h"

#include "scan.h"

#include <array>

namespace engine {

int daysInYear(int year)
{
    return std::chrono::year{year}.is_leap() ? 366 : 365;
}

void fillYearDays(std::vector<YearDay>& out, Date birthdayA, Date birthdayB, int year, int floor)
{
    out.clear();
    const Date first = makeDate(year, 1, 1);
    const int count = daysInYear(year);
    std::array<int, 366> scores{};
    dayScores(birthdayA, birthdayB, first, count, scores.data());
    for (int i = 0; i < count; ++i) {
        const int score = scores[static_cast<std::size_t>(i)];
        out.push_back({first + std::chrono::days(i), score, score >= floor});
    }
}

std::vector<YearDay> yearDays(Date birthdayA, Date birthdayB, int year, int floor)
{
    std::vector<YearDay> days;
    days.reserve(366);
    fillYearDays(days, birthdayA, birthdayB, year, floor);
    return days;
}

} // namespace engine
