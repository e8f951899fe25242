#pragma once

#include "engine/chart.h"
#include "engine/dates.h"
#include "engine/day_model.h"

class QImage;

// What the chart shows: its geometry, the day at its centre, both parties'
// phases on that day and which curves are on.
struct ChartState {
    engine::ChartGeometry geometry;
    engine::Date chartDate;
    engine::PartyPhases phasesA;
    engine::PartyPhases phasesB;
    bool showA = true;
    bool showB = true;
    bool showCombined = false;
};

// Draws the whole chart into the bitmap from scratch: background, axis and
// centre line, day ticks with their day-of-month labels, then party B's
// curves, party A's over them and the combined curve on top. The labels are
// drawn once each and copied, so a redraw opens no painter at all.
void renderChart(QImage& bitmap, const ChartState& state);
