// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's worst-case redraw (span 999, both parties and the
// combined curve on, the floor low) against the 50 ms auto-repeat tick, and
// start-up to the first painted window, in time and memory, beside a bare
// Qt window started the same way (bench_bare_window). Run offscreen.
#include "FakeEnvironment.h"
#include "FirstPaint.h"
#include "Report.h"
#include "paint/Fonts.h"
#include "paint/Palette.h"
#include "pictures/ChartPicture.h"
#include "shell/Application.h"
#include "widgets/DateConvert.h"
#include "windows/main/ChartImage.h"
#include "windows/main/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

FakeDialogs dialogs;

Environment environment()
{
    return fakeEnvironment(dialogs, engine::makeDate(2026, 12, 15));
}

// A floor of nullptr is the lowest a user can type: the full score less 20.
std::unique_ptr<MainWindow> worstCaseWindow(const char* floor)
{
    auto form = std::make_unique<MainWindow>(environment());
    form->partyBCheck->click(); // pair mode, both parties drawn
    form->birthdayAField->setDate(QDate(1975, 3, 14));
    form->birthdayBField->setDate(QDate(1978, 8, 2));
    form->displayCombinedCheck->click(); // combined curve on
    form->spanBox->setText("999");
    form->floorBox->setText(floor ? QString(floor)
                                  : QString::number(form->fullScoreBox->text().toInt() - 20));
    return form;
}

void redraw(benchmark::State& state, const char* floor)
{
    auto form = worstCaseWindow(floor);
    for (auto _ : state) {
        form->chartDate = form->queryDate(); // the list is rebuilt every time
        form->redraw();
    }
    state.counters["entries"] = static_cast<double>(form->goodDayEntries().size());
    state.counters["floor"] = form->floorBox->text().toInt();
}

void BM_RedrawFloorLowestTyped(benchmark::State& state)
{
    redraw(state, nullptr);
}

void BM_RedrawEveryDayListed(benchmark::State& state)
{
    redraw(state, "0");
}

// One tick of a held ">>": the chart is away from the query date, so the
// list is kept and only the chart date's day is read.
void BM_HeldForwardTick(benchmark::State& state)
{
    auto form = worstCaseWindow(nullptr);
    for (auto _ : state) {
        form->forwardRepeatTicked();
    }
}

// The same tick with the cycle band drawn under the curves: the length is
// read from the cycle window's field and 31 day bands are filled.
void BM_HeldForwardTickWithBand(benchmark::State& state)
{
    auto form = worstCaseWindow(nullptr);
    form->cycleOverlay = true;
    for (auto _ : state) {
        form->forwardRepeatTicked();
    }
}

// The chart renderer alone, every curve on, without and with the band: the
// band's own cost is the difference.
void renderOnly(benchmark::State& state, bool band)
{
    QImage bitmap(433, 264, QImage::Format_RGB32);
    ChartPicture chart;
    chart.geometry = {435, 266};
    chart.chartDate = engine::makeDate(2026, 12, 15);
    chart.phasesA = engine::partyPhases(18000);
    chart.phasesB = engine::partyPhases(17000);
    chart.showCombined = true;
    if (band) {
        chart.cycle = CycleOverlay{"28", engine::makeDate(2026, 11, 30)};
    }
    for (auto _ : state) {
        renderChart(bitmap, chart);
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}

void BM_RenderChart(benchmark::State& state)
{
    renderOnly(state, false);
}

void BM_RenderChartWithBand(benchmark::State& state)
{
    renderOnly(state, true);
}

// A window built and shown to its first drawn chart, in an application that
// is already running (the new-process figure of the summary adds the rest).
void BM_WindowToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        MainWindow form(environment());
        form.chartImage->bitmap().fill(Qt::white);
        form.show();
        while (form.chartImage->bitmap().pixelColor(0, 0) != colours::navy) {
            QCoreApplication::processEvents();
        }
        benchmark::DoNotOptimize(form.chartImage->bitmap().constBits());
    }
}

BENCHMARK(BM_RedrawFloorLowestTyped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawEveryDayListed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeldForwardTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeldForwardTickWithBand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderChart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderChartWithBand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowToFirstPaint)->Unit(benchmark::kMillisecond);

// The child's part of the start-up figures: what the program does from its
// start to its first painted window (the application with its icon, Qt's
// Chinese texts and the fonts, the window built and shown), then the line
// `painted <VmRSS kB>` at the first paint of the window.
int firstPaintChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    MainWindow form(environment());
    firstPaint::showAndReport(form);
    return 0;
}

