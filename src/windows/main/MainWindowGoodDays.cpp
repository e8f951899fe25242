// SPDX-License-Identifier: GPL-3.0-or-later
// The good-day list: picking an entry, its order and its export.
#include "MainWindow.h"
#include "RadioGroup.h"
#include "files/FileWriter.h"
#include "widgets/InputSource.h"
#include "widgets/UpDown.h"

// The date of list entry `index`, read from the text after its score.
engine::Date MainWindow::goodDayDate(int index) const
{
    return engine::entryDate(goodDayList->itemText(index).toStdString(), currentYear());
}

void MainWindow::goodDayListChanged()
{
    const int index = goodDayIndex();
    pickDay(index >= 0 ? std::optional(goodDayDate(index)) : std::nullopt);
    if (index >= 0) {
        sayChart(); // the chart's new day, beside the list or the floor box
    }
}

// A picked day becomes the chart date with the list frozen, so the list
// stays as it is; then the focus goes to the floor spinner. Without a day
// only the focus moves. A pick made from the keyboard leaves the keyboard
// where it is, where the picked entry is heard and the next one is an arrow
// away.
void MainWindow::pickDay(std::optional<engine::Date> day)
{
    listFreeze = true;
    try {
        if (day) {
            chartDate = *day;
            redraw();
        }
        if (!inputSource::keyboard()) {
            floorSpinner->setFocus();
        }
    } catch (...) {
        listFreeze = false;
        throw;
    }
    listFreeze = false;
}

void MainWindow::orderGroupClicked()
{
    // Switching the list's sorting on orders the present entries at once.
    if (orderGroup->itemIndex() == 0) {
        std::vector<std::string> present;
        for (const QString& entry : goodDayEntries()) {
            present.push_back(entry.toStdString());
        }
        const QString field = goodDayList->currentText();
        setGoodDays(present);
        const int kept = goodDayList->findText(field);
        selectGoodDay(kept);
    }
    chartDate = queryDate();
    redraw();
}

// The text list, or the calendar (MainWindowExport.cpp): a name ending in ".ics"
// is a calendar and one ending in ".txt" a text list, whatever type is
// picked; any other name follows the picked type.
void MainWindow::saveButtonClicked()
{
    const QString textFilter = QStringLiteral("文本文件 (*.txt)");
    const QString calendarFilter = QStringLiteral("日历文件 (*.ics)");
    QString picked = lastExportFilter_.isEmpty() ? textFilter : lastExportFilter_;
    const QString path =
        askSavePath(lastExportName_, textFilter + QStringLiteral(";;") + calendarFilter, &picked);
    if (path.isEmpty()) {
        return;
    }
    lastExportFilter_ = picked;
    // The picked type follows a name's suffix (askSavePath).
    if (picked == calendarFilter) {
        exportCalendar(path);
    } else {
        writeExport([&] { writeGbkLines(path, goodDayEntries()); });
    }
}
