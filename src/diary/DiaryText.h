// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The diary's figures in words, as the diary window and the command's text
// output both say them (Chinese; dates as the program writes them, 2027-3-1).

#include "engine/cycle_history.h"

#include <QString>

#include <optional>

namespace diary {

// A date as the diary's texts write it: "2027-3-1".
QString dateText(engine::Date day);
// A count of days: "29 天".
QString daysText(int days);
// A record's period length: "5 天", or "—" when none was given.
QString periodText(const std::optional<int>& days);

// The cycle a start closed: "30 天", "75 天（漏记？未计入）", or "—" for
// the latest start, whose cycle is still running.
QString cycleLengthText(const engine::DiaryCycle& cycle);

// "学习周期 29 天（最近 5 个周期的中位数）".
QString learnedText(const engine::CycleStatistics& statistics);
// "最短 27 天，最长 31 天，规律（相差 4 天）" or "…，不规律（相差 12 天）".
QString spreadText(const engine::CycleStatistics& statistics);
// The statistics' place while no complete cycle is recorded.
QString noStatisticsText();

// "2027-3-30，受孕期 2027-4-9 至 2027-4-17" (or "…，无受孕期").
QString predictionText(const engine::CyclePrediction& prediction);

// The note of a diary whose latest start is more than two learned cycles old.
QString newerStartMissingText();

// How many cycles over 60 days are marked and left out: "1 个周期超过 60 天，
// 多半漏记了一次，未计入统计" (empty for none).
QString missedText(const engine::CycleHistory& history);

} // namespace diary
