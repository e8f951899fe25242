// The main window's worst-case redraw (span 999, both parties and the
// combined curve on, the floor low) against the 50 ms auto-repeat tick, and
// start-up to the first painted window. Run offscreen.
#include "toolkit/ChartImage.h"
#include "toolkit/DateConvert.h"
#include "toolkit/Fonts.h"
#include "ui/ChartRenderer.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QtTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

class SilentDialogs : public Dialogs {
public:
    void message(const QString&) override {}
    void error(const QString&) override {}
    QString saveFileName(const QString&, const QString&) override { return {}; }
    void showModal(QDialog&) override {}
    void openUrl(const QUrl&) override {}
};

SilentDialogs dialogs;

Environment environment()
{
    Environment env;
    env.today = [] { return engine::makeDate(2026, 12, 15); };
    env.dialogs = &dialogs;
    return env;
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
        while (form.Image1->bitmap().pixelColor(0, 0) != QColor(0, 0, 128)) {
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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("target: a worst-case redraw under 5 ms (a tenth of the 50 ms repeat tick)\n");
    return 0;
}
