// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dates.h"

#include <vector>

namespace engine {

enum class CyclePhase { Menstruation, Safe, Fertile };

// The cycle lengths the cycle window accepts; a number outside is replaced
// by the nearest bound.
inline constexpr int kCycleLengthMin = 21;
inline constexpr int kCycleLengthMax = 60;
inline constexpr int kCycleLengthDefault = 28;
int boundCycleLength(int length);

// Every cycle begins with this many days of menstruation.
inline constexpr int kMenstruationDays = 5;

// The legend's name of a phase: "月经期", "安全期", "受孕期" (UTF-8).
const char* cyclePhaseText(CyclePhase phase);

// Phase of a cycle-day index 0..length-1.
CyclePhase cyclePhase(int index, int length);

// Cycle-day index of `day`: days since the last period start, floor modulo
// the cycle length (the day before the start is length - 1).
int cycleIndex(Date day, Date lastPeriodStart, int length);

// Expected delivery date: last period start + 252 + length days.
Date deliveryDate(Date lastPeriodStart, int length);

// The inverse: expected delivery date - (length + 252) days.
Date lastPeriodStart(Date delivery, int length);

// The same two dates for a window that must show them: a result outside the
// dates the program handles (kFirstDate to kLastDate) throws Error saying so,
// instead of a date no field could show.
Date deliveryDateInRange(Date lastPeriodStart, int length);
Date lastPeriodStartInRange(Date delivery, int length);

struct CycleDay {
    Date day;
    CyclePhase phase;
    // Projected by a cycle length learned from the cycle diary, rather than
    // given by the cycle window's fields or a recorded cycle.
    bool predicted = false;

    friend bool operator==(const CycleDay&, const CycleDay&) = default;
};

// The phases of `count` days from `from` on; none past kLastDate.
std::vector<CycleDay> cycleDays(Date lastPeriodStart, int length, Date from, int count);

} // namespace engine
