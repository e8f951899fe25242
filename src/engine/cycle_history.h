// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The cycle diary's arithmetic: the cycles between recorded period starts,
// a cycle length learned from the recent ones, and the periods and fertile
// days predicted from it. The phases are the overlay's (cycle.h).

#include "cycle.h"
#include "dates.h"

#include <optional>
#include <vector>

namespace engine {

// A cycle longer than this is taken for a missed record (a start between
// was not written down): it is marked and left out of the statistics.
inline constexpr int kMissedCycleDays = 60;
// The statistics use up to this many of the most recent cycles that are
// not missed.
inline constexpr int kStatisticsCycles = 6;
// Cycles whose shortest and longest differ by at most this are regular.
inline constexpr int kRegularSpreadDays = 7;
// A start at most this many days from a recorded one is most likely the
// same period.
inline constexpr int kSamePeriodDays = 14;
// How many predicted starts are given.
inline constexpr int kPredictionCount = 3;

// One recorded start and the cycle it closed.
struct DiaryCycle {
    Date start;
    // Days from this start to the next newer one; none for the latest.
    std::optional<int> length;
    // The length is over kMissedCycleDays.
    bool missed = false;

    friend bool operator==(const DiaryCycle&, const DiaryCycle&) = default;
};

struct CycleStatistics {
    // The median of the counted cycles; a median halfway between two whole
    // days is rounded up (29.5 gives 30).
    int learnedLength;
    int shortest;
    int longest;
    // longest - shortest <= kRegularSpreadDays.
    bool regular;
    // The cycles the figures come from: 1 to kStatisticsCycles.
    int counted;

    friend bool operator==(const CycleStatistics&, const CycleStatistics&) = default;
};

// The first and last day of a stretch of days.
struct DayRange {
    Date first;
    Date last;

    friend bool operator==(const DayRange&, const DayRange&) = default;
};

struct CyclePrediction {
    Date start;
    // The menstruation days the overlay gives the cycle's beginning.
    DayRange period;
    // None when a cycle that short has no fertile day in the overlay's phases.
    std::optional<DayRange> fertile;

    friend bool operator==(const CyclePrediction&, const CyclePrediction&) = default;
};

// Everything the diary window and command show.
struct CycleHistory {
    std::vector<DiaryCycle> cycles; // newest first
    // None while no complete cycle (one that is not missed) is recorded.
    std::optional<CycleStatistics> statistics;
    // Up to kPredictionCount starts on or after today; none without statistics.
    std::vector<CyclePrediction> predictions;
    // The latest start lies more than two learned cycles before today: a
    // newer start was probably not recorded.
    bool newerStartMissing = false;
};

// The recorded starts, in any order (a repeated date counts once), as
// cycles newest first.
std::vector<DiaryCycle> diaryCycles(std::vector<Date> starts);

// The statistics of the most recent cycles that are not missed.
std::optional<CycleStatistics> cycleStatistics(const std::vector<DiaryCycle>& cycles);

// The first stretch of `phase` days of a cycle of `length` days beginning on
// `start`, by the overlay's phases (cycle.h); none when the cycle has no
// such day. The menstruation days and the fertile days are one stretch each.
std::optional<DayRange> phaseDays(Date start, int length, CyclePhase phase);

// The first `count` starts on or after `today` of cycles of `length` days
// projected from `latestStart` (never `latestStart` itself, never a date
// past kLastDate), each with its period and fertile days.
std::vector<CyclePrediction> predictCycles(Date latestStart, int length, Date today,
                                           int count = kPredictionCount);

CycleHistory cycleHistory(std::vector<Date> starts, Date today);

// The phases of `count` days from `from` on (none past kLastDate) where the
// diary's recorded starts know them, and elsewhere those of the cycle the
// cycle window's fields give (`lastPeriodStart`, `length`; cycleDays). The
// diary knows:
// - a recorded cycle that is not missed, by its own length;
// - the menstruation days that begin every recorded start, also of a
//   missed cycle and of the latest start;
// - with a learned length, every day from the latest start on, by whole
//   learned cycles; the days past its menstruation are marked predicted.
// A missed cycle past its first days, the days before the earliest start
// and, without a learned length, the days after the latest start's
// menstruation are the fields'. With no starts this is cycleDays.
std::vector<CycleDay> diaryCycleDays(std::vector<Date> starts, Date lastPeriodStart, int length,
                                     Date from, int count);

// Why a period start cannot be recorded.
enum class StartConflict {
    Future,          // after today
    AlreadyRecorded, // the same date is recorded
    SamePeriod,      // at most kSamePeriodDays from a recorded start
};

struct StartRefusal {
    StartConflict conflict;
    Date start;    // the date that was to be recorded
    Date recorded; // the recorded start it meets (for Future: today)

    friend bool operator==(const StartRefusal&, const StartRefusal&) = default;
};

// Whether `start` may join `recorded` (any order): none when it may. A date
// already recorded is named before a near one.
std::optional<StartRefusal> checkNewStart(const std::vector<Date>& recorded, Date start,
                                          Date today);

} // namespace engine
