// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's cycle controls: the overlay check box CheckBox6 and the
// tool button SpeedButton4, both leading to the cycle window.
#include "Unit1.h"
#include "UnitWn.h"

#include <QSignalBlocker>

// The overlay check box. Unticking it switches the overlay and the cycle
// window's calculation switch off and redraws without the band; ticking it
// switches the overlay on and opens the cycle window with today as the last
// period start. When the cycle window's closing ticks or unticks it, the
// calculation switch already agrees with it and the window is not opened
// again.
void MainWindow::CheckBox6Click()
{
    if (!CheckBox6->isChecked()) {
        cycleOverlay = false;
        FormWn->setChecked(FormWn->CheckBox2, false);
        Button1Click();
    }
    if (FormWn->CheckBox2->isChecked()) {
        return;
    }
    if (!CheckBox6->isChecked()) {
        return;
    }
    cycleOverlay = true;
    FormWn->setPickerDate(FormWn->DateTimePicker1, env_.today());
    env_.dialogs->showModal(*FormWn);
}

// The tool button: with the overlay off the chart is drawn once more (the
// check box is then unticked, so its handler amounts to a redraw), then the
// cycle window opens as it was left.
void MainWindow::SpeedButton4Click()
{
    if (!cycleOverlay) {
        CheckBox6Click();
    }
    env_.dialogs->showModal(*FormWn);
}

void MainWindow::setCycleCheck(bool checked)
{
    if (CheckBox6->isChecked() == checked) {
        return;
    }
    {
        const QSignalBlocker blocker(CheckBox6);
        CheckBox6->setChecked(checked);
    }
    CheckBox6Click();
}
