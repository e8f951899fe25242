// The year at a glance: the picture against the engine's scores, the window's
// click and keyboard paths into the main window, its accessible days, and its
// PNG and PDF.
#include "Poppler.h"
#include "WindowFixture.h"
#include "lunar/lunar.h"
#include "toolkit/UpDown.h"
#include "ui/YearRenderer.h"
#include "ui/YearWindow.h"

#include <QAccessible>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using engine::Date;

namespace {

const Date kToday = ymd(2027, 8, 20);

// A couple with a floor low enough for good days in every month.
void couple(WindowFixture& w)
{
    w->CheckBox4->click(); // party B on
    w.pickDate(w->DateTimePicker1, ymd(1990, 3, 8));
    w.pickDate(w->DateTimePicker2, ymd(1992, 11, 20));
    typeInto(w->Edit7, QString::number(w->Edit5->text().toInt() - 12));
}

int dayIndex(Date day)
{
    const auto y = std::chrono::year_month_day(day).year();
    return static_cast<int>((day - std::chrono::sys_days(y / 1 / 1)).count());
}

QPoint cellCentre(const YearWindow& window, Date day)
{
    return window.Calendar->layout().cellRect(dayIndex(day)).center();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class YearWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Every cell of a leap year and of a common year has its score's colour,
    // and the good-day dot exactly where the score reaches the floor.
    void cellsFollowTheEngine()
    {
        for (const int year : {2028, 2027}) {
            const Date a = ymd(1990, 3, 8);
            const Date b = ymd(1992, 11, 20);
            const int floor = 70;
            YearPicture picture = makeYearPicture(year, a, b, floor);
            const auto days = engine::yearDays(a, b, year, floor);
            QCOMPARE(picture.days.size(), std::size_t(year == 2028 ? 366 : 365));
            const QImage image = yearImage(picture, false);
            const YearLayout layout(year, false);
            QCOMPARE(image.size(), layout.size());
            int good = 0;
            for (int i = 0; i < static_cast<int>(days.size()); ++i) {
                const QRect fill = layout.cellRect(i).adjusted(1, 1, -1, -1);
                const QColor colour = scoreColour(days[i].score);
                QCOMPARE(QColor(image.pixel(fill.right() - 1, fill.bottom() - 1)), colour);
                const QColor dot(image.pixel(fill.right() - 4, fill.top() + 5));
                QCOMPARE(dot == inkOn(colour), days[i].good);
                good += days[i].good;
            }
            QVERIFY(good > 12);
            // 29 February has a cell of its own in the leap year only.
            const QRect march1 = layout.cellRect(dayIndex(ymd(year, 3, 1)));
            QCOMPARE(layout.dayAt(march1.center()), dayIndex(ymd(year, 3, 1)));
            QCOMPARE(layout.dayAt(layout.cellRect(59).center()), 59);
        }
    }

    // The ramp reads from light to dark; the ink keeps 4.5:1 on every fill.
    void scaleReadsInLightness()
    {
        double previous = 2;
        for (int s = 1; s <= 99; ++s) {
            const QColor c = scoreColour(s);
            const double lightness = c.lightnessF();
            QVERIFY2(lightness <= previous + 1e-9, qPrintable(QString::number(s)));
            previous = lightness;
            auto luminance = [](const QColor& x) {
                auto lin = [](double v) {
                    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
                };
                return 0.2126 * lin(x.redF()) + 0.7152 * lin(x.greenF()) + 0.0722 * lin(x.blueF());
            };
            const double l1 = luminance(c);
            const double l2 = luminance(inkOn(c));
            const double contrast = (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
            QVERIFY2(contrast >= 4.5, qPrintable(QString("score %1: %2").arg(s).arg(contrast)));
        }
        QVERIFY(scoreColour(1).lightnessF() - scoreColour(99).lightnessF() > 0.6);
    }

    // A click on a day does what picking it in the good-day list does: the
    // chart date moves, the list stays, the readouts follow.
    void clickIsAGoodDayPick()
    {
        WindowFixture listed(kToday);
        WindowFixture clicked(kToday);
        couple(listed);
        couple(clicked);
        const QStringList entries = listed.entries();
        QVERIFY(entries.size() > 3);
        const Date day = engine::entryDate(entries[3].toStdString(), 2027);

        listed->ComboBox1->setCurrentIndex(3);
        emit listed->ComboBox1->activated(3);

        clicked->show();
        clicked->openYearWindow();
        YearWindow& year = *clicked->FormYear;
        QVERIFY(year.isVisible());
        QCOMPARE(year.year(), 2027);
        QTest::mouseClick(year.Calendar, Qt::LeftButton, {}, cellCentre(year, day));

        QCOMPARE(clicked->DateTimePicker4, day);
        QCOMPARE(clicked->queryDate(), kToday);
        QCOMPARE(clicked.entries(), entries);
        QCOMPARE(clicked->goodDayIndex(), 0); // the list's selection stays
        QCOMPARE(clicked->Edit9->text(), listed->Edit9->text());
        QCOMPARE(clicked->Label40->text(), listed->Label40->text());
        QCOMPARE(clicked->Image1->bitmap(), listed->Image1->bitmap());
        QVERIFY(!clicked->listFreeze);
        QCOMPARE(clicked->focusWidget(), static_cast<QWidget*>(clicked->UpDown2));
        // The hover readout of a day is the chart's for that day.
        QCOMPARE(year.Calendar->hoverText(day), clicked->chartHoverText(clicked->chartWidth / 2));
        QVERIFY(year.Calendar->hoverText(day).startsWith(
            QString::fromStdString(lunar::fullDateText(day))));
        // The year marks the new chart date and still the query date.
        QCOMPARE(year.Calendar->picture().chart, std::optional<Date>(day));
        QCOMPARE(year.Calendar->picture().query, std::optional<Date>(kToday));
        QVERIFY(year.isVisible());
    }

    // Arrows move between days (and across the year's end), Enter picks,
    // PageUp and PageDown turn the year.
    void keyboardPath()
    {
        WindowFixture w(kToday);
        couple(w);
        w->show();
        w->openYearWindow();
        YearWindow& year = *w->FormYear;
        YearCalendar* calendar = year.Calendar;
        QCOMPARE(calendar->focusedDay(), dayIndex(kToday)); // opens on the chart date
        QTest::keyClick(calendar, Qt::Key_Right);
        QTest::keyClick(calendar, Qt::Key_Down);
        QTest::keyClick(calendar, Qt::Key_Up);
        QTest::keyClick(calendar, Qt::Key_Down);
        QTest::keyClick(calendar, Qt::Key_Left);
        QTest::keyClick(calendar, Qt::Key_Left);
        QTest::keyClick(calendar, Qt::Key_Return);
        QCOMPARE(w->DateTimePicker4, kToday + std::chrono::days(6));

        QTest::keyClick(&year, Qt::Key_PageDown);
        QCOMPARE(year.year(), 2028);
        QCOMPARE(year.YearLabel->text(), QString("2028年"));
        QCOMPARE(calendar->picture().days.size(), std::size_t(366));
        QTest::keyClick(&year, Qt::Key_PageUp);
        QTest::keyClick(&year, Qt::Key_PageUp);
        QCOMPARE(year.year(), 2026);
        // Turning the year keeps the month and day; 29 February becomes the 28th.
        QCOMPARE(calendar->focusedDay(), dayIndex(ymd(2026, 8, 26)));
        year.showYear(2028);
        calendar->setFocusedDay(dayIndex(ymd(2028, 2, 29)));
        year.showYear(2027);
        QCOMPARE(calendar->focusedDay(), dayIndex(ymd(2027, 2, 28)));
        year.showYear(2026);

        // Past 31 December into the next year's first week.
        calendar->setFocusedDay(dayIndex(ymd(2026, 12, 29)));
        QTest::keyClick(calendar, Qt::Key_Down);
        QCOMPARE(year.year(), 2027);
        QCOMPARE(calendar->focusedDay(), dayIndex(ymd(2027, 1, 5)));
        QTest::keyClick(calendar, Qt::Key_Up);
        QCOMPARE(year.year(), 2026);
        QCOMPARE(calendar->focusedDay(), dayIndex(ymd(2026, 12, 29)));
        year.PrevYear->click();
        QCOMPARE(year.year(), 2025);
        QTest::keyClick(calendar, Qt::Key_Space);
        QCOMPARE(w->DateTimePicker4, ymd(2025, 12, 29));

        // Home and End: the ends of the focused day's month.
        QTest::keyClick(calendar, Qt::Key_Home);
        QCOMPARE(calendar->focusedDay(), dayIndex(ymd(2025, 12, 1)));
        QTest::keyClick(calendar, Qt::Key_End);
        QCOMPARE(calendar->focusedDay(), dayIndex(ymd(2025, 12, 31)));

        // The menu from the keyboard.
        QTest::keyClick(calendar, Qt::Key_Menu);
        QVERIFY(year.Menu->isVisible());
        year.Menu->close();
        QTest::keyClick(calendar, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(year.Menu->isVisible());
        year.Menu->close();
    }

    // Each day is an accessible item named by its date, weekday, lunar date,
    // score and marks; its press action picks it.
    void accessibleDays()
    {
        WindowFixture w(kToday);
        couple(w);
        w->openYearWindow();
        YearWindow& year = *w->FormYear;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(year.Calendar);
        QVERIFY(list);
        QCOMPARE(list->childCount(), 365);
        const auto days = engine::yearDays(w->DateTimePicker5, w->DateTimePicker6, 2027,
                                           w->Edit7->text().toInt());
        const int i = dayIndex(kToday);
        const QString score = QString::number(days[i].score) + "分";
        const QString expected = "2027年8月20日 星期五 农历七月十九 " + score +
                                 (days[i].good ? " 好日子" : "") + " 今天 查询日期 图表日期";
        QAccessibleInterface* cell = list->child(i);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), expected);
        QCOMPARE(cell->role(), QAccessible::ListItem);
        QCOMPARE(list->indexOfChild(cell), i);
        QVERIFY(cell->parent() == list);
        // A good day, a festival and an ordinary day.
        int good = -1;
        for (int d = 0; d < 365 && good < 0; ++d) {
            if (days[d].good && d != i) {
                good = d;
            }
        }
        QVERIFY(good >= 0);
        QVERIFY(list->child(good)->text(QAccessible::Name).endsWith("分 好日子"));
        QVERIFY(list->child(dayIndex(ymd(2027, 9, 15)))
                    ->text(QAccessible::Name)
                    .startsWith("2027年9月15日 星期三 农历八月十五 中秋 "));
        QVERIFY(list->child(dayIndex(ymd(2027, 4, 5)))->text(QAccessible::Name).contains("清明"));

        list->child(dayIndex(ymd(2027, 3, 3)))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(w->DateTimePicker4, ymd(2027, 3, 3));
        QVERIFY(!year.PrevYear->accessibleName().isEmpty());
        QVERIFY(!year.NextYear->accessibleName().isEmpty());
    }

    // The year follows the main window: a new floor marks other days, a
    // birthday changes the scores, the cycle overlay adds its strip.
    void followsTheMainWindow()
    {
        WindowFixture w(kToday);
        couple(w);
        w->openYearWindow();
        YearWindow& year = *w->FormYear;
        const int floor = w->Edit7->text().toInt();
        QCOMPARE(year.Calendar->picture().floor, std::optional<int>(floor));
        typeInto(w->Edit7, QString::number(floor + 5));
        QCOMPARE(year.Calendar->picture().floor, std::optional<int>(floor + 5));
        const auto days = engine::yearDays(w->DateTimePicker5, w->DateTimePicker6, 2027, floor + 5);
        for (std::size_t d = 0; d < days.size(); ++d) {
            QCOMPARE(year.Calendar->picture().days[d].good, days[d].good);
        }
        // Single mode: party B off pairs A with itself.
        w->CheckBox4->click();
        QCOMPARE(year.Calendar->picture().days[0].score,
                 engine::yearDays(ymd(1990, 3, 8), ymd(1990, 3, 8), 2027, 0)[0].score);
        QVERIFY(year.Calendar->picture().cycle.empty());
        // A floor box that holds no number marks no good day.
        w->Edit7->setText("x");
        w->DateTimePicker4 = kToday;
        w->guarded([&] { w->Button1Click(); });
        w->refreshYearWindow();
        QCOMPARE(year.Calendar->picture().floor, std::optional<int>());
    }

    // Opened from the chart's menu, the good-day list's menu and Ctrl+Y.
    void openedFromMenusAndShortcut()
    {
        WindowFixture w(kToday);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QAction* entry = nullptr;
        for (QAction* a : w->chartMenu->actions()) {
            if (a->text() == "全年一览…") {
                entry = a;
            }
        }
        QVERIFY(entry);
        entry->trigger();
        QVERIFY(w->FormYear->isVisible());
        w->FormYear->close();
        QVERIFY(!w->FormYear->isVisible());

        QTest::keyClick(w.form.get(), Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(w->FormYear->isVisible());
        w->FormYear->close();

        // The good-day list's menu: its field's editing entries, then the year.
        QLineEdit* field = w->ComboBox1->lineEdit();
        emit field->customContextMenuRequested(QPoint(5, 5));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY(menu->actions().size() > 2);
        QCOMPARE(menu->actions().last()->text(), QString("全年一览…"));
        menu->actions().last()->trigger();
        menu->close();
        QVERIFY(w->FormYear->isVisible());
        w->FormYear->close();
        // The chart date's year, whatever was shown before.
        w->DateTimePicker4 = ymd(2031, 5, 5);
        w->openYearWindow();
        QCOMPARE(w->FormYear->year(), 2031);
        QCOMPARE(w->FormYear->Calendar->focusedDay(), dayIndex(ymd(2031, 5, 5)));
    }

    void savesPngAndPdf()
    {
        WindowFixture w(kToday);
        couple(w);
        w->openYearWindow();
        YearWindow& year = *w->FormYear;
        QTemporaryDir dir;

        const QString png = dir.filePath("year.png");
        w.dialogs.savePath = png;
        year.savePicture();
        QCOMPARE(w.dialogs.proposedName, QString("节拍星2027年.png"));
        QImage saved;
        QVERIFY(saved.loadFromData(readAll(png), "PNG"));
        QCOMPARE(saved.size(), YearLayout(2027, true).size());
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 yearImage(year.exportPicture(), true));

        // A failed write: the error box, nothing else.
        w.dialogs.savePath = dir.path();
        year.Menu->actions().at(0)->trigger();
        QCOMPARE(w.dialogs.errors.size(), 1);
        QVERIFY(w.dialogs.errors[0].startsWith("Cannot create file " + dir.path()));

        const QString pdf = dir.filePath("year.pdf");
        w.dialogs.savePath = pdf;
        year.exportPdf();
        QVERIFY(readAll(pdf).startsWith("%PDF-"));
        if (!*PDFTOPPM_PROGRAM || !*PDFTOTEXT_PROGRAM) {
            QSKIP("poppler-utils is not installed");
        }
        const QString prefix = dir.filePath("page");
        QCOMPARE(
            QProcess::execute(PDFTOPPM_PROGRAM, {"-r", "50", "-png", "-singlefile", pdf, prefix}),
            0);
        const QImage page(prefix + ".png");
        QVERIFY(qAbs(page.width() - 585) <= 1); // A4 landscape at 50 dpi
        QVERIFY(qAbs(page.height() - 413) <= 1);
        const QString words = pdfText(pdf);
        QVERIFY2(words.contains("2027年全年一览"), qPrintable(words));
        QVERIFY(words.contains("甲方生日: 1990-3-8"));
        QVERIFY(words.contains("乙方生日: 1992-11-20"));
        QVERIFY(words.contains("好日子"));
        QVERIFY(words.contains("中秋"));

        // Printing goes through the print dialog; cancelled, nothing prints.
        year.print();
        QCOMPARE(w.dialogs.printDialogs, 1);
        // Printed to a file: the page written whole through the one writer,
        // so a file that cannot be made is reported with its reason.
        const QString printed = dir.filePath("printed.pdf");
        w.dialogs.printAccepted = true;
        w.dialogs.whilePrinting = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
        };
        year.print();
        QVERIFY(readAll(printed).startsWith("%PDF-"));
        QCOMPARE(pdfText(printed), pdfText(pdf));
        const QString nowhere = dir.filePath("missing/printed.pdf");
        w.dialogs.whilePrinting = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(nowhere);
        };
        w.dialogs.errors.clear();
        year.Menu->actions().at(2)->trigger();
        QCOMPARE(w.dialogs.errors.size(), 1);
        QCOMPARE(w.dialogs.errors[0], "Cannot create file " + nowhere + "\n文件夹不存在");
    }
};

QTEST_MAIN(YearWindowTest)
#include "test_year_window.moc"
