// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dates.h"

#include <array>

namespace engine {

// The three rhythms: intellectual, physical, emotional.
inline constexpr std::array<int, 3> kRhythmLengths{33, 23, 28};

// Effective birthday B minus effective birthday A, in days.
int birthdayGap(Date birthdayA, Date birthdayB);

// Days a party born on `birthday` has lived on `day` (0 on the birthday,
// negative before it). The dates stand in the order of daysBetween.
int dayCount(Date birthday, Date day);

// Remainder of truncating division: keeps the sign of the day count.
int phase(int dayCount, int length);

// sin(phase * 6.284 * (1/length)) rounded to a 32-bit float, no penalty.
float rhythmValue(int phase, int length);

// The rhythm value less its critical-day penalty, rounded to float again.
float penalisedValue(int phase, int length);

// sin(phase * 6.284 / length) * 100, unpenalised, in double: the per-party
// percent readouts.
double readoutPercent(int phase, int length);

struct PartyPhases {
    int intellectual;
    int physical;
    int emotional;
};

PartyPhases partyPhases(int dayCount);

struct DayReading {
    int score;       // 1..99
    double combined; // the combined rhythm C
    PartyPhases phasesA;
    PartyPhases phasesB;
    std::array<float, 6> values; // penalised: B int, A int, B phy, A phy, B emo, A emo
};

// The reading of one day from party B's day count and the birthday gap.
DayReading dayReading(int dayCountB, int gap);

// Combined rhythm and day score from the six penalised values in the order
// B intellectual, A intellectual, B physical, A physical, B emotional,
// A emotional. The scan uses the same two functions, so its scores match
// the day model bit for bit.
double combinedRhythm(float bI, float aI, float bP, float aP, float bE, float aE);
int dayScore(double combined);

} // namespace engine
