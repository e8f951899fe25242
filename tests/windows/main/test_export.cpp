// SPDX-License-Identifier: GPL-3.0-or-later
// The exports beside the text list: the good days as a calendar, and the
// chart's menu with its picture, print and PDF.
#include "FileBytes.h"
#include "Poppler.h"
#include "WindowFixture.h"
#include "ics/GoodDayCalendar.h"
#include "windows/cycle/CycleWindow.h"

#include <libical/ical.h>
#include <sys/resource.h>

#include <csignal>

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using engine::Date;

namespace {

// A calendar file's events as "yyyy-M-d summary" in file order, read by
// libical; every event all-day and ending the next day.
QStringList calendarEvents(const QString& path)
{
    const QByteArray bytes = fileBytes(path);
    icalcomponent* calendar = icalparser_parse_string(bytes.constData());
    if (!calendar) {
        return {"<unreadable>"};
    }
    QStringList events;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        const icaltimetype start = icalcomponent_get_dtstart(e);
        icaltimetype next = start;
        icaltime_adjust(&next, 1, 0, 0, 0);
        const icaltimetype end = icalcomponent_get_dtend(e);
        const bool allDay = start.is_date && end.is_date && icaltime_compare(end, next) == 0;
        events << QString("%1-%2-%3 %4%5")
                      .arg(start.year)
                      .arg(start.month)
                      .arg(start.day)
                      .arg(QString::fromUtf8(icalcomponent_get_summary(e)))
                      .arg(allDay ? "" : " <not all-day>");
    }
    icalcomponent_free(calendar);
    return events;
}

// The events the list must give: "date 好日子 score分" per entry, and
// "date 查询日 score分" for the query date's entry `belowFloor`.
QStringList listedEvents(const QStringList& entries, const QString& belowFloor = {})
{
    QStringList events;
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(' ', Qt::SkipEmptyParts);
        events << QString("%1 %2 %3分")
                      .arg(parts[1], entry == belowFloor ? "查询日" : "好日子", parts[0]);
    }
    return events;
}

// The couple's query date: 42 points, below every floor it can have.
const QString kQueryEntry = "42  2027-8-1";

// A couple on 2027-8-1, 60 days from there, floor 50 (bounded to 74).
void couple(WindowFixture& w)
{
    w->partyBCheck->click();
    w.pickDate(w->birthdayAField, ymd(1980, 3, 8));
    w.pickDate(w->birthdayBField, ymd(1982, 5, 1));
    w.pickDate(w->queryDateField, ymd(2027, 8, 1));
    typeInto(w->spanBox, "60");
    typeInto(w->floorBox, "50");
}

// The cycle overlay on, as the cycle window leaves it: 28 days from 2027-7-20.
void overlayOn(WindowFixture& w)
{
    w->cycleWindow->lengthBox->setText("28");
    w->cycleWindow->lastPeriodField->setDate(QDate(2027, 7, 20));
    w->cycleOverlay = true;
}

// Where a good-day entry stands in a PDF's text from `from` on (-1: not
// there): its blanks made one, and no longer date taken for it.
qsizetype entryAt(const QString& text, const QString& entry, qsizetype from = 0)
{
    const QRegularExpression pattern("(?<![\\d-])" +
                                     QRegularExpression::escape(entry.simplified()) + "(?!\\d)");
    const QRegularExpressionMatch match = pattern.match(text, from);
    return match.hasMatch() ? match.capturedStart() : -1;
}

bool isNavy(QRgb c)
{
    return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) > 100 && qBlue(c) < 160;
}

