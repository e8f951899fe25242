// SPDX-License-Identifier: GPL-3.0-or-later
// The exports beside the text list: the good days as a calendar, and the
// chart's right-button menu with its picture, print and PDF.
#include "ChartImage.h"
#include "MainWindow.h"
#include "RadioGroup.h"
#include "files/FileWriter.h"
#include "ics/GoodDayCalendar.h"
#include "paint/Palette.h"
#include "pictures/ChartPage.h"
#include "widgets/DateConvert.h"
#include "windows/common/PictureMenu.h"
#include "windows/common/SavePath.h"
#include "windows/cycle/CycleWindow.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRadioButton>

#include <algorithm>

namespace {

QString dateText(engine::Date day)
{
    return QString::fromStdString(engine::dateText(day));
}

// A4 with 15 mm margins, the page the chart is printed on.
QPageLayout a4Layout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

} // namespace

void MainWindow::buildChartMenu()
{
    chartMenu = makePictureMenu(
        *this, {[this] { saveChartPicture(); }, [this] { printChart(); }, [this] { exportPdf(); }},
        [this](const std::function<void()>& action) { guarded(action); });
    // The right button opens the menu; the left button keeps its meaning.
    chartImage->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chartImage, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!modalBoxOpen_) {
            chartMenu->popup(chartImage->mapToGlobal(at));
        }
    });
}

int MainWindow::queryDateExceptionIndex() const
{
    // The list always holds the query date's entry; the floor it is held
    // against is the floor box's, as for the notice 查询日例外！.
    const std::optional<int> floor = typedNumber(floorBox);
    if (!floor) {
        return -1;
    }
    for (int i = 0; i < goodDayList->count(); ++i) {
        if (goodDayDate(i) == queryDate()) {
            const int score = engine::entryScore(goodDayList->itemText(i).toStdString());
            return score < *floor ? i : -1;
        }
    }
    return -1;
}

void MainWindow::exportCalendar(const QString& path)
{
    calendar::Contents contents;
    const int exception = queryDateExceptionIndex();
    for (int i = 0; i < goodDayList->count(); ++i) {
        contents.goodDays.push_back({goodDayDate(i),
                                     engine::entryScore(goodDayList->itemText(i).toStdString()),
                                     i == exception});
    }
    contents.description = calendar::goodDayDescription(gapBox->text(), fullScoreBox->text());
    if (cycleOverlay) {
        // The fertile days of the span the list was scanned over.
        const CycleOverlay cycle = cycleWindow->overlay();
        const int length = engine::readInt(cycle.lengthText);
        const int span = std::clamp(boxNumber(spanBox), 0, engine::kSpanMax);
        contents.fertileDays =
            calendar::fertileDays(cycle.lastPeriodStart, length, queryDate(), span);
        // The diary's next periods and fertile windows, once it has learned
        // a length.
        const engine::CycleHistory diary = engine::cycleHistory(diaryStarts(), env_.today());
        if (diary.statistics) {
            contents.predictions = diary.predictions;
            contents.learnedLength = diary.statistics->learnedLength;
        }
    }
    contents.uidTag = toQDate(effectiveBirthdayA).toString(QStringLiteral("yyyyMMdd")) +
                      QLatin1Char('-') +
                      toQDate(effectiveBirthdayB).toString(QStringLiteral("yyyyMMdd"));
    contents.stamp = QDateTime::currentDateTimeUtc();
    writeExport([&] { writeFileBytes(path, calendar::calendarBytes(contents)); });
}

namespace {

// The suffix a save dialog's file type stands for: "ics" for
// "日历文件 (*.ics)".
QString typeSuffix(const QString& type)
{
    const qsizetype star = type.lastIndexOf(QStringLiteral("*."));
    return star < 0 ? QString() : type.mid(star + 2).chopped(type.endsWith(QLatin1Char(')')));
}

} // namespace

