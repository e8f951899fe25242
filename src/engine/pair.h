// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {

struct PairComparison {
    int gap;                // effective birthday B minus effective birthday A
    int intellectualOffset; // intellectual sync offset, -16..16
    int physicalOffset;     // physical sync offset, -11..11
    int emotionalOffset;    // emotional sync offset, -14..14
    int fullScore;          // 52..100
};

// Sync offset: the gap reduced into the rhythm's half range.
int syncOffset(int gap, int length);

// Offsets and the pair's full score for a birthday gap.
PairComparison comparePair(int gap);

// The default score floor derived from a full score.
int defaultFloor(int fullScore);

// A typed score floor bounded as the floor box bounds it: into
// fullScore - kFloorReach .. fullScore.
inline constexpr int kFloorReach = 20;
int boundFloor(int floor, int fullScore);

} // namespace engine
