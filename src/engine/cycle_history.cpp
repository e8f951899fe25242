// SPDX-License-Identifier: GPL-3.0-or-later
#include "cycle_history.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace engine {

std::vector<DiaryCycle> diaryCycles(std::vector<Date> starts)
{
    // Newest first puts equal dates side by side, which std::unique needs, and makes starts[i - 1]
    // the next newer start below.
    std::sort(starts.begin(), starts.end(), std::greater<>());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    std::vector<DiaryCycle> cycles;
    cycles.reserve(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        DiaryCycle cycle{starts[i], std::nullopt, false};
        if (i > 0) {
            // With repeats removed this is at least 1. The newest start has no newer neighbour, so
            // its length stays empty, which later code reads as the cycle still being open.
            const int length = daysBetween(starts[i], starts[i - 1]);
            cycle.length = length;
            cycle.missed = length > kMissedCycleDays;
        }
        cycles.push_back(cycle);
    }
    return cycles;
}

std::optional<CycleStatistics> cycleStatistics(const std::vector<DiaryCycle>& cycles)
{
    std::vector<int> lengths;
    lengths.reserve(kStatisticsCycles);
    for (const DiaryCycle& cycle : cycles) {
        // The limit counts accepted lengths, not cycles looked at: a missed cycle takes no place,
        // and an older one is used instead. This relies on the cycles being newest first.
        if (static_cast<int>(lengths.size()) == kStatisticsCycles) break;
        if (cycle.length && !cycle.missed) lengths.push_back(*cycle.length);
    }
    const int counted = static_cast<int>(lengths.size());
    if (counted == 0) return std::nullopt;
    std::sort(lengths.begin(), lengths.end());
    // The median; of an even count the mean of the middle two, whose half
    // day rounds up.
    const int middle = counted / 2;
    // The lengths 28, 29, 30, 31 give (29 + 30 + 1) / 2 = 30, while 28, 29, 33 give the middle
    // one, 29.
    const int learned =
        counted % 2 == 1 ? lengths[middle] : (lengths[middle - 1] + lengths[middle] + 1) / 2;
    const int shortest = lengths[0];
    const int longest = lengths[counted - 1];
    return CycleStatistics{learned, shortest, longest, longest - shortest <= kRegularSpreadDays,
                           counted};
}

// Walks the cycle day by day through cyclePhase and stops when the first run of the phase ends.
// For the safe phase of a 28-day cycle that gives only indexes 5-8, not the later run from 18. A
// length of zero or less gives none.
std::optional<DayRange> phaseDays(Date start, int length, CyclePhase phase)
{
    int first = -1;
    int last = -1;
    for (int index = 0; index < length; ++index) {
        if (cyclePhase(index, length) == phase) {
            if (first < 0) first = index;
            last = index;
        } else if (first >= 0) {
            break;
        }
    }
    if (first < 0) return std::nullopt;
    return DayRange{start + std::chrono::days(first), start + std::chrono::days(last)};
}

std::vector<CyclePrediction> predictCycles(Date latestStart, int length, Date today, int count)
{
    std::vector<CyclePrediction> predictions;
    if (length <= 0 || count <= 0) return predictions;
    // The first whole cycle after the latest start that does not begin
    // before today.
    const int behind = daysBetween(latestStart, today);
    // Division rounded up, and at least 1 so that the latest start itself is not predicted. At
    // length 28, a start 30 days ago gives (30 + 27) / 28 = 2, the start 26 days ahead; one
    // exactly 28 days ago gives 1, which is today.
    long long cycles = behind <= 0 ? 1 : (behind + length - 1) / length;
    predictions.reserve(static_cast<std::size_t>(count));
    for (; static_cast<int>(predictions.size()) < count; ++cycles) {
        const long long offset = cycles * length;
        // Offsets only grow, so the first one past the last date ends the list, which may then
        // hold fewer than count entries.
        if (offset > daysBetween(latestStart, kLastDate)) break;
        const Date start = latestStart + std::chrono::days(offset);
        // Days past the last date are left out.
        DayRange period = *phaseDays(start, length, CyclePhase::Menstruation);
        period.last = std::min(period.last, kLastDate);
        std::optional<DayRange> fertile = phaseDays(start, length, CyclePhase::Fertile);
        // Unlike the period, which is cut short at the last date, a fertile stretch that runs past
        // it is dropped whole.
        if (fertile && fertile->last > kLastDate) fertile.reset();
        predictions.push_back({start, period, fertile});
    }
    return predictions;
}

