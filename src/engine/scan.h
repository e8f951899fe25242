// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dates.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The day span the window accepts: a typed span outside is replaced by the
// nearest bound.
inline constexpr int kSpanMin = 1;
inline constexpr int kSpanMax = 999;
int boundSpan(int span);

// One good-day entry: the score, two blanks, the date text ("64  2002-10-10").
std::string goodDayEntry(int score, Date day);

// The entry date text: what follows the score and its two blanks.
std::string_view entryDateText(std::string_view entry);

// The entry date text read back as a date (throws Error::invalidDate).
Date entryDate(std::string_view entry, int currentYear);

// The score read back from an entry: its first three characters, trimmed,
// as an integer (throws Error::invalidInteger, also for an empty entry).
int entryScore(std::string_view entry);

// The entries of a list rebuild in scan order: the chart date's entry first,
// always, then every later day of the span whose score reaches the floor.
// A span of 0 or less scans nothing; the scan ends on kLastDate.
std::vector<std::string> goodDayEntries(Date birthdayA, Date birthdayB, Date chartDate, int span,
                                        int floor);

// The same scan appending to `out`, which may keep its capacity between runs.
void appendGoodDayEntries(std::vector<std::string>& out, Date birthdayA, Date birthdayB,
                          Date chartDate, int span, int floor);

// The day scores of `count` days from `from` on into `scores`, as the scan
// computes them (the day reading's score, bit for bit).
void dayScores(Date birthdayA, Date birthdayB, Date from, int count, int* scores);

// The list's score order: whole entry texts compared without regard to case
// (so 87, 9, 95), entries with equal texts left in scan order.
void sortEntriesAsText(std::vector<std::string>& entries);

} // namespace engine
