// The main window's worst-case redraw (span 999, both parties and the
// combined curve on, the floor low) against the 50 ms auto-repeat tick, and
// start-up to the first painted window. Run offscreen.
#include "tests/FakeEnvironment.h"
#include "toolkit/ChartImage.h"
#include "toolkit/DateConvert.h"
#include "toolkit/Fonts.h"
#include "toolkit/Palette.h"
#include "ui/ChartRenderer.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QtTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

FakeDialogs dialogs;

Environment environment()
{
    return fakeEnvironment(dialogs, engine::makeDate(2026, 12, 15));
}

// A floor of nullptr is the lowest a user can type: the full score less 20.
std::unique_ptr<TForm1> worstCaseWindow(const char* floor)
{
    auto form = std::make_unique<TForm1>(environment());
    form->CheckBox4->click(); // pair mode, both parties drawn
    form->DateTimePicker1->setDate(QDate(1975, 3, 14));
    form->DateTimePicker2->setDate(QDate(1978, 8, 2));
    form->CheckBox5->click(); // combined curve on
    form->Edit6->setText("999");
    form->Edit7->setText(floor ? QString(floor)
                               : QString::number(form->Edit5->text().toInt() - 20));
    return form;
}

void redraw(benchmark::State& state, const char* floor)
{
    auto form = worstCaseWindow(floor);
    for (auto _ : state) {
        form->DateTimePicker4 = form->queryDate(); // the list is rebuilt every time
        form->Button1Click();
    }
    state.counters["entries"] = static_cast<double>(form->goodDayEntries().size());
    state.counters["floor"] = form->Edit7->text().toInt();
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
        form->Timer1Timer();
    }
}

// The same tick with the cycle band drawn under the curves: the length is
// read from the cycle window's field and 31 day bands are filled.
void BM_HeldForwardTickWithBand(benchmark::State& state)
{
    auto form = worstCaseWindow(nullptr);
    form->cycleOverlay = true;
    for (auto _ : state) {
        form->Timer1Timer();
    }
}

// The chart renderer alone, every curve on, without and with the band: the
// band's own cost is the difference.
void renderOnly(benchmark::State& state, bool band)
{
    QImage bitmap(433, 264, QImage::Format_RGB32);
    ChartState chart;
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

void BM_StartUpToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        TForm1 form(environment());
        form.Image1->bitmap().fill(Qt::white);
        form.show();
        while (form.Image1->bitmap().pixelColor(0, 0) != colours::navy) {
            QCoreApplication::processEvents();
        }
        benchmark::DoNotOptimize(form.Image1->bitmap().constBits());
    }
}

BENCHMARK(BM_RedrawFloorLowestTyped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawEveryDayListed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeldForwardTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeldForwardTickWithBand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderChart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderChartWithBand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartUpToFirstPaint)->Unit(benchmark::kMillisecond);

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The median processor time of one call over `runs` calls, in milliseconds:
// the figure printed beside its target. Processor time of this thread, so
// that other work on a busy machine does not inflate it.
template <typename Call> double medianMs(Call call, int runs = 400)
{
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const double start = threadCpuMs();
        call();
        times.push_back(threadCpuMs() - start);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

void printSummary()
{
    auto form = worstCaseWindow(nullptr);
    const double redrawMs = medianMs([&] {
        form->DateTimePicker4 = form->queryDate();
        form->Button1Click();
    });
    const double tickMs = medianMs([&] { form->Timer1Timer(); });
    std::printf("\n%-44s %9s   %s\n", "what (processor time)", "median", "target");
    std::printf("%-44s %6.3f ms   <= 0.25 ms\n", "worst-case redraw (span 999, list rebuilt)",
                redrawMs);
    std::printf("%-44s %6.3f ms   <= 0.25 ms\n", "held \">>\" tick (list kept)", tickMs);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
