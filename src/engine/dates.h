// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace engine {

// A whole calendar day with no time of day.
using Date = std::chrono::sys_days;

// The first date the program handles: the pickers and the date reader start
// here.
inline constexpr Date kFirstDate{std::chrono::year{1} / std::chrono::January / 1};

// The last date the program handles: the pickers, the date reader and the
// scan all end here.
inline constexpr Date kLastDate{std::chrono::year{9999} / std::chrono::December / 31};

// Builds a date from year, month and day numbers (no validation).
Date makeDate(int year, int month, int day);

// Days from `from` to `to` (negative when `to` is earlier).
int daysBetween(Date from, Date to);

// The date text used everywhere a date is written: year-month-day with "-"
// and no leading zeros in month and day ("2002-10-1"). The year is written
// with at least four digits so that reading it back never applies the
// two-digit year window.
std::string dateText(Date day);

// The date in the interchange form yyyy-MM-dd ("2002-10-01").
std::string isoDateText(Date day);

// The date as a Chinese reader says it: "2002年10月1日".
std::string spokenDateText(Date day);

// Appends the date text of `day` to `out` without any other allocation.
void appendDateText(std::string& out, Date day);

// Reads a date text in the same year-month-day form. Blanks before each
// number and before each separator are skipped; a year of one or two digits
// falls into the 100-year window that begins 50 years before `currentYear`.
// Throws Error::invalidDate when the text does not read as a real date of
// the years 1 to 9999.
Date readDate(std::string_view text, int currentYear);

} // namespace engine
