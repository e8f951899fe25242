// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartPicture.h"

#include "engine/curve_table.h"
#include "engine/numbers.h"
#include "paint/Canvas.h"
#include "paint/Fonts.h"
#include "paint/Palette.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace {

// 8 points on the desktop's 96 dpi. The 宋体 stand-in draws digits at half
// its height, so a two-digit label keeps clear of its neighbours.
constexpr int kLabelPixelSize = 11;

const QFont& labelFont()
{
    static const QFont font = [] {
        QFont f = songti(kLabelPixelSize);
        // Whole pixels: smoothed edges would bleed into the gap that keeps
        // neighbouring labels apart.
        f.setStyleStrategy(QFont::NoAntialias);
        return f;
    }();
    return font;
}

// The picture of one day label, drawn once and then copied into every
// redraw: laying out text is by far the dearest step of a redraw, and a
// label only ever reads "1" to "31".
const QImage& labelCell(const QString& label)
{
    static QHash<QString, QImage> cells;
    auto found = cells.constFind(label);
    if (found == cells.constEnd()) {
        const QFontMetrics metrics(labelFont());
        QImage cell(metrics.horizontalAdvance(label), metrics.height(), QImage::Format_RGB32);
        Canvas canvas(cell);
        canvas.beginText(labelFont());
        canvas.textOut(0, 0, label, colours::infoBk, colours::navy);
        canvas.endText();
        found = cells.insert(label, cell);
    }
    return *found;
}

void drawAxes(Canvas& canvas, const engine::ChartGeometry& g)
{
    canvas.setPen(colours::teal);
    canvas.moveTo(0, g.axis());
    canvas.lineTo(g.width, g.axis());
    canvas.moveTo(g.centre(), 0);
    canvas.lineTo(g.centre(), g.height);
}

void drawTicks(Canvas& canvas, const engine::ChartGeometry& g, engine::Date chartDate)
{
    canvas.setPen(colours::teal);
    int k = g.daysLeftOfCentre();
    for (int x = g.firstTick(); x < g.width; x += engine::ChartGeometry::dayWidth, --k) {
        // The tick above the axis, its day label below it: they never meet.
        canvas.moveTo(x, g.axis());
        canvas.lineTo(x, g.axis() - 6);
        const QString label =
            QString::fromStdString(engine::tickLabel(chartDate - std::chrono::days(k)));
        canvas.stamp(label.size() == 2 ? x - 6 : x - 2, g.axis() + 1, labelCell(label));
    }
}

// One band 14 pixels wide and 4 high per day column, across the axis, in
// the colour of that day's cycle phase. Neighbouring bands touch; the last
// may run past the right edge and is clipped there.
void drawCycleBand(Canvas& canvas, const engine::ChartGeometry& g, engine::Date chartDate,
                   const CycleOverlay& cycle)
{
    const int length = engine::readInt(cycle.lengthText);
    int index = engine::firstBandIndex(g, chartDate, cycle.lastPeriodStart, length);
    const int half = engine::ChartGeometry::halfDay;
    for (int x = g.firstTick(); x < g.width; x += engine::ChartGeometry::dayWidth) {
        const auto phase = static_cast<std::size_t>(engine::cyclePhase(index, length));
        canvas.fillEdges(x - half, g.axis() - 2, x + half, g.axis() + 2,
                         colours::cyclePhases[phase]);
        index = (index + 1) % length;
    }
}

// The curve table of the chart's geometry, kept between redraws: the chart
// keeps its size, so it is worked out once.
const engine::CurveTable& curveTable(const engine::ChartGeometry& g)
{
    static std::optional<engine::CurveTable> table;
    if (!table || table->geometry() != g) {
        table.emplace(g);
    }
    return *table;
}

// One party's three curves (intellectual, physical, emotional) from the
// table: rows for the party's own curves, zoned heights for the combined.
struct PartyCurves {
    std::array<std::span<const int>, 3> rows;
    std::array<std::span<const float>, 3> heights;
};

PartyCurves partyCurves(const engine::CurveTable& table, const engine::PartyPhases& phases)
{
    const int rhythmPhases[3] = {phases.intellectual, phases.physical, phases.emotional};
    PartyCurves curves;
    for (int r = 0; r < 3; ++r) {
        curves.rows[r] = table.rows(rhythmPhases[r], r);
        curves.heights[r] = table.zonedHeights(rhythmPhases[r], r);
    }
    return curves;
}

void drawParty(Canvas& canvas, const PartyCurves& curves, const std::array<QColor, 3>& curveColours)
{
    for (int r = 0; r < 3; ++r) {
        canvas.setPen(curveColours[r]);
        canvas.polyline(curves.rows[r]);
    }
}

void drawCombined(Canvas& canvas, const engine::ChartGeometry& g, const PartyCurves& a,
                  const PartyCurves& b)
{
    static std::vector<int> rows; // kept: a redraw then allocates nothing
    rows.resize(static_cast<std::size_t>(std::max(g.width, 0)));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = engine::combinedHeightsRow({a.heights[0][i], a.heights[1][i], a.heights[2][i],
                                              b.heights[0][i], b.heights[1][i], b.heights[2][i]});
    }
    canvas.setPen(colours::red);
    canvas.polyline(rows);
}

} // namespace

void renderChart(QImage& bitmap, const ChartPicture& state)
{
    const engine::ChartGeometry& g = state.geometry;
    Canvas canvas(bitmap);
    canvas.fillEdges(0, 0, g.width, g.height, colours::navy);
    drawAxes(canvas, g);
    drawTicks(canvas, g, state.chartDate);
    if (state.cycle) {
        drawCycleBand(canvas, g, state.chartDate, *state.cycle);
    }
    const engine::CurveTable& table = curveTable(g);
    const PartyCurves curvesA = partyCurves(table, state.phasesA);
    const PartyCurves curvesB = partyCurves(table, state.phasesB);
    if (state.showB) {
        drawParty(canvas, curvesB, colours::partyB);
    }
    if (state.showA) {
        drawParty(canvas, curvesA, colours::partyA);
    }
    if (state.showCombined) {
        drawCombined(canvas, g, curvesA, curvesB);
    }
}
