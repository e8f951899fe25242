// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/chart.h"
#include "engine/dates.h"
#include "engine/day_model.h"

#include <optional>
#include <string>

class QImage;

// The cycle inputs as the cycle window shows them: the cycle-length text,
// read as a number only when the band is drawn, and the last period start.
struct CycleOverlay {
    std::string lengthText;
    engine::Date lastPeriodStart;
};

// What the chart shows: its geometry, the day at its centre, both parties'
// phases on that day (as engine::partyPhases gives them) and which curves
// are on.
struct ChartPicture {
    engine::ChartGeometry geometry;
    engine::Date chartDate;
    engine::PartyPhases phasesA;
    engine::PartyPhases phasesB;
    bool showA = true;
    bool showB = true;
    bool showCombined = false;
    // The cycle band under the curves; none while the overlay is off.
    std::optional<CycleOverlay> cycle;
};

// Draws the whole chart into the bitmap from scratch: background, axis and
// centre line, day ticks with their day-of-month labels, the cycle band,
// then party B's curves, party A's over them and the combined curve on top.
// The labels are drawn once each and copied, so a redraw opens no painter.
//
// A cycle-length text that is not a number throws engine::Error (invalid
// integer) once the labels are drawn: the bitmap then holds the background,
// axes, ticks and labels only.
void renderChart(QImage& bitmap, const ChartPicture& state);
