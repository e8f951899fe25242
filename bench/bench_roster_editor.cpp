// SPDX-License-Identifier: GPL-3.0-or-later
// A roster of 100,000 persons in the windows: the main window's roster load
// (both person pickers filled), the editor's list filled at creation, and
// the first opening of a person picker's list and of the editor. Run
// offscreen.
#include "Report.h"
#include "SilentDialogs.h"
#include "paint/Fonts.h"
#include "windows/main/MainWindow.h"
#include "windows/roster/RosterEditor.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kLines = 100000;

SilentDialogs dialogs;
QTemporaryDir folder;

QString rosterPath()
{
    static const QString path = [] {
        const QString file = folder.filePath("Rirozu.nam");
        QByteArray bytes;
        const QByteArray names[] = {"\xd5\xc5\xd0\xa1\xc3\xf7       ", "Mother       ",
                                    "  Bob        "};
        for (int i = 0; i < kLines; ++i) {
            bytes += names[i % 3] + QByteArray::number(1950 + i % 60) + "-3-8\r\n";
        }
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return file;
    }();
    return path;
}

Environment environment()
{
    Environment env;
    env.today = [] { return engine::makeDate(2026, 12, 15); };
    env.rosterPath = rosterPath();
    env.dialogs = &dialogs;
    return env;
}

void BM_RosterLoad(benchmark::State& state)
{
    MainWindow form(environment());
    for (auto _ : state) {
        form.loadRoster();
    }
    state.counters["names"] = form.personAPicker->count();
}

void BM_EditorCreation(benchmark::State& state)
{
    for (auto _ : state) {
        RosterEditor editor(environment(), {});
        benchmark::DoNotOptimize(editor.rosterModel->rowCount());
    }
}

void BM_StartUpWithRoster(benchmark::State& state)
{
    for (auto _ : state) {
        MainWindow form(environment());
        benchmark::DoNotOptimize(form.personBPicker->count());
    }
}

void BM_PickerListOpened(benchmark::State& state)
{
    MainWindow form(environment());
    form.show();
    for (auto _ : state) {
        form.personAPicker->showPopup();
        QCoreApplication::processEvents();
        form.personAPicker->hidePopup();
    }
}

void BM_EditorShown(benchmark::State& state)
{
    MainWindow form(environment());
    form.show();
    for (auto _ : state) {
        form.rosterEditor->show();
        QCoreApplication::processEvents();
        form.rosterEditor->hide();
    }
}

BENCHMARK(BM_RosterLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorCreation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpWithRoster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerListOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Start-up with a large roster: both pickers filled from 100,000 lines.
    const double startUp = medianCpuMs(
        [] {
            MainWindow form(environment());
            benchmark::DoNotOptimize(form.personBPicker->count());
        },
        9);
    reportRow("window start-up with a 100,000-line roster, CPU", startUp, 500, "ms");
    return 0;
}
