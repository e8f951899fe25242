// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle diary from the main window: reaching its window (Ctrl+J, the
// chart's menu, the cycle window's button), the learned values that ticking
// 进行计算 puts in the cycle window, and what follows a change saved in the
// diary window.
#include "FileBytes.h"
#include "WindowFixture.h"
#include "pictures/YearPicture.h"
#include "widgets/UpDown.h"
#include "windows/cycle/CycleWindow.h"
#include "windows/diary/DiaryWindow.h"
#include "windows/year/YearWindow.h"

#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using engine::Date;

namespace {

// Today is the fixture's 2026-12-15.
const Date kToday = ymd(2026, 12, 15);

// Cycles of 29 days; the latest start 2026-11-15.
const QByteArray kDiary = "2026-08-20\n2026-09-18\n2026-10-17\n2026-11-15\n";

// A folder for the diary, made before the window that reads it.
struct DiaryFolder {
    QTemporaryDir dir;
    QString path = dir.filePath("jiepaixing/cycle-diary.txt");
};

// A main window with a diary file of its own (none until written).
struct DiaryMain : DiaryFolder, WindowFixture {
    explicit DiaryMain(const std::optional<QByteArray>& bytes = kDiary)
        : WindowFixture(kToday, {}, DiaryFolder::path)
    {
        if (bytes) {
            write(*bytes);
        }
    }
    void write(const QByteArray& bytes) const { QVERIFY(writeBytes(path, bytes)); }
    CycleWindow& wn() { return *form->cycleWindow; }
    // Ctrl+J pressed in `window`, shown and active.
    static void pressCtrlJ(QWidget* window)
    {
        window->show();
        QApplication::setActiveWindow(window);
        QTest::keyClick(window, Qt::Key_J, Qt::ControlModifier);
    }

    // What the "user" does in each window opened modally: `cycle` in the
    // cycle window, `diary` in the diary window; each opening is recorded
    // with the window it stands over.
    QStringList openings;
    std::function<void(CycleWindow&)> cycle;
    std::function<void(DiaryWindow&)> diary;
    void act()
    {
        dialogs.whileOpen = [this](QDialog& dialog) {
            dialog.show();
            QWidget* over = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
            const QString where = over == form.get() ? "main" : over == &wn() ? "cycle" : "?";
            if (auto* d = qobject_cast<DiaryWindow*>(&dialog)) {
                openings << "diary over " + where;
                if (diary) {
                    diary(*d);
                }
                d->hide();
            } else if (auto* c = qobject_cast<CycleWindow*>(&dialog)) {
                openings << "cycle over " + where;
                if (cycle) {
                    cycle(*c);
                }
            }
        };
    }
};

} // namespace