// The smallest rectangle holding every navy pixel of a page picture left of
// column `right` (the key's swatches stand right of the chart).
QRect navyBox(const QImage& page, int right = INT_MAX)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < std::min(page.width(), right); ++x) {
            if (isNavy(page.pixel(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

} // namespace

class ExportTest : public QObject {
    Q_OBJECT

private slots:
    void calendarHoldsTheListedDays()
    {
        WindowFixture w;
        QTemporaryDir dir;
        couple(w);
        w->orderGroup->item(0)->click(); // the score order: events are dated all the same
        const QStringList entries = w.entries();
        QVERIFY(entries.size() >= 3);

        const QString path = dir.filePath("好日子.ics");
        w.dialogs.savePath = path;
        w->saveButton->click();
        QVERIFY(w.dialogs.errors.isEmpty());
        QCOMPARE(w.dialogs.filter, QString("文本文件 (*.txt);;日历文件 (*.ics)"));
        QCOMPARE(calendarEvents(path), listedEvents(entries, kQueryEntry));
        const QString text = QString::fromUtf8(fileBytes(path)).remove("\r\n ");
        QVERIFY(text.contains(QString("DESCRIPTION:出生日相隔: %1天  满分: %2分\r\n")
                                  .arg(w->gapBox->text(), w->fullScoreBox->text())));
        QVERIFY(!text.contains("受孕期")); // the overlay is off

        // Single mode: the description carries the boxes' dashes.
        w->partyBCheck->click();
        w->saveButton->click();
        QVERIFY(QString::fromUtf8(fileBytes(path))
                    .remove("\r\n ")
                    .contains("DESCRIPTION:出生日相隔: -----------天  满分: 100分\r\n"));
    }

    void fertileDaysOnlyWithTheOverlay()
    {
        WindowFixture w;
        QTemporaryDir dir;
        couple(w);
        const QString path = dir.filePath("好日子.ics");
        w.dialogs.savePath = path;
        overlayOn(w);
        w->saveButton->click();
        QVERIFY(w.dialogs.errors.isEmpty());

        QStringList expected = listedEvents(w.entries(), kQueryEntry);
        // A 28-day cycle from 2027-7-20: days 9..17 of each cycle are fertile,
        // 7-29..8-6 and 8-26..9-3; the span is 8-1 .. 9-29.
        for (Date day = ymd(2027, 8, 1); day <= ymd(2027, 8, 6); day += std::chrono::days(1)) {
            expected << QString::fromStdString(engine::dateText(day)) + " 受孕期";
        }
        for (Date day = ymd(2027, 8, 26); day <= ymd(2027, 9, 3); day += std::chrono::days(1)) {
            expected << QString::fromStdString(engine::dateText(day)) + " 受孕期";
        }
        for (Date day = ymd(2027, 9, 23); day <= ymd(2027, 9, 29); day += std::chrono::days(1)) {
            expected << QString::fromStdString(engine::dateText(day)) + " 受孕期";
        }
        QCOMPARE(calendarEvents(path), expected);

        w->cycleOverlay = false;
        w->saveButton->click();
        QCOMPARE(calendarEvents(path), listedEvents(w.entries(), kQueryEntry));
    }

    // With the overlay on, the diary's next three periods and fertile
    // windows join the calendar under UIDs that name their place, so that
    // the export after a new start replaces them; without the overlay, or
    // before the diary has learned a length, there are none. A diary that
    // cannot be read stops the export before anything is written.
    void diaryPredictionsWithTheOverlay()
    {
        QTemporaryDir dir;
        const QString diary = dir.filePath("jiepaixing/cycle-diary.txt");
        QDir().mkpath(dir.filePath("jiepaixing"));
        QVERIFY(writeBytes(diary, "2027-01-30\n"));
        WindowFixture w(ymd(2027, 3, 29), {}, diary);
        couple(w);
        const QString path = dir.filePath("好日子.ics");
        w.dialogs.savePath = path;
        overlayOn(w);

        // Each predicted event as "UID first..last title".
        auto predicted = [&] {
            QStringList events;
            const QByteArray bytes = fileBytes(path);
            icalcomponent* calendar = icalparser_parse_string(bytes.constData());
            for (icalcomponent* e =
                     icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
                 e; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
                const QString title = QString::fromUtf8(icalcomponent_get_summary(e));
                if (!title.startsWith("预测")) {
                    continue;
                }
                icaltimetype last = icalcomponent_get_dtend(e);
                icaltime_adjust(&last, -1, 0, 0, 0);
                const icaltimetype first = icalcomponent_get_dtstart(e);
                events << QString("%1 %2-%3-%4..%5-%6 %7")
                              .arg(QString::fromUtf8(icalcomponent_get_uid(e)))
                              .arg(first.year)
                              .arg(first.month)
                              .arg(first.day)
                              .arg(last.month)
                              .arg(last.day)
                              .arg(title);
            }
            icalcomponent_free(calendar);
            return events;
        };
        // One start: nothing learned yet.
        w->saveButton->click();
        QVERIFY(predicted().isEmpty());

        // Latest 2027-3-1 after cycles of 29, 29 and 30 days: learned 29.
        QVERIFY(writeBytes(diary, "2026-12-03\n2027-01-01\n2027-01-30\n2027-03-01\n"));
        w->saveButton->click();
        const QString tag = "-19800308-19820501@jiepaixing";
        const QStringList first = predicted();
        QCOMPARE(first, QStringList({
                            "predicted-period-1" + tag + " 2027-3-30..4-3 预测月经期",
                            "predicted-fertile-1" + tag + " 2027-4-9..4-17 预测受孕期",
                            "predicted-period-2" + tag + " 2027-4-28..5-2 预测月经期",
                            "predicted-fertile-2" + tag + " 2027-5-8..5-16 预测受孕期",
                            "predicted-period-3" + tag + " 2027-5-27..5-31 预测月经期",
                            "predicted-fertile-3" + tag + " 2027-6-6..6-14 预测受孕期",
                        }));
        // The good days and the fields' fertile days are still there.
        const QStringList all = calendarEvents(path);
        QVERIFY(all.contains("2027-8-1 受孕期"));
        QVERIFY(all.contains(listedEvents(w.entries(), kQueryEntry).first()));

        // A start recorded on 3-28 (a 27-day cycle; learned 29): the same
        // six UIDs, now from 3-28.
        QVERIFY(writeBytes(diary, "2026-12-03\n2027-01-01\n2027-01-30\n2027-03-01\n2027-03-28\n"));
        w->saveButton->click();
        const QStringList later = predicted();
        QCOMPARE(later.size(), 6);
        QCOMPARE(later.first(), "predicted-period-1" + tag + " 2027-4-26..4-30 预测月经期");
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(later[i].section(' ', 0, 0), first[i].section(' ', 0, 0));
        }

        // Without the overlay: none.
        w->cycleOverlay = false;
        w->saveButton->click();
        QVERIFY(predicted().isEmpty());
        QVERIFY(w.dialogs.errors.isEmpty());

        // A diary that cannot be read (a folder in its place): said, and
        // the calendar file left as it was.
        w->cycleOverlay = true;
        QVERIFY(QFile::remove(diary));
        QVERIFY(QDir().mkpath(diary));
        const QByteArray before = fileBytes(path);
        w->saveButton->click();
        QCOMPARE(w.dialogs.errors.size(), 1);
        QVERIFY(w.dialogs.errors.first().contains("cycle-diary.txt"));
        QCOMPARE(fileBytes(path), before);
    }

    void queryDateBelowTheFloorIsNoGoodDay()
    {
        WindowFixture w;
        QTemporaryDir dir;
        couple(w);
        typeInto(w->spanBox, "90");
        typeInto(w->floorBox, "74");
        QVERIFY(w->queryExceptionLabel->isVisibleTo(w.form.get()));
        const QStringList entries = w.entries();
        QCOMPARE(entries.first(), kQueryEntry);

        const QString ics = dir.filePath("好日子.ics");
        w.dialogs.savePath = ics;
        w->saveButton->click();
        const QStringList events = calendarEvents(ics);
        QCOMPARE(events.first(), QString("2027-8-1 查询日 42分"));
        QCOMPARE(events.filter("好日子").size(), entries.size() - 1);

        if (*PDFTOTEXT_PROGRAM) {
            w.dialogs.savePath = dir.filePath("节拍星.pdf");
            w->exportPdf();
            const QString text = pdfText(w.dialogs.savePath);
            QVERIFY2(text.contains(QString("按日期排序，共 %1 个").arg(entries.size() - 1)),
                     qPrintable(text));
            QVERIFY(text.contains("查询日例外！ 42 2027-8-1（低于分数下限 74）"));
        }

        // A query date that reaches the floor is a good day like the others.
        const Date goodDay = engine::entryDate(entries[1].toStdString(), 2027);
        w.pickDate(w->queryDateField, goodDay);
        QVERIFY(!w->queryExceptionLabel->isVisibleTo(w.form.get()));
        w.dialogs.savePath = ics;
        w->saveButton->click();
        QCOMPARE(calendarEvents(ics), listedEvents(w.entries()));
    }

    void kindFollowsTheNameThenTheFilter_data()
    {
        // The name typed, the type picked (empty: the one shown), the file
        // written and whether it is a calendar.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("calendar");
        const QString text = "文本文件 (*.txt)";
        const QString ics = "日历文件 (*.ics)";
        QTest::newRow("ics name, text type") << "a.ics" << text << "a.ics" << true;
        QTest::newRow("txt name, calendar type") << "a.txt" << ics << "a.txt" << false;
        QTest::newRow("upper-case ICS") << "a.ICS" << QString() << "a.ICS" << true;
        QTest::newRow("no suffix, calendar type") << "hao4" << ics << "hao4.ics" << true;
        QTest::newRow("no suffix, text type") << "hao4" << text << "hao4" << false;
        QTest::newRow("other suffix, nothing picked") << "a.dat" << QString() << "a.dat" << false;
        QTest::newRow("other suffix, calendar type") << "a.dat" << ics << "a.dat" << true;
    }

    void kindFollowsTheNameThenTheFilter()
    {
        QFETCH(QString, name);
        QFETCH(QString, picked);
        QFETCH(QString, written);
        QFETCH(bool, calendar);
        WindowFixture w;
        QTemporaryDir dir;
        w.dialogs.savePath = dir.filePath(name);
        w.dialogs.pickedFilter = picked;
        w->saveButton->click();
        QVERIFY(w.dialogs.errors.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        const QByteArray bytes = fileBytes(dir.filePath(written));
        if (calendar) {
            QVERIFY(bytes.startsWith("BEGIN:VCALENDAR\r\n"));
        } else {
            QCOMPARE(bytes, w.entries().join("\r\n").toLatin1() + "\r\n");
        }
        // The next save proposes the file written, with the type written, so
        // that confirming it writes the same kind again.
        w.dialogs.pickedFilter.clear();
        w->saveButton->click();
        QCOMPARE(w.dialogs.proposedName, dir.filePath(written));
        QCOMPARE(w.dialogs.shownFilter,
                 calendar ? QString("日历文件 (*.ics)") : QString("文本文件 (*.txt)"));
        QCOMPARE(fileBytes(dir.filePath(written)).startsWith("BEGIN:VCALENDAR"), calendar);
    }

    void refusedCalendarLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString old = dir.filePath("old.ics");
        QVERIFY(writeBytes(old, "keep"));
        QFile blocker(dir.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        {
            WindowFixture w; // a folder that cannot hold the file
            const QString path = dir.filePath("not-a-folder/好日子.ics");
            w.dialogs.savePath = path;
            w->saveButton->click();
            QCOMPARE(w.dialogs.errors, QStringList{"无法写入文件 " + path +
                                                   QStringLiteral("：路径中有一项不是文件夹")});
        }
        {
            WindowFixture w; // a list entry whose date does not read
            showEntries(*w, {"85  2027-8-8", "64  2002-13-45"});
            w.dialogs.savePath = old;
            w->saveButton->click();
            QCOMPARE(w.dialogs.errors, QStringList{"'2002-13-45' is not a valid date and time"});
            QCOMPARE(fileBytes(old), QByteArray("keep"));
        }
        {
            WindowFixture w; // the overlay on and a span that does not read
            w->cycleOverlay = true;
            w->spanBox->setText("x");
            w.dialogs.savePath = old;
            w->saveButton->click();
            QCOMPARE(w.dialogs.errors, QStringList{"'x' is not a valid integer value"});
            QCOMPARE(fileBytes(old), QByteArray("keep"));
        }
    }

    void chartMenuEntries()
    {
        WindowFixture w;
        QVERIFY(w->chartMenu);
        QStringList texts;
        for (QAction* action : w->chartMenu->actions()) {
            texts << action->text();
        }
        QCOMPARE(texts,
                 (QStringList{"保存图片…", "打印…", "导出PDF…", "", "全年一览…", "周期记录…"}));
        QCOMPARE(w->chartImage->contextMenuPolicy(), Qt::CustomContextMenu);

        // The entries run their handlers: the first saves the picture.
        QTemporaryDir dir;
        w.dialogs.savePath = dir.filePath("chart.png");
        w->chartMenu->actions()[0]->trigger();
        QCOMPARE(w.dialogs.filter, QString("PNG图片 (*.png)"));
        QVERIFY(QFile::exists(w.dialogs.savePath));

        // A right-button press does not move the chart; the left one still does.
        couple(w);
        const Date before = w->chartDate;
        QTest::mousePress(w->chartImage, Qt::RightButton, {}, QPoint(400, 100));
        QTest::mouseRelease(w->chartImage, Qt::RightButton, {}, QPoint(400, 100));
        QCOMPARE(w->chartDate, before);
        QTest::mousePress(w->chartImage, Qt::LeftButton, {}, QPoint(400, 100));
        QVERIFY(w->chartDate != before);
        w->chartMenu->hide();
    }

    void pictureIsTheChartArea()
    {
        WindowFixture w;
        QTemporaryDir dir;
        couple(w);
        w->displayCombinedCheck->click(); // the combined curve as well
        const QString path = dir.filePath("节拍星.png");
        w.dialogs.savePath = path;
        w->saveChartPicture();
        QCOMPARE(w.dialogs.proposedName, QString("节拍星.png"));
        QImage saved;
        QVERIFY(saved.loadFromData(fileBytes(path), "PNG"));
        saved = saved.convertToFormat(QImage::Format_RGB32);
        // What the screen shows there: the bitmap with the day's score over
        // the centre line and its date under it.
        const QImage screen = w->chartFrame->grab(w->chartImage->geometry())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(saved.size(), QSize(433, 264));
        QCOMPARE(saved, screen);
        const QImage& bitmap = w->chartImage->bitmap();
        auto differing = [&](const QRect& area) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    count += saved.pixel(x, y) != bitmap.pixel(x, y);
                }
            }
            return count;
        };
        const QPoint origin = w->chartImage->pos();
        QVERIFY(differing(w->chartScoreLabel->geometry().translated(-origin) & saved.rect()) > 20);
        QVERIFY(differing(w->chartDateLabel->geometry().translated(-origin) & saved.rect()) > 20);
        QCOMPARE(differing(saved.rect()),
                 differing(w->chartScoreLabel->geometry().translated(-origin) & saved.rect()) +
                     differing(w->chartDateLabel->geometry().translated(-origin) & saved.rect()));

        // Cancelled: nothing written; failed: the error and the old file.
        QVERIFY(writeBytes(path, "keep"));
        w.dialogs.savePath.clear();
        w->saveChartPicture();
        QCOMPARE(w.dialogs.proposedName, path);
        QCOMPARE(fileBytes(path), QByteArray("keep"));
        w.dialogs.savePath = dir.path(); // a folder
        w->guarded([&] { w->saveChartPicture(); });
        QCOMPARE(w.dialogs.errors,
                 QStringList{"无法写入文件 " + dir.path() + QStringLiteral("：这是一个文件夹")});
    }

    void pdfPage()
    {
        if (!*PDFTOPPM_PROGRAM || !*PDFTOTEXT_PROGRAM) {
            QSKIP("poppler-utils is not installed");
        }
        WindowFixture w;
        QTemporaryDir dir;
        couple(w);
        const QString path = dir.filePath("节拍星.pdf");
        w.dialogs.savePath = path;
        w->exportPdf();
        QVERIFY(w.dialogs.errors.isEmpty());
        QCOMPARE(w.dialogs.filter, QString("PDF文件 (*.pdf)"));
        QVERIFY(fileBytes(path).startsWith("%PDF-"));

        // One A4 page with the chart enlarged four times, centred.
        const QString prefix = dir.filePath("page");
        poppler(PDFTOPPM_PROGRAM, {"-r", "75", "-png", "-singlefile", path, prefix});
        QImage page(prefix + ".png");
        QCOMPARE(page.width(), 620); // A4 at 75 dpi
        QVERIFY(qAbs(page.height() - 877) <= 1);
        const QRect all = navyBox(page); // the chart and its key's swatches
        const QSize expected(qRound(433 * 4 / 4.0), qRound(264 * 4 / 4.0)); // 300 -> 75 dpi
        const QRect chart = navyBox(page, all.left() + expected.width() + 3);
        QVERIFY2(qAbs(chart.width() - expected.width()) <= 2 &&
                     qAbs(chart.height() - expected.height()) <= 2,
                 qPrintable(QString("chart %1x%2").arg(chart.width()).arg(chart.height())));
        // Chart and key centred together within the 15 mm margins (44 px).
        QVERIFY(all.right() > chart.right() + 10 && all.right() < page.width() - 44);
        QVERIFY(chart.left() >= 43 && chart.left() < (page.width() - chart.width()) / 2);
        QVERIFY(chart.top() > 60 && chart.bottom() < page.height() / 2);
        int navy = 0;
        for (int y = chart.top(); y <= chart.bottom(); ++y) {
            for (int x = chart.left(); x <= chart.right(); ++x) {
                navy += isNavy(page.pixel(x, y));
            }
        }
        QVERIFY(navy > chart.width() * chart.height() / 2);

        // Its texts, read back from the file.
        const QString text = pdfText(path);
        QVERIFY2(text.contains("节拍星"), qPrintable(text));
        QVERIFY(text.contains("甲方生日: 1980-3-8 乙方生日: 1982-5-1"));
        QVERIFY(text.contains(QString("出生日相隔: %1天").arg(w->gapBox->text())));
        QVERIFY(text.contains(QString("满分: %1分").arg(w->fullScoreBox->text())));
        QVERIFY(text.contains(QString("综合节律: %1").arg(w->combinedPercentLabel->text())));
        qsizetype at = 0; // the good days in the list's order
        for (const QString& entry : w.entries()) {
            at = entryAt(text, entry, at);
            QVERIFY2(at >= 0, qPrintable(entry));
        }
        QVERIFY(!text.contains("未列出"));
    }

    void pdfKeyAndExactChart()
    {
        if (!*PDFTOPPM_PROGRAM || !*PDFTOTEXT_PROGRAM || !*PDFIMAGES_PROGRAM) {
            QSKIP("poppler-utils is not installed");
        }
        WindowFixture w;
        QTemporaryDir dir;
        couple(w);
        w->displayCombinedCheck->click(); // the combined curve
        const QString path = dir.filePath("节拍星.pdf");
        w.dialogs.savePath = path;
        w->exportPdf();
        QString text = pdfText(path);
        for (const char* name : {"甲方 智力", "甲方 体力", "甲方 情绪", "乙方 智力", "乙方 体力",
                                 "乙方 情绪", "综合"}) {
            QVERIFY2(text.contains(QString::fromUtf8(name)), name);
        }
        QVERIFY(!text.contains("受孕期"));

        // Party B hidden, the band on: B's names go, the phases come.
        overlayOn(w);
        w->displayBCheck->click();
        w->exportPdf();
        text = pdfText(path);
        QVERIFY(text.contains("甲方 情绪") && !text.contains("乙方 智力"));
        for (const char* name : {"月经期", "安全期", "受孕期"}) {
            QVERIFY2(text.contains(QString::fromUtf8(name)), name);
        }

        // No picture stored at all (no lossy JPEG): the chart is exact blocks,
        // 4 x 4 pixels at 300 dpi, each of its bitmap pixel's very colour.
        const QByteArray images = poppler(PDFIMAGES_PROGRAM, {"-list", path});
        QCOMPARE(images.count('\n'), 2); // the table's two heading lines only
        const QString prefix = dir.filePath("page");
        poppler(PDFTOPPM_PROGRAM, {"-r", "300", "-png", "-singlefile", path, prefix});
        const QImage page(prefix + ".png");
        QPoint origin(-1, -1); // the first wholly navy pixel: the chart's corner
        for (int y = 0; y < page.height() && origin.y() < 0; ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (page.pixel(x, y) == qRgb(0, 0, 128)) {
                    origin = QPoint(x, y);
                    break;
                }
            }
        }
        QVERIFY(origin.y() >= 0);
        const QImage& bitmap = w->chartImage->bitmap();
        int wrong = 0;
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                const QPoint at = origin + QPoint(4 * x + 1, 4 * y + 1);
                wrong += page.pixel(at) != bitmap.pixel(x, y) ||
                         page.pixel(at + QPoint(1, 1)) != bitmap.pixel(x, y);
            }
        }
        QCOMPARE(wrong, 0);
    }

    void pdfOfALongListSaysItIsCut()
    {
        if (!*PDFTOTEXT_PROGRAM) {
            QSKIP("poppler-utils is not installed");
        }
        WindowFixture w;
        QTemporaryDir dir;
        w->floorBox->setText("0"); // every day listed from the next rebuild on
        typeInto(w->spanBox, "999");
        QCOMPARE(w.entries().size(), 999);
        w.dialogs.savePath = dir.filePath("long.pdf");
        w->exportPdf();
        const QString text = pdfText(w.dialogs.savePath);
        const QRegularExpression note("另有 (\\d+) 个好日子未列出（共 999 个）");
        const QRegularExpressionMatch match = note.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text.right(400)));
        const int hidden = match.captured(1).toInt();
        QVERIFY(hidden > 0 && hidden < 999);
        QVERIFY(entryAt(text, w.entries()[998 - hidden]) >= 0); // the last one shown
        QCOMPARE(entryAt(text, w.entries()[999 - hidden]), -1); // the first one not
    }

    void printGoesThroughTheDialog()
    {
        WindowFixture w;
        QTemporaryDir dir;
        const QString path = dir.filePath("printed.pdf");
        w.dialogs.whilePrinting = [&](QPrinter& printer) {
            QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
            printer.setOutputFormat(QPrinter::PdfFormat); // the user prints to a file
            printer.setOutputFileName(path);
        };
        w->printChart(); // cancelled
        QCOMPARE(w.dialogs.printDialogs, 1);
        QVERIFY(!QFile::exists(path));

        w.dialogs.printAccepted = true;
        w->printChart();
        QVERIFY(w.dialogs.errors.isEmpty());
        QVERIFY(fileBytes(path).startsWith("%PDF-"));
        if (*PDFTOTEXT_PROGRAM) {
            QVERIFY(pdfText(path).contains("节拍星"));
        }

        // Printed to a file that cannot be written whole (the file-size limit
        // stands in for a full disk): the error, and the old file unharmed.
        const QByteArray old = fileBytes(path);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        w->guarded([&] { w->printChart(); });
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        QCOMPARE(w.dialogs.errors.size(), 1);
        QCOMPARE(w.dialogs.errors.first(), "无法写入文件 " + path + "：文件超过大小限制");
        QCOMPARE(fileBytes(path), old);
    }
};

QTEST_MAIN(ExportTest)
#include "test_export.moc"
