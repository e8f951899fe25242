// SPDX-License-Identifier: GPL-3.0-or-later
// The year at a glance: the picture against the engine's scores, the window's
// click and keyboard paths into the main window, its accessible days, and its
// PNG and PDF.
#include "FileBytes.h"
#include "Poppler.h"
#include "WindowFixture.h"
#include "lunar/lunar.h"
#include "paint/Fonts.h"
#include "paint/Palette.h"
#include "pictures/YearPicture.h"
#include "widgets/UpDown.h"
#include "windows/cycle/CycleWindow.h"
#include "windows/year/YearWindow.h"

#include <QAccessible>
#include <QMenu>
#include <QPainter>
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
    w->partyBCheck->click(); // party B on
    w.pickDate(w->birthdayAField, ymd(1990, 3, 8));
    w.pickDate(w->birthdayBField, ymd(1992, 11, 20));
    typeInto(w->floorBox, QString::number(w->fullScoreBox->text().toInt() - 12));
}

int dayIndex(Date day)
{
    const auto y = std::chrono::year_month_day(day).year();
    return static_cast<int>((day - std::chrono::sys_days(y / 1 / 1)).count());
}

QPoint cellCentre(const YearWindow& window, Date day)
{
    return window.grid->dayRect(dayIndex(day)).center();
}

// The pixels of `image` in `area` that differ from `base`, or (without a
// base) from `fill`.
QList<QPoint> pixelsIn(const QImage& image, const QRect& area, const QImage* base, QRgb fill = 0)
{
    QList<QPoint> found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != (base ? base->pixel(x, y) : fill)) {
                found.append(QPoint(x, y));
            }
        }
    }
    return found;
}

QRect deviceRect(const QRect& layoutRect, qreal scale)
{
    return QRectF(QPointF(layoutRect.topLeft()) * scale, QSizeF(layoutRect.size()) * scale)
        .toAlignedRect();
}

} // namespace

class YearWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }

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

    // Readable by lightness alone: neighbouring stops of the ramp lie at
    // least 5 apart in L*, the ink keeps 4.5:1 on every fill (and on the
    // hatching of a day with no score), and the cycle strip's outline 3:1.
    void coloursReadInLightness()
    {
        const auto& ramp = scoreRamp();
        for (std::size_t i = 1; i < ramp.size(); ++i) {
            const double step =
                colours::lightness(QColor(ramp[i - 1])) - colours::lightness(QColor(ramp[i]));
            QVERIFY2(step >= 5, qPrintable(QString("stop %1: %2").arg(i).arg(step)));
        }
        for (int s = 1; s <= 99; ++s) {
            const engine::YearDay day{ymd(2027, 1, 1), s, false, true};
            QCOMPARE(dayFill(day), scoreColour(s));
            const double ratio = colours::contrast(dayFill(day), dayInk(day));
            QVERIFY2(ratio >= 4.5, qPrintable(QString("score %1: %2").arg(s).arg(ratio)));
        }
        QVERIFY(colours::lightness(scoreColour(1)) - colours::lightness(scoreColour(99)) > 60);

        // Every colour under the captions of an unscored cell, against its ink.
        const YearPicture unscored = makeYearPicture(2026, ymd(2026, 7, 15), ymd(2026, 7, 15), 80);
        const QImage plain = yearImage(unscored, false);
        const QRect cell = YearLayout(2026, false).cellRect(40).adjusted(1, 1, -1, -1);
        const QRect fill(cell.left(), cell.top() + 35, cell.width(), cell.height() - 35);
        QSet<QRgb> shades;
        for (const QPoint& p : pixelsIn(plain, fill, nullptr)) {
            shades.insert(plain.pixel(p));
        }
        QVERIFY(shades.size() >= 2); // the grey and its hatching
        for (const QRgb shade : shades) {
            QVERIFY(colours::contrast(QColor(shade), dayInk(unscored.days[40])) >= 4.5);
        }

        // The strip of each phase on each fill: bordered all round by the
        // day's ink, 3:1 or more against the fill. A predicted phase (from a
        // diary's learned length, here from 3-30 on) is cut into dashes by
        // lines that keep 3:1 against the phase; a recorded one is whole.
        YearPicture cycle = makeYearPicture(
            2027, ymd(1990, 3, 8), ymd(1992, 11, 20), 80,
            YearCycle{ymd(2027, 1, 3), 28, {ymd(2027, 2, 1), ymd(2027, 3, 1), ymd(2027, 3, 30)}});
        cycle.notes.clear();
        const QImage image = yearImage(cycle, false);
        const YearLayout layout(2027, false);
        int predicted = 0;
        for (int i = 0; i < 365; ++i) {
            const QString day = QString("day %1").arg(i);
            const QRect cell = layout.cellRect(i).adjusted(1, 1, -1, -1);
            const QColor phase =
                colours::cyclePhases[static_cast<std::size_t>(cycle.cycle[i].phase)];
            QRect strip;
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    if (image.pixel(x, y) == phase.rgb()) {
                        strip |= QRect(x, y, 1, 1);
                    }
                }
            }
            QVERIFY2(strip.width() >= 10 && strip.height() == 3, qPrintable(day));
            const QRect ring = strip.adjusted(-1, -1, 1, 1);
            const QColor ink = dayInk(cycle.days[i]);
            for (const QPoint& p : pixelsIn(image, ring, nullptr, ink.rgb())) {
                QVERIFY2(strip.contains(p), qPrintable(day));
            }
            QVERIFY(colours::contrast(ink, dayFill(cycle.days[i])) >= 3);
            // The cuts: whole columns of one colour inside the strip.
            const QList<QPoint> cuts = pixelsIn(image, strip, nullptr, phase.rgb());
            QSet<int> columns;
            for (const QPoint& p : cuts) {
                columns.insert(p.x());
                QVERIFY2(colours::contrast(QColor(image.pixel(p)), phase) >= 3, qPrintable(day));
            }
            QCOMPARE(cuts.size(), columns.size() * 3);
            QVERIFY2(cycle.cycle[i].predicted ? columns.size() >= 3 : cuts.isEmpty(),
                     qPrintable(day));
            predicted += cycle.cycle[i].predicted;
        }
        QVERIFY(predicted > 250);
    }

    // Before the later birthday the couple has no score: such a day is drawn
    // as a cell of its own (and named in the legend), says so when hovered
    // or read out, and no click, Enter or press moves the chart there.
    void unscoredDaysStayOutOfReach()
    {
        WindowFixture w; // today 2026-12-15
        w->partyBCheck->click();
        w.pickDate(w->birthdayAField, ymd(1990, 3, 8));
        w.pickDate(w->birthdayBField, ymd(2026, 7, 15));
        const Date chart = w->chartDate;
        w->show();
        w->openYearWindow();
        YearWindow& year = *w->yearWindow;
        YearGrid* calendar = year.grid;
        QCOMPARE(year.year(), 2026);
        const YearPicture& picture = calendar->picture();
        const int march10 = dayIndex(ymd(2026, 3, 10));
        const int born = dayIndex(ymd(2026, 7, 15));
        QVERIFY(!picture.days[march10].scored && !picture.days[born - 1].scored);
        QVERIFY(picture.days[born].scored);

        // Drawn apart from every score's colour, hatched.
        const QImage image = yearImage(picture, false);
        const QRect fill = calendar->layout().cellRect(march10).adjusted(1, 1, -1, -1);
        QSet<QRgb> shades;
        for (int y = fill.top() + 36; y <= fill.bottom(); ++y) {
            for (int x = fill.left(); x <= fill.right(); ++x) {
                shades.insert(image.pixel(x, y));
            }
        }
        QVERIFY(shades.size() >= 2);
        for (int s = 1; s <= 99; ++s) {
            QVERIFY(!shades.contains(scoreColour(s).rgb()));
        }

        const QString note = "尚未出生，评分从 2026-7-15 开始";
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(calendar);
        const QString name = list->child(march10)->text(QAccessible::Name);
        QVERIFY2(name.startsWith("2026年3月10日 星期二 农历") && name.endsWith(note),
                 qPrintable(name));
        QVERIFY(!name.contains("分 "));
        QCOMPARE(calendar->toolTipText(march10),
                 QString::fromStdString(lunar::fullDateText(ymd(2026, 3, 10))) + "\n" + note);
        QCOMPARE(calendar->toolTipText(born), calendar->hoverText(ymd(2026, 7, 15)));

        // Neither the mouse, nor Enter on the keyboard's day, nor the
        // accessible press, nor arrows across the birthday.
        QTest::mouseClick(calendar, Qt::LeftButton, {}, cellCentre(year, ymd(2026, 3, 10)));
        QCOMPARE(w->chartDate, chart);
        QCOMPARE(calendar->focusedDay(), march10);
        QTest::keyClick(calendar, Qt::Key_Return);
        list->child(born - 1)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        QCOMPARE(w->chartDate, chart);
        calendar->setFocusedDay(born + 1);
        QTest::keyClick(calendar, Qt::Key_Left);
        QTest::keyClick(calendar, Qt::Key_Left);
        QCOMPARE(w->chartDate, chart);
        QTest::keyClick(calendar, Qt::Key_Return);
        QCOMPARE(w->chartDate, chart);
        QTest::keyClick(calendar, Qt::Key_Right);
        QTest::keyClick(calendar, Qt::Key_Return);
        QCOMPARE(w->chartDate, ymd(2026, 7, 15));

        // The legend names the cell; a year the couple has a score all
        // through does not.
        if (*PDFTOTEXT_PROGRAM) {
            QTemporaryDir dir;
            w.dialogs.savePath = dir.filePath("2026.pdf");
            year.exportPdf();
            QVERIFY(pdfText(w.dialogs.savePath).contains("未出生"));
            year.showYear(2027);
            w.dialogs.savePath = dir.filePath("2027.pdf");
            year.exportPdf();
            QVERIFY(!pdfText(w.dialogs.savePath).contains("未出生"));
        }
    }

    // The window fits the screen it opens on, the picture scaled to the
    // room there is, whole, with the mouse still on the right day; on a
    // 1366 x 768 laptop screen with a 40-pixel panel it has room at its
    // own size.
    void fitsTheScreen()
    {
        WindowFixture w(kToday);
        couple(w);
        w->show();
        w->openYearWindow();
        YearWindow& year = *w->yearWindow;
        const QSize natural = year.sizeHint();
        QVERIFY2(natural.width() <= 1366 - 8 && natural.height() <= 768 - 40 - 36,
                 qPrintable(QString("%1 x %2").arg(natural.width()).arg(natural.height())));

        const QRect room = year.screen()->availableGeometry();
        QVERIFY(room.width() < natural.width()); // the test screen is smaller
        QVERIFY2(room.contains(year.frameGeometry()),
                 qPrintable(QString("%1 x %2").arg(year.width()).arg(year.height())));
        YearGrid* calendar = year.grid;
        QVERIFY(calendar->scale() < 1);
        QVERIFY(
            year.rect().contains(QRect(calendar->mapTo(&year, QPoint(0, 0)), calendar->size())));
        QVERIFY(calendar->rect().contains(calendar->dayRect(0)));
        QVERIFY(calendar->rect().contains(calendar->dayRect(364)));
        for (const Date day : {ymd(2027, 1, 1), ymd(2027, 6, 30), ymd(2027, 12, 31)}) {
            QCOMPARE(calendar->dayAt(cellCentre(year, day)), dayIndex(day));
            QTest::mouseClick(calendar, Qt::LeftButton, {}, cellCentre(year, day));
            QCOMPARE(w->chartDate, day);
        }

        // Made larger, the picture grows with it, still whole.
        year.resize(natural * 1.5);
        QTRY_VERIFY(calendar->scale() > 1.2);
        QVERIFY(calendar->rect().contains(calendar->dayRect(364)));
        QCOMPARE(calendar->dayAt(cellCentre(year, ymd(2027, 3, 3))), dayIndex(ymd(2027, 3, 3)));
    }

    // A crowded day: today, the query and chart dates, a good day, the
    // keyboard's focus, two festivals and the cycle strip; and a leap
    // month's long name. Each mark stays inside its own cell, clear of the
    // day's text, at 1x, at 2x and scaled to a window's size.
    void crowdedDayKeepsItsMarksClear()
    {
        YearPicture plain = makeYearPicture(2033, ymd(1990, 3, 8), ymd(1992, 11, 20), 1,
                                            YearCycle{ymd(2033, 1, 3), 28, {}});
        const int festivals = dayIndex(ymd(2033, 10, 1)); // 国庆 and 重阳
        const int leap = dayIndex(ymd(2033, 12, 22));     // 闰冬月初一
        QCOMPARE(QString::fromStdString(plain.notes[leap].label), QString("闰冬月"));
        // The widest day number under two festivals.
        const int wide = dayIndex(ymd(2033, 10, 28));
        plain.notes[wide] = plain.notes[festivals];
        for (auto& day : plain.days) {
            day.good = false;
        }
        const YearLayout layout(2033, false);
        YearPicture textOnly = plain;
        textOnly.cycle.clear();
        for (const qreal scale : {1.0, 2.0, 0.93 * 2}) {
            const QImage text = yearImage(textOnly, false, 1, scale);
            const QImage base = yearImage(plain, false, 1, scale);
            for (const int index : {festivals, leap, wide}) {
                YearPicture marked = plain;
                marked.days[index].good = true;
                marked.today = marked.query = marked.chart = plain.days[index].day;
                QImage image = yearImage(marked, false, 1, scale);
                {
                    QPainter painter(&image);
                    painter.scale(scale, scale);
                    paintFocus(painter, layout, index);
                }
                const QRect cell = deviceRect(layout.cellRect(index), scale);
                const QRect fill = deviceRect(layout.cellRect(index).adjusted(1, 1, -1, -1), scale);
                // Text: what differs from the fill with no marks and no strip.
                const QList<QPoint> captions = pixelsIn(text, fill.adjusted(1, 1, -1, -1), nullptr,
                                                        dayFill(plain.days[index]).rgb());
                // Marks: what they change above the legend (which names
                // them), and the day's strip.
                const QRect months(0, 0, image.width(), qFloor(layout.legendRect().top() * scale));
                const QList<QPoint> marks =
                    pixelsIn(image, months, &base) + pixelsIn(base, cell, &text);
                QVERIFY(captions.size() > 40);
                QVERIFY(marks.size() > 100);
                QSet<QPoint> nearText; // the text and every pixel touching it
                for (const QPoint& t : captions) {
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            nearText.insert(t + QPoint(dx, dy));
                        }
                    }
                }
                const QString at = QString("scale %1, day %2").arg(scale).arg(index);
                for (const QPoint& m : marks) {
                    const QString where = at + QString(": mark at %1,%2").arg(m.x()).arg(m.y());
                    QVERIFY2(cell.contains(m), qPrintable(where + " outside its cell"));
                    QVERIFY2(!nearText.contains(m), qPrintable(where + " touches the text"));
                }
            }
        }
    }

    // Two festivals on one day are both shown, one to a line, and both
    // named when the day is read out or hovered.
    void twoFestivalsOnOneDay()
    {
        WindowFixture w(kToday);
        couple(w);
        w->openYearWindow();
        w->yearWindow->showYear(2033);
        YearGrid* calendar = w->yearWindow->grid;
        const Date day = ymd(2033, 10, 1);
        const int i = dayIndex(day);
        const YearPicture& picture = calendar->picture();
        QCOMPARE(QString::fromStdString(picture.notes[i].festival), QString("国庆、重阳"));
        const QString name =
            QAccessible::queryAccessibleInterface(calendar)->child(i)->text(QAccessible::Name);
        QVERIFY2(name.startsWith("2033年10月1日 星期六 农历九月初九 国庆、重阳 "),
                 qPrintable(name));
        QVERIFY(calendar->toolTipText(i).section('\n', 0, 0).endsWith(" · 国庆、重阳"));
        QCOMPARE(calendar->toolTipText(i).section('\n', 1),
                 calendar->hoverText(day).section('\n', 1));

        // Each on a line of its own, as either alone would be drawn there.
        auto alone = [&](const std::string& festival) {
            YearPicture one = picture;
            lunar::DayNote& note = one.notes[i];
            note.festivals = {festival};
            note.festival = note.label = festival;
            return yearImage(one, false);
        };
        const QImage both = yearImage(picture, false);
        const QRect fill = calendar->layout().cellRect(i).adjusted(1, 1, -1, -1);
        const QRect first(fill.left(), fill.top() + 13, fill.width(), 11);
        const QRect second = first.translated(0, 11);
        QCOMPARE(both.copy(first), alone("国庆").copy(first));
        QCOMPARE(both.copy(second), alone("重阳").copy(first));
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

        listed->goodDayList->setCurrentIndex(3);
        emit listed->goodDayList->activated(3);

        clicked->show();
        clicked->openYearWindow();
        YearWindow& year = *clicked->yearWindow;
        QVERIFY(year.isVisible());
        QCOMPARE(year.year(), 2027);
        QTest::mouseClick(year.grid, Qt::LeftButton, {}, cellCentre(year, day));

        QCOMPARE(clicked->chartDate, day);
        QCOMPARE(clicked->queryDate(), kToday);
        QCOMPARE(clicked.entries(), entries);
        QCOMPARE(clicked->goodDayIndex(), 0); // the list's selection stays
        QCOMPARE(clicked->scoreBox->text(), listed->scoreBox->text());
        QCOMPARE(clicked->combinedPercentLabel->text(), listed->combinedPercentLabel->text());
        QCOMPARE(clicked->chartImage->bitmap(), listed->chartImage->bitmap());
        QVERIFY(!clicked->listFreeze);
        QCOMPARE(clicked->focusWidget(), static_cast<QWidget*>(clicked->floorSpinner));
        // The hover readout of a day is the chart's for that day.
        QCOMPARE(year.grid->hoverText(day), clicked->chartHoverText(clicked->chartWidth / 2));
        QVERIFY(
            year.grid->hoverText(day).startsWith(QString::fromStdString(lunar::fullDateText(day))));
        // The year marks the new chart date and still the query date.
        QCOMPARE(year.grid->picture().chart, std::optional<Date>(day));
        QCOMPARE(year.grid->picture().query, std::optional<Date>(kToday));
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
        YearWindow& year = *w->yearWindow;
        YearGrid* calendar = year.grid;
        QCOMPARE(calendar->focusedDay(), dayIndex(kToday)); // opens on the chart date
        QTest::keyClick(calendar, Qt::Key_Right);
        QTest::keyClick(calendar, Qt::Key_Down);
        QTest::keyClick(calendar, Qt::Key_Up);
        QTest::keyClick(calendar, Qt::Key_Down);
        QTest::keyClick(calendar, Qt::Key_Left);
        QTest::keyClick(calendar, Qt::Key_Left);
        QTest::keyClick(calendar, Qt::Key_Return);
        QCOMPARE(w->chartDate, kToday + std::chrono::days(6));

        QTest::keyClick(&year, Qt::Key_PageDown);
        QCOMPARE(year.year(), 2028);
        QCOMPARE(year.yearLabel->text(), QString("2028年"));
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
        year.previousYearButton->click();
        QCOMPARE(year.year(), 2025);
        QTest::keyClick(calendar, Qt::Key_Space);
        QCOMPARE(w->chartDate, ymd(2025, 12, 29));

        // Home and End: the ends of the focused day's month.
        QTest::keyClick(calendar, Qt::Key_Home);
        QCOMPARE(calendar->focusedDay(), dayIndex(ymd(2025, 12, 1)));
        QTest::keyClick(calendar, Qt::Key_End);
        QCOMPARE(calendar->focusedDay(), dayIndex(ymd(2025, 12, 31)));

        // The menu from the keyboard.
        QTest::keyClick(calendar, Qt::Key_Menu);
        QVERIFY(year.pictureMenu->isVisible());
        year.pictureMenu->close();
        QTest::keyClick(calendar, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(year.pictureMenu->isVisible());
        year.pictureMenu->close();
    }

    // Each day is an accessible item named by its date, weekday, lunar date,
    // score and marks; its press action picks it.
    void accessibleDays()
    {
        WindowFixture w(kToday);
        couple(w);
        w->openYearWindow();
        YearWindow& year = *w->yearWindow;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(year.grid);
        QVERIFY(list);
        QCOMPARE(list->childCount(), 365);
        const auto days = engine::yearDays(w->effectiveBirthdayA, w->effectiveBirthdayB, 2027,
                                           w->floorBox->text().toInt());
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
        QCOMPARE(w->chartDate, ymd(2027, 3, 3));
        QVERIFY(!year.previousYearButton->accessibleName().isEmpty());
        QVERIFY(!year.nextYearButton->accessibleName().isEmpty());
    }

    // The year follows the main window: a new floor marks other days, a
    // birthday changes the scores, the cycle overlay adds its strip.
    void followsTheMainWindow()
    {
        WindowFixture w(kToday);
        couple(w);
        w->openYearWindow();
        YearWindow& year = *w->yearWindow;
        const int floor = w->floorBox->text().toInt();
        QCOMPARE(year.grid->picture().floor, std::optional<int>(floor));
        typeInto(w->floorBox, QString::number(floor + 5));
        QCOMPARE(year.grid->picture().floor, std::optional<int>(floor + 5));
        const auto days =
            engine::yearDays(w->effectiveBirthdayA, w->effectiveBirthdayB, 2027, floor + 5);
        for (std::size_t d = 0; d < days.size(); ++d) {
            QCOMPARE(year.grid->picture().days[d].good, days[d].good);
        }
        // Single mode: party B off pairs A with itself.
        w->partyBCheck->click();
        QCOMPARE(year.grid->picture().days[0].score,
                 engine::yearDays(ymd(1990, 3, 8), ymd(1990, 3, 8), 2027, 0)[0].score);
        QVERIFY(year.grid->picture().cycle.empty());
        // A floor box that holds no number marks no good day.
        w->floorBox->setText("x");
        w->chartDate = kToday;
        w->guarded([&] { w->redraw(); });
        w->refreshYearWindow();
        QCOMPARE(year.grid->picture().floor, std::optional<int>());
    }

    // With the cycle overlay on, the strip shows the diary's recorded cycles
    // by their own lengths and, from the latest start on, the learned
    // length's predictions, said in each day's name and hover; days the
    // diary does not cover, and every day without a diary file, keep the
    // cycle window's fields.
    void stripFollowsTheCycleDiary()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("jiepaixing/cycle-diary.txt");
        WindowFixture w(kToday, {}, path);
        couple(w);
        // The overlay on through the cycle window: 30 days from 2027-1-4.
        w.dialogs.whileOpen = [&](QDialog& dialog) {
            auto& wn = static_cast<CycleWindow&>(dialog);
            wn.show();
            wn.calculateCheck->click();
            typeInto(wn.lengthBox, "30");
            w.pickDate(wn.lastPeriodField, ymd(2027, 1, 4));
            wn.closeButton->click();
        };
        w->cycleCheck->click();
        QVERIFY(w->cycleOverlay);
        w->openYearWindow();
        YearGrid* calendar = w->yearWindow->grid;
        const Date january1 = ymd(2027, 1, 1);
        const auto fields = engine::cycleDays(ymd(2027, 1, 4), 30, january1, 365);
        QCOMPARE(calendar->picture().cycle, fields);

        // Cycles of 28, 29 and 28 days recorded (learned 28); the latest
        // start is 2027-7-26.
        QDir().mkpath(dir.filePath("jiepaixing"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("2027-05-02\n2027-05-30\n2027-06-28 4 有点累\n2027-07-26\n");
        file.close();
        w->refreshYearWindow();
        const YearPicture& picture = calendar->picture();
        struct Case {
            Date day;
            const char* phase; // as named and hovered
        };
        const Case cases[] = {
            {ymd(2027, 4, 20), "受孕期"}, // before the first start: the fields' (index 16 of 30)
            {ymd(2027, 5, 31), "月经期"}, // recorded, by its own 29 days
            {ymd(2027, 6, 10), "受孕期"}, // recorded: index 11 of 29
            {ymd(2027, 7, 27), "月经期"}, // the latest start's period: recorded
            {ymd(2027, 8, 10), "预测受孕期"}, // index 15 of the learned 28
            {ymd(2027, 8, 23), "预测月经期"}, // the next start
            {ymd(2027, 12, 31), "预测安全期"},
        };
        for (const Case& c : cases) {
            const int i = dayIndex(c.day);
            QCOMPARE(cycleDayText(picture, i), QString(c.phase));
            QVERIFY(yearDayName(picture, i).endsWith(QString(" ") + c.phase));
            const QString hover = calendar->toolTipText(i);
            QVERIFY2(hover.endsWith(QString("\n月经周期: ") + c.phase), qPrintable(hover));
            QCOMPARE(hover.count("月经周期"), 1);
        }
        QCOMPARE(picture.cycle.front(), fields.front());
        // The chart's band and hover keep the fields'.
        QVERIFY(w->dayHoverText(ymd(2027, 8, 10)).endsWith("月经周期: 安全期"));

        // The diary gone: as before.
        QVERIFY(QFile::remove(path));
        w->refreshYearWindow();
        QCOMPARE(calendar->picture().cycle, fields);
        QVERIFY(w.dialogs.errors.isEmpty());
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
        QVERIFY(w->yearWindow->isVisible());
        w->yearWindow->close();
        QVERIFY(!w->yearWindow->isVisible());

        QTest::keyClick(w.form.get(), Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(w->yearWindow->isVisible());
        w->yearWindow->close();

        // The good-day list's menu: its field's editing entries, then the year.
        QLineEdit* field = w->goodDayList->lineEdit();
        emit field->customContextMenuRequested(QPoint(5, 5));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY(menu->actions().size() > 2);
        QCOMPARE(menu->actions().last()->text(), QString("全年一览…"));
        menu->actions().last()->trigger();
        menu->close();
        QVERIFY(w->yearWindow->isVisible());
        w->yearWindow->close();
        // The chart date's year, whatever was shown before.
        w->chartDate = ymd(2031, 5, 5);
        w->openYearWindow();
        QCOMPARE(w->yearWindow->year(), 2031);
        QCOMPARE(w->yearWindow->grid->focusedDay(), dayIndex(ymd(2031, 5, 5)));
    }

    // Closed, the window lets go of the year's picture, its image and its
    // backing store; opened again it shows the same picture in the same
    // place, with the keyboard on the chart date.
    void closedWindowLetsGo()
    {
        WindowFixture w(kToday);
        couple(w);
        w->show();
        w->openYearWindow();
        YearWindow& year = *w->yearWindow;
        QVERIFY(QTest::qWaitForWindowActive(&year));
        year.move(year.pos() + QPoint(40, 30)); // where the user left it
        const QRect place = year.geometry();
        const QImage shown = year.grab().toImage();
        QVERIFY(!year.grid->image().isNull());
        QVERIFY(year.backingStore());

        year.close();
        QVERIFY(year.grid->picture().days.empty());
        QVERIFY(year.grid->image().isNull());
        QTRY_VERIFY(!year.backingStore());
        QVERIFY(!year.windowHandle());

        w->openYearWindow();
        QVERIFY(QTest::qWaitForWindowActive(&year));
        QCOMPARE(year.geometry(), place);
        QTRY_VERIFY(year.grid->hasFocus());
        QCOMPARE(year.grid->focusedDay(), dayIndex(w->chartDate));
        QCOMPARE(year.grab().toImage(), shown);

        // Hidden without closing (minimised), it keeps what it shows.
        year.hide();
        QVERIFY(!year.grid->picture().days.empty());
        QVERIFY(year.backingStore());
    }

    void savesPngAndPdf()
    {
        WindowFixture w(kToday);
        couple(w);
        w->openYearWindow();
        YearWindow& year = *w->yearWindow;
        QTemporaryDir dir;
        // The menu lists its entries in the chart's order.
        QStringList entries, chartEntries;
        for (const QAction* a : year.pictureMenu->actions()) {
            entries << a->text();
        }
        for (const QAction* a : w->chartMenu->actions()) {
            chartEntries << a->text();
        }
        QCOMPARE(entries, QStringList({"保存图片…", "打印…", "导出PDF…"}));
        QCOMPARE(chartEntries.mid(0, 3), entries);

        const QString png = dir.filePath("year.png");
        w.dialogs.savePath = png;
        year.savePicture();
        QCOMPARE(w.dialogs.proposedName, QString("节拍星2027年.png"));
        QImage saved;
        QVERIFY(saved.loadFromData(fileBytes(png), "PNG"));
        QCOMPARE(saved.size(), YearLayout(2027, true).size());
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 yearImage(year.exportPicture(), true));

        // A failed write: the error box, nothing else.
        w.dialogs.savePath = dir.path();
        year.pictureMenu->actions().at(0)->trigger();
        QCOMPARE(w.dialogs.errors.size(), 1);
        QVERIFY(w.dialogs.errors[0].startsWith("无法写入文件 " + dir.path() + "："));

        const QString pdf = dir.filePath("year.pdf");
        w.dialogs.savePath = pdf;
        year.exportPdf();
        QVERIFY(fileBytes(pdf).startsWith("%PDF-"));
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
        QVERIFY(fileBytes(printed).startsWith("%PDF-"));
        QCOMPARE(pdfText(printed), pdfText(pdf));
        const QString nowhere = dir.filePath("missing/printed.pdf");
        w.dialogs.whilePrinting = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(nowhere);
        };
        w.dialogs.errors.clear();
        year.pictureMenu->actions().at(1)->trigger();
        QCOMPARE(w.dialogs.errors.size(), 1);
        QCOMPARE(w.dialogs.errors[0], "无法写入文件 " + nowhere + "：文件夹不存在");
    }
};

QTEST_MAIN(YearWindowTest)
#include "test_year_window.moc"
