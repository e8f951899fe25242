// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of a result that shows elsewhere than where the
// keyboard is: the chart's new day after a date was typed, a good day picked
// or the cycle window closed.
#include "MainWindow.h"

#include "speech/ScreenReader.h"

QString MainWindow::chartSummary() const
{
    QString summary = QStringLiteral("图表 ") + spokenDayLines(chartDate).first();
    if (queryExceptionLabel->isVisibleTo(this)) {
        summary += QStringLiteral("，") + queryExceptionLabel->text().trimmed();
    }
    return summary;
}

void MainWindow::sayChart()
{
    say(chartSummary());
}

void MainWindow::say(const QString& text)
{
    QWidget* focused = focusWidget();
    screenReader::announce(focused ? focused : this, text);
}
