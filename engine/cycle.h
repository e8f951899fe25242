#pragma once

#include "dates.h"

namespace engine {

enum class CyclePhase { Menstruation, Safe, Fertile };

// Phase of a cycle-day index 0..length-1.
CyclePhase cyclePhase(int index, int length);

// Cycle-day index of `day`: days since the last period start, floor modulo
// the cycle length (the day before the start is length - 1).
int cycleIndex(Date day, Date lastPeriodStart, int length);

// Expected delivery date: last period start + 252 + length days.
Date deliveryDate(Date lastPeriodStart, int length);

// The inverse: expected delivery date - (length + 252) days.
Date lastPeriodStart(Date delivery, int length);

} // namespace engine
