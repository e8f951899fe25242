// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of the cycle diary: opening its window, following
// its changes, and its recorded starts for the year's cycle strip and the
// calendar's predictions.
#include "MainWindow.h"
#include "windows/common/WindowKeys.h"
#include "windows/cycle/CycleWindow.h"
#include "windows/diary/DiaryWindow.h"

#include <QMenu>
#include <QShortcut>

void MainWindow::buildDiaryAccess()
{
    const QKeySequence keys = diaryWindowKeys();
    const auto open = [this] { guarded([this] { openDiaryWindow(*this); }); };
    // The chart's menu, after 全年一览….
    QAction* entry = chartMenu->addAction(QStringLiteral("周期记录…"));
    entry->setShortcut(keys);
    connect(entry, &QAction::triggered, this, open);
    // Ctrl+J from anywhere in the main window.
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, open);
}

void MainWindow::openDiaryWindow(QWidget& from)
{
    stopRepeats();
    if (!diaryWindow) {
        // Reads the file as it is made.
        diaryWindow = new DiaryWindow(env_, &from);
        connect(diaryWindow, &DiaryWindow::diaryChanged, this,
                [this] { guarded([this] { diaryChanged(); }, false); });
    } else {
        diaryWindow->setParent(&from, diaryWindow->windowFlags());
        diaryWindow->reload();
    }
    env_.dialogs->showModal(*diaryWindow);
}

void MainWindow::diaryChanged()
{
    if (cycleWindow->followDiary() && !cycleWindow->isVisible()) {
        // The band is drawn from the cycle window's fields (the overlay is
        // on while its calculation switch is): drawn again from their new
        // values, which also redraws the year.
        redraw();
        return;
    }
    refreshYearWindow();
}

std::vector<engine::Date> MainWindow::diaryStarts() const
{
    diaryFile_.refresh(env_.today());
    return diaryFile_.diary().starts();
}