CycleHistory cycleHistory(std::vector<Date> starts, Date today)
{
    CycleHistory history;
    history.cycles = diaryCycles(std::move(starts));
    history.statistics = cycleStatistics(history.cycles);
    if (history.statistics && !history.cycles.empty()) {
        const Date latest = history.cycles.front().start;
        const int length = history.statistics->learnedLength;
        history.predictions = predictCycles(latest, length, today);
        // With a learned length of 28, a latest start 56 days back is still accepted and one 57
        // days back sets the flag.
        history.newerStartMissing = daysBetween(latest, today) > 2 * length;
    }
    return history;
}

std::vector<CycleDay> diaryCycleDays(std::vector<Date> starts, Date lastPeriodStart, int length,
                                     Date from, int count)
{
    // The days are first filled from the given start and length; the loop below overwrites only
    // those the diary knows, so each continue or unmatched branch keeps that first phase.
    std::vector<CycleDay> days = cycleDays(lastPeriodStart, length, from, count);
    const std::vector<DiaryCycle> cycles = diaryCycles(std::move(starts)); // newest first
    if (cycles.empty()) return days;
    const std::optional<CycleStatistics> statistics = cycleStatistics(cycles);

    // Past the recorded starts up to each day, oldest to newest: the last
    // one passed opens the cycle the day lies in.
    auto next = cycles.rbegin();
    for (CycleDay& d : days) {
        // Both the days and the reversed cycles run from old to new, so next never has to move
        // back and one pass serves all days. It stops on the first start after the day, one beyond
        // the cycle wanted.
        while (next != cycles.rend() && next->start <= d.day) {
            ++next;
        }
        if (next == cycles.rbegin()) continue; // before the earliest start
        const DiaryCycle& cycle = *std::prev(next);
        const int offset = daysBetween(cycle.start, d.day);
        // The day lies before the next recorded start, so offset is below the cycle's own length
        // and needs no modulo.
        if (cycle.length && !cycle.missed) {
            d.phase = cyclePhase(offset, *cycle.length);
        } else if (!cycle.length && statistics) {
            const int learned = statistics->learnedLength;
            // The latest cycle is open-ended, so the learned length repeats. With 28 learned,
            // offset 30 becomes index 2, a menstruation day, yet it is marked predicted because
            // the raw offset is past the recorded period's own five days.
            d.phase = cyclePhase(offset % learned, learned);
            d.predicted = offset >= kMenstruationDays;
        } else if (offset < kMenstruationDays) {
            d.phase = CyclePhase::Menstruation;
        }
    }
    return days;
}

std::optional<StartRefusal> checkNewStart(const std::vector<Date>& recorded, Date start, Date today)
{
    if (start > today) return StartRefusal{StartConflict::Future, start, today};
    if (std::find(recorded.begin(), recorded.end(), start) != recorded.end())
        return StartRefusal{StartConflict::AlreadyRecorded, start, start};
    // The nearest recorded start names the conflict.
    std::optional<Date> nearest;
    int nearestDays = 0;
    for (const Date day : recorded) {
        const int apart = std::abs(daysBetween(day, start));
        // Starts on both sides count, and exactly 14 days apart is still a conflict. On a tie the
        // strict comparison keeps the one that comes first in recorded.
        if (apart <= kSamePeriodDays && (!nearest || apart < nearestDays)) {
            nearest = day;
            nearestDays = apart;
        }
    }
    if (nearest) return StartRefusal{StartConflict::SamePeriod, start, *nearest};
    return std::nullopt;
}

} // namespace engine
