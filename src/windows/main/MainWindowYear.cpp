// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of the year at a glance: opening it, what it shows
// and a picked day becoming the chart date.
#include "MainWindow.h"
#include "windows/cycle/CycleWindow.h"
#include "windows/year/YearWindow.h"

#include "widgets/InputSource.h"
#include "widgets/UpDown.h"

#include <QLineEdit>
#include <QMenu>
#include <QShortcut>

void MainWindow::buildYearView()
{
    yearWindow = new YearWindow(
        env_, [this] { return yearState(); }, [this](engine::Date day) { yearDayPick(day); },
        [this](engine::Date day) { return dayHoverText(day, false); });

    const QString open = QStringLiteral("全年一览…");
    const auto openGuarded = [this] { guarded([this] { openYearWindow(); }); };
    // The chart's menu.
    chartMenu->addSeparator();
    QAction* chartEntry = chartMenu->addAction(open);
    chartEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    connect(chartEntry, &QAction::triggered, this, openGuarded);

    // The good-day list's menu: the field's own editing entries, then the
    // year. The same menu whether it is asked of the field (a right click)
    // or of the list itself, which is where the Menu key's request arrives
    // (the list would show its field's plain menu).
    QLineEdit* field = goodDayList->lineEdit();
    const auto listMenu = [this, field, open, openGuarded](QWidget* asked, const QPoint& at) {
        if (modalBoxOpen_) {
            return;
        }
        QMenu* menu = field->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        QAction* entry = menu->addAction(open);
        entry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
        connect(entry, &QAction::triggered, this, openGuarded);
        menu->popup(asked->mapToGlobal(at));
    };
    for (QWidget* asked : {static_cast<QWidget*>(field), static_cast<QWidget*>(goodDayList)}) {
        asked->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(asked, &QWidget::customContextMenuRequested, this,
                [listMenu, asked](const QPoint& at) { listMenu(asked, at); });
    }

    // Ctrl+Y from anywhere in the main window.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this);
    connect(shortcut, &QShortcut::activated, this, openGuarded);
}

void MainWindow::openYearWindow()
{
    stopRepeats();
    yearWindow->open();
}

void MainWindow::refreshYearWindow()
{
    if (yearWindow) {
        yearWindow->refresh();
    }
}

YearState MainWindow::yearState() const
{
    YearState state;
    state.birthdayA = effectiveBirthdayA;
    state.birthdayB = effectiveBirthdayB;
    state.floor = typedNumber(floorBox);
    state.today = env_.today();
    state.query = queryDate();
    state.chart = chartDate;
    if (cycleOverlay) {
        const CycleOverlay cycle = cycleWindow->overlay();
        try {
            state.cycle = YearCycle{cycle.lastPeriodStart, engine::readInt(cycle.lengthText), {}};
        } catch (const engine::Error&) {
            // A length that does not read shows no strip (the redraw reports it).
        }
        try {
            if (state.cycle) {
                state.cycle->diaryStarts = diaryStarts();
            }
        } catch (const engine::Error&) {
            // A diary file that cannot be read leaves the fields' strip; the
            // diary window says why.
        }
    }
    state.couple = coupleText();
    return state;
}

// As a pick in the good-day list (goodDayListChanged), then the main window
// comes forward. A day picked from the keyboard keeps the keyboard on it in
// the year, which speaks it again as the chart date.
void MainWindow::yearDayPick(engine::Date day)
{
    pickDay(day);
    if (!inputSource::keyboard()) {
        raise();
        activateWindow();
    }
}
