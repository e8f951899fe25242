// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's cycle controls: the overlay check box cycleCheck and the
// tool button cycleButton, both leading to the cycle window.
#include "MainWindow.h"
#include "windows/cycle/CycleWindow.h"

#include <QSignalBlocker>

// The overlay check box. Unticking it switches the overlay and the cycle
// window's calculation switch off and redraws without the band; ticking it
// switches the overlay on and opens the cycle window with today as the last
// period start. When the cycle window's closing ticks or unticks it, the
// calculation switch already agrees with it and the window is not opened
// again.
void MainWindow::cycleCheckClicked()
{
    if (!cycleCheck->isChecked()) {
        cycleOverlay = false;
        cycleWindow->setChecked(cycleWindow->calculateCheck, false);
        redraw();
    }
    if (cycleWindow->calculateCheck->isChecked()) {
        return;
    }
    if (!cycleCheck->isChecked()) {
        return;
    }
    cycleOverlay = true;
    cycleWindow->setPickerDate(cycleWindow->lastPeriodField, env_.today());
    env_.dialogs->showModal(*cycleWindow);
}

// The tool button: with the overlay off the chart is drawn once more (the
// check box is then unticked, so its handler amounts to a redraw), then the
// cycle window opens as it was left.
void MainWindow::cycleButtonClicked()
{
    if (!cycleOverlay) {
        cycleCheckClicked();
    }
    env_.dialogs->showModal(*cycleWindow);
}

void MainWindow::setCycleCheck(bool checked)
{
    if (cycleCheck->isChecked() == checked) {
        return;
    }
    {
        const QSignalBlocker blocker(cycleCheck);
        cycleCheck->setChecked(checked);
    }
    cycleCheckClicked();
}