// One start of a program (as a child, offscreen) to its `painted` line: the
// wall-clock time in ms and the memory it held then in kB; none if it failed.
std::optional<std::pair<double, double>> startToFirstPaint(const QString& program,
                                                           const QStringList& arguments)
{
    QProcess child;
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(30000)) {
            return std::nullopt;
        }
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const QList<QByteArray> words = child.readLine().trimmed().split(' ');
    child.waitForFinished(30000);
    if (words.size() != 2 || words[0] != "painted" || words[1].toLong() <= 0) {
        return std::nullopt;
    }
    return std::pair{ms, words[1].toDouble()};
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The start-up figures of this program's window and of a bare Qt window. A
// start that failed leaves them all not a number, which the table shows as
// missed.
struct StartUp {
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    double windowMs = kNone, bareMs = kNone; // wall clock to the first paint
    double windowKb = kNone, bareKb = kNone; // VmRSS at the first paint
};

// The two programs started by turns, so that a neighbour's burst weighs on
// both alike: the medians of 7 starts each.
StartUp startUp(const char* self)
{
    std::vector<double> windowMs, bareMs, windowKb, bareKb;
    for (int i = 0; i < 7; ++i) {
        const auto window =
            startToFirstPaint(QString::fromLocal8Bit(self), {QStringLiteral("--first-paint")});
        const auto bare = startToFirstPaint(QStringLiteral(JPX_BARE_WINDOW), {});
        if (!window || !bare) {
            std::fprintf(stderr, "bench_window: a start to the first paint failed\n");
            return {};
        }
        windowMs.push_back(window->first);
        windowKb.push_back(window->second);
        bareMs.push_back(bare->first);
        bareKb.push_back(bare->second);
    }
    return {median(windowMs), median(bareMs), median(windowKb), median(bareKb)};
}

// The bare sines the redraw's scan stands for (as bench_scan counts them):
// six rhythm values for each of 999 days from the chart date.
double bareSines(const MainWindow& form)
{
    const int gap = engine::birthdayGap(form.effectiveBirthdayA, form.effectiveBirthdayB);
    const int base = engine::dayCount(form.effectiveBirthdayB, form.chartDate);
    double sum = 0.0;
    for (int d = base; d < base + 999; ++d) {
        for (int count : {d, d + gap}) {
            for (int length : engine::kRhythmLengths) {
                sum += std::sin(static_cast<double>(count % length) * 6.284 * (1.0 / length));
            }
        }
    }
    return sum;
}

// The redraw's time over the sines' time, the two measured by turns so that
// a neighbour's burst on a shared machine weighs on both alike: the median
// of the rounds' ratios.
template <typename Redraw> double redrawOverSines(const MainWindow& form, Redraw redraw)
{
    std::vector<double> ratios;
    for (int round = 0; round < 9; ++round) {
        const double redrawMs = medianCpuMs(redraw, 100);
        const double sinesMs = medianCpuMs([&] { benchmark::DoNotOptimize(bareSines(form)); }, 100);
        ratios.push_back(redrawMs / sinesMs);
    }
    return median(ratios);
}

void printSummary(const char* self)
{
    auto form = worstCaseWindow(nullptr);
    const double redrawMs = quietMedianCpuMs([&] {
        form->chartDate = form->queryDate();
        form->redraw();
    });
    const double tickMs = quietMedianCpuMs([&] { form->forwardRepeatTicked(); });
    // The whole redraw (scan, list, chart, readouts) against the sines alone.
    const double ratio = redrawOverSines(*form, [&] {
        form->chartDate = form->queryDate();
        form->redraw();
    });
    reportRow("worst-case redraw (span 999, floor lowest, list rebuilt), CPU", redrawMs, 0.25,
              "ms");
    reportRow("worst-case redraw against the bare sines of its 999 days", ratio, 1.0, "x");
    reportRow("held \">>\" tick (list kept), CPU", tickMs, 0.25, "ms");
    const StartUp start = startUp(self);
    std::printf("first paint: the window %.0f ms, %.0f kB; a bare Qt window %.0f ms, %.0f kB\n",
                start.windowMs, start.windowKb, start.bareMs, start.bareKb);
    reportRow("start-up to the first painted window (new process)", start.windowMs, 300, "ms");
    reportNote("  against a bare Qt window, wall clock", start.windowMs / start.bareMs, "x");
    reportRow("start-up memory against a bare Qt window (VmRSS at first paint)",
              start.windowKb / start.bareKb, 1.6, "x");
    reportNote("  VmRSS at first paint, the window", start.windowKb, "kB");
    reportNote("  VmRSS at first paint, a bare Qt window", start.bareKb, "kB");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && std::strcmp(argv[1], "--first-paint") == 0) {
        return firstPaintChild(argc, argv);
    }
    QApplication app(argc, argv);
    ui::setUpApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary(argv[0]);
    return 0;
}