QString MainWindow::askSavePath(QString& lastName, const QString& filter, QString* picked)
{
    // The type goes with the name: a name ending in one of the types'
    // suffixes is of that type, and the dialog shows it next time (it would
    // otherwise put the shown type's suffix on the name). A name without a
    // suffix gets the picked type's, except a text file's, whose name is
    // used as typed.
    const auto complete = [&filter, picked](const QString& chosen) {
        if (!picked) {
            return chosen;
        }
        const QStringList types = filter.split(QStringLiteral(";;"));
        const QString suffix = QFileInfo(chosen).suffix();
        bool named = false;
        for (const QString& type : types) {
            if (!suffix.isEmpty() && suffix.compare(typeSuffix(type), Qt::CaseInsensitive) == 0) {
                *picked = type;
                named = true;
            }
        }
        const QString pickedSuffix = typeSuffix(*picked);
        if (!named && suffix.isEmpty() && !pickedSuffix.isEmpty() &&
            pickedSuffix != QLatin1String("txt")) {
            return chosen + QLatin1Char('.') + pickedSuffix;
        }
        return chosen;
    };
    const QString path = ::askSavePath(*env_.dialogs, lastName, filter, picked, complete);
    if (!path.isEmpty()) {
        lastName = path;
    }
    return path;
}

void MainWindow::writeExport(const std::function<void()>& write)
{
    // Said in Chinese with its reason, as every file the program cannot
    // write is said, rather than in the platform's English words.
    try {
        write();
    } catch (const FileWriteError& e) {
        throw engine::Error(writeFailureMessage(e).toStdString());
    }
}

void MainWindow::saveChartPicture()
{
    const QString path = askSavePath(lastPictureName_, QStringLiteral("PNG图片 (*.png)"));
    if (path.isEmpty()) {
        return;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!chartAreaImage().save(&buffer, "PNG")) {
        throw engine::Error::cannotCreate(path.toStdString());
    }
    writeExport([&] { writeFileBytes(path, buffer.data()); });
}

QImage MainWindow::chartAreaImage() const
{
    // The chart area as the window paints it: the bitmap on the frame's
    // navy with the captions over it (the hover readout is a tooltip window
    // of its own, not part of it), at one pixel per bitmap pixel whatever
    // the screen's scale.
    QImage picture(chartImage->size(), QImage::Format_RGB32);
    picture.fill(colours::navy);
    QPainter painter(&picture);
    painter.drawImage(0, 0, chartImage->bitmap());
    for (QLabel* caption : {chartScoreLabel, chartDateLabel}) {
        if (caption->isVisibleTo(chartFrame)) {
            caption->render(&painter, caption->pos() - chartImage->pos(), QRegion(),
                            QWidget::RenderFlags());
        }
    }
    painter.end();
    return picture;
}

namespace {

// The chart page as PDF bytes, made in memory on `layout`, so that it is
// written through the one file writer: whole or not at all.
QByteArray chartPagePdf(const ChartPage& page, const QPageLayout& layout, const QString& path)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(static_cast<int>(kChartPageDpi));
        writer.setPageLayout(layout);
        writer.setTitle(QStringLiteral("节拍星"));
        writer.setCreator(QStringLiteral("节拍星"));
        if (!printChartPage(writer, page)) {
            throw engine::Error::cannotCreate(path.toStdString());
        }
    }
    buffer.close();
    return buffer.data();
}

} // namespace

void MainWindow::printChart()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(a4Layout());
    printer.setDocName(QStringLiteral("节拍星"));
    stopRepeats();
    if (!env_.dialogs->print(printer)) {
        return;
    }
    // Printed to a file: made in memory on the page the user set up, then
    // written whole, so that a full disk leaves the old file as it was.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QString path = printer.outputFileName();
        writeExport(
            [&] { writeFileBytes(path, chartPagePdf(chartPage(), printer.pageLayout(), path)); });
        return;
    }
    if (!printChartPage(printer, chartPage())) {
        throw engine::Error("无法打印：打印机没有准备好。");
    }
}

void MainWindow::exportPdf()
{
    const QString path = askSavePath(lastPdfName_, QStringLiteral("PDF文件 (*.pdf)"));
    if (path.isEmpty()) {
        return;
    }
    writeExport([&] { writeFileBytes(path, chartPagePdf(chartPage(), a4Layout(), path)); });
}

