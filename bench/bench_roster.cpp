// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving large roster files: a 100,000-line file and one of about
// 30 MB, each loaded, its names decoded for the pickers and saved again.
// Prints the best of a few runs in milliseconds.

#include "Report.h"
#include "roster/RosterFile.h"
#include "roster/RosterLine.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr int kRuns = 5;

// Runs `prepare` untimed before each timed run of `f`.
template <typename P, typename F> double bestMs(P&& prepare, F&& f)
{
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        f();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

// Roster lines with Chinese and Latin names, mixed line ends.
QByteArray makeFile(int lineCount)
{
    const QByteArray names[] = {"\xd5\xc5\xd0\xa1\xc3\xf7       ", "Mother       ", "  Bob        ",
                                "ABCDEFGHIJKLM"};
    const char* const breaks[] = {"\r\n", "\n", "\r\n", "\r"};
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(lineCount) * 26);
    for (int i = 0; i < lineCount; ++i) {
        bytes += names[i % 4];
        bytes += QByteArray::number(1900 + i % 120) + '-' + QByteArray::number(1 + i % 12) + '-' +
                 QByteArray::number(1 + i % 28);
        bytes += breaks[i % 4];
    }
    return bytes;
}

struct Figures {
    double load = -1.0;
    double save = -1.0;
};

Figures measure(const QTemporaryDir& dir, const char* label, int lineCount)
{
    const QString path = dir.filePath(QStringLiteral("Rirozu.nam"));
    const QByteArray content = makeFile(lineCount);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            std::printf("cannot write %s\n", qPrintable(path));
            return {};
        }
    }
    QList<QByteArray> lines;
    // Freeing the previous run's lines is not part of a load.
    const double load =
        bestMs([&] { lines.clear(); }, [&] { lines = *roster::loadRosterFile(path); });
    qsizetype nameChars = 0;
    const double names = bestMs([] {},
                                [&] {
                                    nameChars = 0;
                                    for (const QByteArray& line : lines)
                                        nameChars += roster::lineName(line).size();
                                });
    const double save = bestMs([] {}, [&] { roster::saveRosterFile(path, lines); });
    std::printf("%-22s %8lld lines %7.1f MB   load %7.1f ms   names %7.1f ms   save %7.1f ms\n",
                label, static_cast<long long>(lines.size()), content.size() / 1e6, load, names,
                save);
    (void)nameChars;
    return {load, save};
}

} // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("no temporary folder\n");
        return 1;
    }
    std::printf("roster files, best of %d runs\n", kRuns);
    const Figures common = measure(dir, "100,000 lines", 100000);
    const Figures huge = measure(dir, "about 30 MB", 1200000);
    // A roster is loaded while the window waits: a large one well within a
    // blink, a huge one without a long freeze.
    reportRow("load a 100,000-line roster file", common.load, 100, "ms");
    reportRow("save a 100,000-line roster file", common.save, 100, "ms");
    reportRow("load a 30 MB roster file (1.2 million lines)", huge.load, 1000, "ms");
    return 0;
}
