#include "ChartRenderer.h"

#include "engine/numbers.h"
#include "toolkit/Canvas.h"
#include "toolkit/Fonts.h"
#include "toolkit/Palette.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <array>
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
    int k = g.daysLeftOfCentre();
    for (int x = g.firstTick(); x < g.width; x += engine::ChartGeometry::dayWidth, --k) {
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

// One party's three curves (intellectual, physical, emotional): the value
// of each at every column, computed once a redraw for the party's own curves
// and the combined curve alike.
using PartyValues = std::array<std::vector<double>, 3>;

PartyValues partyValues(const engine::ChartGeometry& g, const engine::PartyPhases& phases)
{
    const int values[3] = {phases.intellectual, phases.physical, phases.emotional};
    PartyValues result;
    for (int r = 0; r < 3; ++r) {
        result[r].resize(static_cast<std::size_t>(std::max(g.width, 0)));
        for (int i = 0; i < g.width; ++i) {
            result[r][i] = engine::curveValue(g, i, values[r], engine::kRhythmLengths[r]);
        }
    }
    return result;
}

void drawParty(Canvas& canvas, const engine::ChartGeometry& g, const PartyValues& values,
               const std::array<QColor, 3>& curveColours)
{
    for (int r = 0; r < 3; ++r) {
        canvas.setPen(curveColours[r]);
        polyline(canvas, g.width, [&](int i) { return engine::valueRow(g, values[r][i]); });
    }
}

void drawCombined(Canvas& canvas, const engine::ChartGeometry& g, const PartyValues& a,
                  const PartyValues& b)
{
    canvas.setPen(colours::red);
    polyline(canvas, g.width, [&](int i) {
        return engine::combinedValuesRow(g, {a[0][i], a[1][i], a[2][i], b[0][i], b[1][i], b[2][i]});
    });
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
    const PartyValues valuesA =
        state.showA || state.showCombined ? partyValues(g, state.phasesA) : PartyValues{};
    const PartyValues valuesB =
        state.showB || state.showCombined ? partyValues(g, state.phasesB) : PartyValues{};
    if (state.showB) {
        drawParty(canvas, g, valuesB, colours::partyB);
    }
    if (state.showA) {
        drawParty(canvas, g, valuesA, colours::partyA);
    }
    if (state.showCombined) {
        drawCombined(canvas, g, valuesA, valuesB);
    }
}
