#include "ChartRenderer.h"

#include "engine/numbers.h"
#include "toolkit/Canvas.h"
#include "toolkit/Fonts.h"
#include "toolkit/Palette.h"

#include <QImage>

#include <array>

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

template <typename RowAt> void polyline(Canvas& canvas, int width, RowAt rowAt)
{
    for (int i = 0; i < width; ++i) {
        const int y = rowAt(i);
        if (i == 0) {
            canvas.moveTo(0, y);
        }
        canvas.lineTo(i, y);
    }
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
    for (int x = g.firstTick(); x < g.width; x += engine::ChartGeometry::dayWidth) {
        canvas.moveTo(x, g.axis());
        canvas.lineTo(x, g.axis() - 6);
    }
    canvas.beginText(labelFont());
    int k = g.daysLeftOfCentre();
    for (int x = g.firstTick(); x < g.width; x += engine::ChartGeometry::dayWidth, --k) {
        const QString label =
            QString::fromStdString(engine::tickLabel(chartDate - std::chrono::days(k)));
        canvas.textOut(label.size() == 2 ? x - 6 : x - 2, g.axis() + 1, label, colours::infoBk,
                       colours::navy);
    }
    canvas.endText();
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

void drawParty(Canvas& canvas, const engine::ChartGeometry& g, const engine::PartyPhases& phases,
               const std::array<QColor, 3>& curveColours)
{
    const int values[3] = {phases.intellectual, phases.physical, phases.emotional};
    for (int r = 0; r < 3; ++r) {
        canvas.setPen(curveColours[r]);
        polyline(canvas, g.width, [&](int i) {
            return engine::curveRow(g, i, values[r], engine::kRhythmLengths[r]);
        });
    }
}

} // namespace

void renderChart(QImage& bitmap, const ChartState& state)
{
    const engine::ChartGeometry& g = state.geometry;
    Canvas canvas(bitmap);
    canvas.fillEdges(0, 0, g.width, g.height, colours::navy);
    drawAxes(canvas, g);
    drawTicks(canvas, g, state.chartDate);
    if (state.cycle) {
        drawCycleBand(canvas, g, state.chartDate, *state.cycle);
    }
    if (state.showB) {
        drawParty(canvas, g, state.phasesB, colours::partyB);
    }
    if (state.showA) {
        drawParty(canvas, g, state.phasesA, colours::partyA);
    }
    if (state.showCombined) {
        canvas.setPen(colours::red);
        polyline(canvas, g.width,
                 [&](int i) { return engine::combinedRow(g, i, state.phasesA, state.phasesB); });
    }
}