class DiaryMainTest : public QObject {
    Q_OBJECT

private slots:
    // Ctrl+J and the chart's menu open the diary window over the main
    // window; the cycle window's button and Ctrl+J there open it over the
    // cycle window. Each later opening shows the file as it is then.
    void reachedFromBothWindows()
    {
        DiaryMain w;
        w.act();

        w.pressCtrlJ(w.form.get());
        QCOMPARE(w.openings, QStringList{"diary over main"});
        QVERIFY(w->diaryWindow && !w->diaryWindow->isVisible());
        QCOMPARE(w->diaryWindow->recordList->topLevelItemCount(), 4);

        QStringList entries;
        QAction* diaryEntry = nullptr;
        for (QAction* a : w->chartMenu->actions()) {
            entries << a->text();
            if (a->text() == "周期记录…") {
                diaryEntry = a;
            }
        }
        QVERIFY(entries.indexOf("周期记录…") == entries.indexOf("全年一览…") + 1);
        QCOMPARE(diaryEntry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
        w.write(kDiary + "2026-12-14\n");
        diaryEntry->trigger();
        QCOMPARE(w.openings.size(), 2);
        QCOMPARE(w->diaryWindow->recordList->topLevelItemCount(), 5);

        // From the cycle window: its button, then Ctrl+J.
        w.cycle = [&](CycleWindow& wn) {
            QCOMPARE(wn.diaryButton->text(), QString("周期记录…"));
            QCOMPARE(wn.diaryButton->toolTip(), QString("周期记录 (Ctrl+J)"));
            QTest::mouseClick(wn.diaryButton, Qt::LeftButton);
            DiaryMain::pressCtrlJ(&wn);
            wn.closeButton->click();
        };
        w->cycleButton->click();
        QCOMPARE(w.openings.mid(2),
                 (QStringList{"cycle over main", "diary over cycle", "diary over cycle"}));
        w.pressCtrlJ(w.form.get());
        QCOMPARE(w.openings.last(), QString("diary over main"));
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    // The new row keeps the cycle window tidy: every control inside it and
    // clear of the others (the spinner stands on its field's end by design).
    void cycleWindowStaysTidy()
    {
        DiaryMain w;
        CycleWindow& wn = w.wn();
        wn.setChecked(wn.calculateCheck, true); // the note filled
        QVERIFY(!wn.learnedNote->text().isEmpty());
        QList<QWidget*> controls;
        for (QWidget* child : wn.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow() && !child->isHidden()) {
                controls << child;
            }
        }
        for (QWidget* a : controls) {
            QVERIFY2(wn.rect().contains(a->geometry()), qPrintable(a->accessibleName()));
            for (QWidget* b : controls) {
                const bool spinner = (a == wn.lengthBox && b == wn.lengthSpinner) ||
                                     (a == wn.lengthSpinner && b == wn.lengthBox);
                if (a != b && !spinner) {
                    QVERIFY2(!a->geometry().intersects(b->geometry()),
                             qPrintable(a->accessibleName() + " / " + b->accessibleName()));
                }
            }
        }
        // The note is wide enough for its longest words.
        wn.learnedNote->setText("按记录：18 天，已取 21 天");
        QVERIFY(wn.learnedNote->sizeHint().width() <= wn.learnedNote->width());
    }

    // Ticking 进行计算 takes the latest start and the learned length once a
    // complete cycle is recorded (bounded to 21..60, and said so), names them
    // in a note read with the fields, and 确定 then works as ever; without a
    // complete cycle it takes the query date, as it always did.
    void learnedValuesOnTicking_data()
    {
        QTest::addColumn<QByteArray>("diary");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("note");
        QTest::newRow("cycles of 29") << kDiary << QDate(2026, 11, 15) << "29"
                                      << "按记录：29 天";
        QTest::newRow("short cycles, bounded")
            << QByteArray("2026-10-20\n2026-11-07\n2026-11-25\n") << QDate(2026, 11, 25) << "21"
            << "按记录：18 天，已取 21 天";
        // The query date (the chart's, set below) and the field as it was.
        QTest::newRow("one start") << QByteArray("2026-11-15\n") << QDate(2026, 12, 1) << "28"
                                   << "";
        QTest::newRow("no file") << QByteArray() << QDate(2026, 12, 1) << "28"
                                 << "";
    }

    void learnedValuesOnTicking()
    {
        QFETCH(QByteArray, diary);
        QFETCH(QDate, start);
        QFETCH(QString, length);
        QFETCH(QString, note);
        DiaryMain w(diary.isEmpty() ? std::nullopt : std::optional(diary));
        w.pickDate(w->queryDateField, ymd(2026, 12, 1)); // the query date
        w.cycle = [&](CycleWindow& wn) {
            wn.calculateCheck->click();
            QCOMPARE(wn.lastPeriodField->date(), start);
            QCOMPARE(wn.lengthBox->text(), length);
            QCOMPARE(wn.lengthSpinner->position(), length.toInt());
            QCOMPARE(wn.learnedNote->text(), note);
            QCOMPARE(wn.learnedNote->accessibleName(), note);
            QCOMPARE(wn.lengthBox->accessibleDescription(), note);
            QCOMPARE(wn.closeButton->text(), QString("确定"));
            // Still the user's to change.
            typeInto(wn.lengthBox, "30");
            QCOMPARE(wn.lengthSpinner->position(), 30);
            wn.closeButton->click();
        };
        w.act();
        w->cycleCheck->click();
        QVERIFY(w->cycleOverlay);
        QCOMPARE(toQDate(w->queryDate()), start);
        QCOMPARE(toQDate(w->chartDate), start);
        QCOMPARE(w->cycleWindow->overlay().lengthText, std::string("30"));

        // Unticked: the query date, as ever, and no note.
        w.cycle = [&](CycleWindow& wn) {
            w.pickDate(wn.lastPeriodField, ymd(2026, 10, 1));
            wn.calculateCheck->click();
            QCOMPARE(toQDate(wn.lastPeriodStart()), start);
            QCOMPARE(wn.learnedNote->text(), QString());
            wn.closeButton->click();
        };
        w->cycleButton->click();
        QVERIFY(!w->cycleOverlay);
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    // A start recorded in the diary window: the cycle window's fields that
    // came from the diary follow it and the chart's band with them, the year
    // strip too; fields the user changed stay as they are, the note giving
    // the diary's new figure.
    void changesAreFollowed()
    {
        DiaryMain w;
        w.cycle = [](CycleWindow& wn) {
            wn.calculateCheck->click();
            wn.closeButton->click();
        };
        w.act();
        w->cycleCheck->click();
        QCOMPARE(w->cycleWindow->lastPeriodStart(), ymd(2026, 11, 15));
        w->openYearWindow();
        // The day before today: the next period by the learned 29 days.
        const Date day = ymd(2026, 12, 14);
        const int index = static_cast<int>((day - ymd(2026, 1, 1)).count());
        QCOMPARE(cycleDayText(w->yearWindow->grid->picture(), index), QString("预测月经期"));
        QVERIFY(w->dayHoverText(day).endsWith("月经周期: 月经期"));

        // Today recorded (a 30-day cycle; learned still 29).
        w.diary = [](DiaryWindow& d) {
            QCOMPARE(d.startField->committedDate(), kToday);
            QTest::mouseClick(d.addButton, Qt::LeftButton);
        };
        w.pressCtrlJ(w.form.get());
        QCOMPARE(w->cycleWindow->lastPeriodStart(), kToday);
        QCOMPARE(w->cycleWindow->lengthBox->text(), QString("29"));
        // The day before is now the last of a recorded 30-day cycle.
        QVERIFY(w->dayHoverText(day).endsWith("月经周期: 安全期"));
        QCOMPARE(cycleDayText(w->yearWindow->grid->picture(), index), QString("安全期"));

        // The user's own length stays; the note follows the diary.
        w.cycle = [](CycleWindow& wn) {
            typeInto(wn.lengthBox, "31");
            wn.closeButton->click();
        };
        w->cycleButton->click();
        // 9-18 deleted: cycles of 58, 29 and 30 give 30.
        w.diary = [](DiaryWindow& d) {
            QTreeWidget* list = d.recordList;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(3)).center());
            QCOMPARE(d.selectedStart(), std::optional<Date>(ymd(2026, 9, 18)));
            QTest::mouseClick(d.deleteButton, Qt::LeftButton);
        };
        w.pressCtrlJ(w.form.get());
        QCOMPARE(w->cycleWindow->lengthBox->text(), QString("31"));
        QCOMPARE(w->cycleWindow->lastPeriodStart(), kToday);
        QCOMPARE(w->cycleWindow->learnedNote->text(), QString("按记录：30 天"));
        QCOMPARE(w.dialogs.questions.size(), 1);
        QVERIFY(w.dialogs.errors.isEmpty());
    }
};

QTEST_MAIN(DiaryMainTest)
#include "test_diary_main.moc"
