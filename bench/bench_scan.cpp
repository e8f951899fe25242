// SPDX-License-Identifier: GPL-3.0-or-later
// The good-day scan against the bare sines it stands for: 999 days with six
// rhythm values each. After the runs the program prints the ratio of the
// scan's real time to the sines' real time at the two floors.

#include "Report.h"
#include "engine/engine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const engine::Date kBirthdayA = engine::makeDate(1975, 3, 14);
const engine::Date kBirthdayB = engine::makeDate(1978, 8, 2);
const engine::Date kChartDate = engine::makeDate(2026, 12, 15);
constexpr int kSpan = 999;
// The scan may cost at most this many times the sines it stands for.
constexpr double kSmallFactor = 2.0;

void BM_Sines(benchmark::State& state)
{
    const int gap = engine::birthdayGap(kBirthdayA, kBirthdayB);
    const int base = engine::dayCount(kBirthdayB, kChartDate);
    for (auto _ : state) {
        double sum = 0.0;
        for (int d = base; d < base + kSpan; ++d) {
            for (int count : {d, d + gap}) {
                for (int length : engine::kRhythmLengths) {
                    const int p = count % length;
                    sum += std::sin(static_cast<double>(p) * 6.284 * (1.0 / length));
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSpan);
}

void BM_Scan(benchmark::State& state)
{
    const int floor = static_cast<int>(state.range(0));
    std::size_t listed = 0;
    for (auto _ : state) {
        auto entries = engine::goodDayEntries(kBirthdayA, kBirthdayB, kChartDate, kSpan, floor);
        listed = entries.size();
        benchmark::DoNotOptimize(entries.data());
        benchmark::ClobberMemory();
    }
    state.counters["entries"] = static_cast<double>(listed);
    state.SetItemsProcessed(state.iterations() * kSpan);
}

BENCHMARK(BM_Sines);
BENCHMARK(BM_Scan)->ArgName("floor")->Arg(85)->Arg(0);

// Console output as usual, and the real time per iteration of every run kept
// by name (the mean when repetitions are asked for).
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "mean") {
                continue;
            }
            const std::string name = run.run_name.str();
            if (aggregate || !means_.count(name)) {
                times_[name] = run.GetAdjustedRealTime();
            }
            if (aggregate) {
                means_[name] = true;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double realTime(const std::string& name) const
    {
        const auto it = times_.find(name);
        return it == times_.end() ? -1.0 : it->second;
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, bool> means_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double sines = reporter.realTime("BM_Sines");
    for (const char* floor : {"85", "0"}) {
        const double scan = reporter.realTime(std::string("BM_Scan/floor:") + floor);
        if (sines > 0.0 && scan >= 0.0) {
            std::printf("scan/sines ratio at floor %s: %.3f\n", floor, scan / sines);
            const std::string what =
                std::string("scan of 999 days against their bare sines, floor ") + floor;
            reportRow(what.c_str(), scan / sines, kSmallFactor, "x");
        }
    }
    return 0;
}
