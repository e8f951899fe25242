// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle diary with 1,000 records: its statistics and predictions, the
// year strip's days, the file read, the file looked at again unchanged (as
// every redraw does while the year window is open), and the diary window
// opened until it has painted. Run offscreen.
#include "Report.h"
#include "SilentDialogs.h"
#include "diary/CycleDiary.h"
#include "diary/DiaryFile.h"
#include "engine/engine.h"
#include "paint/Fonts.h"
#include "windows/diary/DiaryWindow.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

namespace {

constexpr int kRecords = 1000;
const engine::Date kToday = engine::makeDate(2027, 3, 10);

// 1,000 starts back from the day before today, cycles of 24 to 34 days and
// now and then a missed one; some with a length and a note.
QByteArray diaryBytes()
{
    QByteArray bytes = "# bench\n";
    engine::Date start = kToday - std::chrono::days(1);
    std::vector<QByteArray> lines;
    for (int i = 0; i < kRecords; ++i) {
        QByteArray line = QByteArray::fromStdString(engine::isoDateText(start));
        if (i % 3 == 0) line += " 5 有点累";
        lines.push_back(line);
        start -= std::chrono::days(i % 37 == 36 ? 75 : 24 + (i * 7) % 11);
    }
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        bytes += *line + '\n';
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();

    const QByteArray bytes = diaryBytes();
    const diary::CycleDiary read = diary::CycleDiary::fromBytes(bytes, kToday);
    const std::vector<engine::Date> starts = read.starts();
    std::printf("%zu records, %lld problems\n", starts.size(),
                static_cast<long long>(read.problems().size()));

    std::size_t sink = 0;
    const double history = quietMedianCpuMs([&] {
        const engine::CycleHistory h = engine::cycleHistory(starts, kToday);
        sink += h.predictions.size() + static_cast<std::size_t>(h.statistics->learnedLength);
    });
    reportRow("diary statistics and predictions, 1,000 records, CPU", history, 1, "ms");

    const double strip = quietMedianCpuMs([&] {
        sink += engine::diaryCycleDays(starts, kToday, 28, engine::makeDate(2027, 1, 1), 365)
                    .back()
                    .predicted;
    });
    reportRow("year strip from 1,000 records, CPU", strip, 1, "ms");

    const double parse = quietMedianCpuMs(
        [&] { sink += diary::CycleDiary::fromBytes(bytes, kToday).starts().size(); }, 3, 20);
    std::printf("diary file of 1,000 records read: %.3f ms CPU\n", parse);

    QTemporaryDir folder;
    const QString path = folder.filePath("cycle-diary.txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return 1;
    file.close();
    diary::DiaryDocument document(path);
    document.refresh(kToday);
    const double look = quietMedianCpuMs([&] {
        document.refresh(kToday);
        sink += document.diary().starts().size();
    });
    reportRow("diary looked at again, unchanged, 1,000 records, CPU", look * 1000, 50, "us");

    SilentDialogs dialogs;
    Environment env;
    env.today = [] { return kToday; };
    env.diaryPath = path;
    env.dialogs = &dialogs;
    // Opened as a user opens it: read, built, shown and painted.
    const double open = medianCpuMs(
        [&] {
            DiaryWindow window(env);
            window.show();
            QCoreApplication::processEvents();
            sink += static_cast<std::size_t>(window.recordList->topLevelItemCount());
        },
        15);
    reportRow("diary window opened with 1,000 records, CPU", open, 100, "ms");
    std::printf("(checksum %zu)\n", sink);
    return 0;
}