QString MainWindow::coupleText() const
{
    // Each party that is switched on, by name when one was picked, and
    // birthday.
    QStringList parties;
    auto party = [&](const QCheckBox* partySwitch, const QComboBox* person,
                     const QDateEdit* birthday, const QString& word, const QString& prompt) {
        if (!partySwitch->isChecked()) {
            return;
        }
        const QString name = person->currentText().trimmed();
        const QString born = dateText(toDate(birthday->date()));
        parties << (name.isEmpty() || name == prompt
                        ? QStringLiteral("%1生日: %2").arg(word, born)
                        : QStringLiteral("%1: %2  生日: %3").arg(word, name, born));
    };
    party(partyACheck, personAPicker, birthdayAField, QStringLiteral("甲方"),
          QStringLiteral("甲方生日"));
    party(partyBCheck, personBPicker, birthdayBField, QStringLiteral("乙方"),
          QStringLiteral("乙方生日"));
    return parties.join(QStringLiteral("    "));
}

ChartPage MainWindow::chartPage() const
{
    ChartPage page;
    page.title = QStringLiteral("节拍星");
    page.header << coupleText();
    page.header << QStringLiteral("查询日期: %1  查多少天: %2  分数下限: %3")
                       .arg(dateText(queryDate()), spanBox->text(), floorBox->text());

    // The comparison row as its labels and boxes read.
    QString comparison;
    const QLabel* labels[] = {gapCaption, intellectualOffsetCaption, physicalOffsetCaption,
                              emotionalOffsetCaption, fullScoreCaption};
    const QLineEdit* boxes[] = {gapBox, intellectualOffsetBox, physicalOffsetBox,
                                emotionalOffsetBox, fullScoreBox};
    for (int i = 0; i < 5; ++i) {
        comparison += labels[i]->text() + QLatin1Char(' ') + boxes[i]->text();
    }
    page.header << comparison + fullScoreUnit->text();

    page.chart = chartImage->bitmap();
    // The key: the curves as drawn, then the band's phases with the overlay.
    const QString rhythms[3] = {QStringLiteral("智力"), QStringLiteral("体力"),
                                QStringLiteral("情绪")};
    auto curves = [&](const QCheckBox* toggle, const QString& who,
                      const std::array<QColor, 3>& colours) {
        if (toggle->isChecked()) {
            for (int r = 0; r < 3; ++r) {
                page.key.append({colours[r], who + QLatin1Char(' ') + rhythms[r]});
            }
        }
    };
    curves(displayACheck, QStringLiteral("甲方"), colours::partyA);
    curves(displayBCheck, QStringLiteral("乙方"), colours::partyB);
    if (displayCombinedCheck->isChecked()) {
        page.key.append({colours::red, QStringLiteral("综合")});
    }
    if (cycleOverlay) {
        for (const auto phase : {engine::CyclePhase::Menstruation, engine::CyclePhase::Safe,
                                 engine::CyclePhase::Fertile}) {
            page.key.append({colours::cyclePhases[static_cast<std::size_t>(phase)],
                             QString::fromUtf8(engine::cyclePhaseText(phase)), true});
        }
    }
    page.chartCaption = QStringLiteral("图表日期: %1    评分: %2分")
                            .arg(chartDateLabel->text(), chartScoreLabel->text());

    auto readouts = [&](const QCheckBox* toggle, const ReadoutGroup& group) {
        if (!toggle->isChecked()) {
            return;
        }
        const QString names[3] = {QStringLiteral("智力节律"), QStringLiteral("体力节律"),
                                  QStringLiteral("情绪节律")};
        QStringList column{toggle->text(),
                           QStringLiteral("出生天数: %1天").arg(group.days->text())};
        for (int r = 0; r < 3; ++r) {
            column << QStringLiteral("%1  %2  %3")
                          .arg(names[r], group.phases[r]->text(), group.percents[r]->text());
        }
        page.readouts << column;
    };
    readouts(displayACheck, readoutsA);
    readouts(displayBCheck, readoutsB);
    page.readouts << QStringList{QStringLiteral("综合节律: %1").arg(combinedPercentLabel->text())};

    // The good days: the query date below the floor is said apart, as the
    // window's notice says it, and not counted.
    page.entries = goodDayEntries();
    const int exception = queryDateExceptionIndex();
    if (exception >= 0) {
        page.listNote = QStringLiteral("查询日例外！ %1（低于分数下限 %2）")
                            .arg(page.entries.takeAt(exception), floorBox->text());
    }
    const int order = orderGroup->itemIndex();
    page.listHeading =
        QStringLiteral("好日子（%1共 %2 个）")
            .arg(order >= 0 ? orderGroup->item(order)->text() + QStringLiteral("，") : QString())
            .arg(page.entries.size());
    return page;
}
