// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The figures `make bench` gathers into one table: each benchmark program
// prints a row per figure that has a target, tab-separated and marked
// REPORT, which bench/report.sh collects (and keeps out of the program's
// own output).

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

// A figure as the table shows it: three decimals below 10, none above.
inline std::string figureText(double measured)
{
    char figure[32];
    std::snprintf(figure, sizeof figure, measured < 10.0 ? "%.3f" : "%.0f", measured);
    return figure;
}

// `measured` against an upper bound `target`, both in `unit`. A figure that
// is not a number (a measurement that failed) misses its target.
inline void reportRow(const char* what, double measured, double target, const char* unit)
{
    std::printf("REPORT\t%s\t%s %s\t<= %g %s\t%s\n", what, figureText(measured).c_str(), unit,
                target, unit, measured <= target ? "met" : "MISSED");
    std::fflush(stdout);
}

// A figure shown in the table without a target of its own, such as what
// the row above it is measured against.
inline void reportNote(const char* what, double measured, const char* unit)
{
    std::printf("REPORT\t%s\t%s %s\t\t\n", what, figureText(measured).c_str(), unit);
    std::fflush(stdout);
}

// Processor time of this thread in milliseconds: other work on a busy
// machine does not inflate it.
inline double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The median processor time of one call over `runs` calls, in milliseconds.
template <typename Call> double medianCpuMs(Call call, int runs = 400)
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

// The lowest of several batch medians, in milliseconds. On a shared machine
// a neighbour's burst can slow a whole batch of runs (seen here: one batch
// in five reading half again as much as the others, in the same process);
// the quietest batch is what the code itself costs.
template <typename Call> double quietMedianCpuMs(Call call, int batches = 5, int runs = 200)
{
    double quietest = medianCpuMs(call, runs);
    for (int b = 1; b < batches; ++b) {
        quietest = std::min(quietest, medianCpuMs(call, runs));
    }
    return quietest;
}
