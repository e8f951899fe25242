// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the program as a command line and as a window, each measured
// side by side with its yardstick in one run, as processor time of the child
// processes (user + system), so that a busy neighbour does not inflate it:
//  - `jiepaixing compare ...` against a bare QCoreApplication program that
//    prints one line (bench_bare_core);
//  - `jiepaixing year ... --lunar` against the same year without the lunar
//    columns;
//  - the window started offscreen and stopped after it settled, through the
//    program's window library against the same window linked straight into
//    its executable (bench_window_linked).
#include "Report.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs `argv` with its output thrown away; its processor time in ms. With
// `stopAfterMs` the child is stopped (SIGTERM) after that much wall time.
double childCpuMs(const std::vector<std::string>& arguments, int stopAfterMs = 0)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (stopAfterMs > 0) {
        usleep(static_cast<useconds_t>(stopAfterMs) * 1000);
        kill(pid, SIGTERM);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return -1;
    }
    // A run fails when it ends with an error of its own, or, when it was
    // to be left running, ends before it is stopped.
    const bool failed =
        WIFEXITED(status) ? WEXITSTATUS(status) != 0 || stopAfterMs > 0 : stopAfterMs == 0;
    if (failed) {
        return -1;
    }
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The lowest of the runs: on a shared machine a neighbour only ever adds
// time, so the quietest run is what the program itself costs.
double lowest(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

// The lowest processor times of `runs` alternating calls of the two programs.
std::pair<double, double> sideBySide(const std::vector<std::string>& a,
                                     const std::vector<std::string>& b, int runs,
                                     int stopAfterMs = 0)
{
    std::vector<double> first, second;
    for (int i = 0; i < runs; ++i) {
        first.push_back(childCpuMs(a, stopAfterMs));
        second.push_back(childCpuMs(b, stopAfterMs));
    }
    if (std::count(first.begin(), first.end(), -1.0) +
            std::count(second.begin(), second.end(), -1.0) >
        0) {
        return {-1, -1};
    }
    return {lowest(first), lowest(second)};
}

} // namespace

int main()
{
    const std::string program = JPX_PROGRAM;
    // The window reads its roster from a scratch home, offscreen.
    char home[] = "/tmp/bench_cli_XXXXXX";
    if (mkdtemp(home) == nullptr) {
        return 1;
    }
    setenv("HOME", home, 1);
    setenv("XDG_DATA_HOME", home, 1);
    setenv("XDG_RUNTIME_DIR", home, 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    const auto [cli, bare] = sideBySide({program, "compare", "--a", "2000-1-1", "--b", "2002-9-27"},
                                        {JPX_BARE_CORE}, 60);
    if (cli < 0) {
        std::fprintf(stderr, "bench_cli: a command-line run failed\n");
        std::filesystem::remove_all(home);
        return 1;
    }
    std::printf("command line (compare): %.1f ms CPU, bare QCoreApplication: %.1f ms CPU\n", cli,
                bare);
    reportRow("command-line call (compare) / bare QCoreApplication program, CPU", cli / bare, 1.3,
              "x");

    const std::vector<std::string> year{program,      "year",   "--a",  "1990-3-8", "--b",
                                        "1992-11-20", "--year", "2027", "--format", "csv"};
    std::vector<std::string> yearLunar = year;
    yearLunar.push_back("--lunar");
    const auto [withLunar, plain] = sideBySide(yearLunar, year, 40);
    if (withLunar < 0) {
        std::fprintf(stderr, "bench_cli: a year run failed\n");
        std::filesystem::remove_all(home);
        return 1;
    }
    std::printf("year --lunar (csv): %.1f ms CPU, year (csv): %.1f ms CPU\n", withLunar, plain);
    reportRow("year --lunar / year (csv, one year), CPU", withLunar / plain, 1.5, "x");

    const auto [window, linked] = sideBySide({program}, {JPX_WINDOW_LINKED}, 12, 1500);
    if (window < 0) {
        std::fprintf(stderr, "bench_cli: a window did not start or ended on its own\n");
        std::filesystem::remove_all(home);
        return 1;
    }
    std::printf("window start-up: %.1f ms CPU through the library, %.1f ms linked directly\n",
                window, linked);
    reportRow("window start-up through its library / linked directly, CPU", window / linked, 1.05,
              "x");
    std::filesystem::remove_all(home);
    return 0;
}
