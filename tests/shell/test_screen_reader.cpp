// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told and can do: the events it speaks from, the
// names and values it reads, where the keyboard stays, and the actions an
// assistive technology performs instead of the mouse.
#include "WindowFixture.h"

#include "lunar/lunar.h"

#include "pictures/YearCaptions.h"
#include "shell/Application.h"
#include "speech/ScreenReader.h"
#include "widgets/UpDown.h"
#include "windows/cycle/CycleWindow.h"
#include "windows/main/Accessibility.h"
#include "windows/roster/RosterEditor.h"
#include "windows/year/YearWindow.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using engine::Date;
using std::chrono::days;

namespace {

// The accessibility events the program sends itself, as a screen reader
// gets them, with the name of what each is about.
struct Event {
    QObject* object;
    QAccessible::Event type;
    QString name;
};
QList<Event> events;

void record(QAccessibleEvent& event)
{
    QAccessibleInterface* about = event.accessibleInterface();
    events.append({event.object(), event.type(), about ? about->text(QAccessible::Name) : ""});
}

int eventCount(QObject* object, QAccessible::Event type)
{
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Event& e) {
        return e.object == object && e.type == type;
    }));
}

// The first words of a year day's name: "2026年12月15日".
QString dayName(Date day)
{
    const std::chrono::year_month_day date(day);
    return QString("%1年%2月%3日")
        .arg(static_cast<int>(date.year()))
        .arg(static_cast<unsigned>(date.month()))
        .arg(static_cast<unsigned>(date.day()));
}

// What the reader's focus last moved to: the words a screen reader speaks.
QString lastFocused()
{
    for (auto e = events.rbegin(); e != events.rend(); ++e) {
        if (e->type == QAccessible::Focus) {
            return e->name;
        }
    }
    return {};
}

QAccessibleInterface* face(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Runs an assistive technology's action on a control, as AT-SPI does.
void doAction(QWidget* control, const QString& action)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    QVERIFY(iface && iface->actionInterface());
    QVERIFY2(iface->actionInterface()->actionNames().contains(action), qPrintable(action));
    iface->actionInterface()->doAction(action);
}

} // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ui::setUpApplication(*qApp);
        screenReader::setListener(record);
    }

    // A number box is one stop, a spin box read with its caption's words and
    // its value; the spinner beside it is no stop at all.
    void numberBoxesAreSpinBoxes()
    {
        WindowFixture w;
        CycleWindow& cycle = *w->cycleWindow;
        const struct {
            QLineEdit* box;
            UpDown* spinner;
            const char* name;
            int value;
        } boxes[] = {
            {w->spanBox, w->spanSpinner, "查多少天", 365},
            {w->floorBox, w->floorSpinner, "设置分数下限", 85},
            {cycle.lengthBox, cycle.lengthSpinner, "月经周期", 28},
        };
        for (const auto& b : boxes) {
            QAccessibleInterface* box = face(b.box);
            QCOMPARE(box->role(), QAccessible::SpinBox);
            QCOMPARE(accessibility::spokenName(box), QString::fromUtf8(b.name));
            QVERIFY(box->valueInterface());
            QCOMPARE(box->valueInterface()->currentValue().toInt(), b.value);
            QCOMPARE(box->valueInterface()->minimumValue().toInt(), b.spinner->minimum());
            QCOMPARE(box->textInterface()->text(0, box->textInterface()->characterCount()),
                     QString::number(b.value));
            QCOMPARE(b.spinner->focusPolicy(), Qt::NoFocus);
        }
        // A value set by an assistive technology is typed: the span is bounded.
        face(w->spanBox)->valueInterface()->setCurrentValue(1200);
        QCOMPARE(w->spanBox->text(), QString("999"));
        QCOMPARE(w->spanSpinner->position(), 999);
    }

    // Up and Down in a number box do what the spinner's arrows do: the span
    // counts while the key is held and recomputes once, at its release; the
    // floor and the cycle length step at once. Each new value is announced.
    void arrowsInANumberBoxStepItsSpinner()
    {
        WindowFixture w;
        showActive(*w);
        const Date today = ymd(2026, 12, 15);
        w->chartDate = today + days(3); // the chart away from the query date
        w->redraw();

        w->spanBox->setFocus();
        events.clear();
        QTest::sendKeyEvent(QTest::Press, w->spanBox, Qt::Key_Up, QString(), Qt::NoModifier);
        QCOMPARE(w->spanBox->text(), QString("395"));
        QVERIFY(w->spanHold);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(w->spanBox, &repeat);
        QCOMPARE(w->spanBox->text(), QString("425"));
        QCOMPARE(w->chartDate, today + days(3)); // nothing recomputed while held
        QTest::sendKeyEvent(QTest::Release, w->spanBox, Qt::Key_Up, QString(), Qt::NoModifier);
        QVERIFY(!w->spanHold);
        QCOMPARE(w->chartDate, today); // the release's recomputation
        QCOMPARE(w->spanSpinner->position(), 425);
        QCOMPARE(w.entries().size(), scanEntries(today, today, today, 425, 85).size());
        QCOMPARE(eventCount(w->spanBox, QAccessible::ValueChanged), 2);

        w->floorBox->setFocus();
        QTest::keyClick(w->floorBox, Qt::Key_Down);
        QCOMPARE(w->floorBox->text(), QString("84"));
        QCOMPARE(w.entries(), scanEntries(today, today, today, 425, 84));
        // Typed digits are echoed by the reader itself: no value event, until
        // the box rewrites what was typed as Return applies it.
        w->spanBox->setFocus();
        w->spanBox->selectAll();
        events.clear();
        QTest::keyClicks(w->spanBox, "1200");
        QCOMPARE(eventCount(w->spanBox, QAccessible::ValueChanged), 0);
        QTest::keyClick(w->spanBox, Qt::Key_Return);
        QCOMPARE(w->spanBox->text(), QString("999"));
        QVERIFY(eventCount(w->spanBox, QAccessible::ValueChanged) > 0);

        CycleWindow& cycle = *w->cycleWindow;
        cycle.setChecked(cycle.calculateCheck, true);
        QTest::keyClick(cycle.lengthBox, Qt::Key_Up);
        QCOMPARE(cycle.lengthBox->text(), QString("29"));
        QCOMPARE(cycle.lengthSpinner->position(), 29);
    }

    // The comparison boxes speak their own names and values that speak; the
    // windows and the chart are named once each.
    void namesOfTheirOwn()
    {
        WindowFixture w;
        const std::pair<QLineEdit*, const char*> boxes[] = {
            {w->gapBox, "出生日相隔（天）"},
            {w->intellectualOffsetBox, "智力同步隔（天）"},
            {w->physicalOffsetBox, "体力同步隔（天）"},
            {w->emotionalOffsetBox, "情绪同步隔（天）"},
            {w->fullScoreBox, "满分"},
        };
        for (const auto& [box, name] : boxes) {
            QAccessibleInterface* iface = face(box);
            QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(name));
            QVERIFY(iface->relations(QAccessible::Label).isEmpty());
        }
        // One party: the dashes on screen are read as "无".
        QCOMPARE(w->intellectualOffsetBox->text(), QString("-------"));
        QAccessibleTextInterface* text = face(w->intellectualOffsetBox)->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), QString("无"));
        QCOMPARE(face(w->fullScoreBox)->text(QAccessible::Value), QString("100"));
        w.click(w->partyBCheck);
        QCOMPARE(text->text(0, text->characterCount()), w->intellectualOffsetBox->text());

        QVERIFY(face(w.form.get())->text(QAccessible::Name).contains("节拍星"));
        QStringList chartNames;
        for (QAccessibleInterface* i = face(w->chartImage); i; i = i->parent()) {
            chartNames << i->text(QAccessible::Name);
        }
        QCOMPARE(chartNames.count("节律图"), 1);
    }

    // Every step of the chart speaks the new day, first in a few words; the
    // rest of the readout is there on request, a line at a time.
    void chartSpeaksEachDay()
    {
        WindowFixture w;
        showActive(*w);
        // The first words for the day the chart now shows: the date without
        // its year, the weekday and the score.
        const auto firstWords = [&](const char* date, const char* weekday) {
            return QString("%1 %2 %3分").arg(date, weekday, w->scoreBox->text());
        };

        // Alt+Right from the span box: one day on, the keyboard on the chart.
        w->spanBox->setFocus();
        events.clear();
        QTest::keyClick(w->spanBox, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(w->chartDate, ymd(2026, 12, 16));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->chartImage));
        QTRY_COMPARE(lastFocused(), firstWords("12月16日", "星期三"));

        // Right on the chart: the next good day, spoken at once and short.
        QTest::keyClick(w->chartImage, Qt::Key_Right);
        const Date next = w->chartDate;
        QVERIFY(next > ymd(2026, 12, 16));
        const std::chrono::year_month_day shown(next);
        QVERIFY(lastFocused().startsWith(QString("%1月%2日 星期")
                                             .arg(static_cast<unsigned>(shown.month()))
                                             .arg(static_cast<unsigned>(shown.day()))));
        QVERIFY(lastFocused().endsWith(QString(" %1分").arg(w->scoreBox->text())));
        QVERIFY(lastFocused().size() <= 60);
        const QString first = lastFocused();

        // Down: the lunar date, the combined rhythm, the party's rhythms and
        // what the readout panel shows beside them; at the last line Down
        // stays; Up goes back.
        QStringList rest;
        for (int line = 0; line < 5; ++line) {
            QTest::keyClick(w->chartImage, Qt::Key_Down);
            rest << lastFocused();
        }
        QVERIFY(rest.at(0).startsWith("农历"));
        QCOMPARE(rest.at(1), "综合节律: " + w->combinedPercentLabel->text());
        QCOMPARE(rest.at(2), QString("甲方: 智力 %1  体力 %2  情绪 %3")
                                 .arg(w->intellectualPercentA->text(), w->physicalPercentA->text(),
                                      w->emotionalPercentA->text()));
        QCOMPARE(rest.at(3), QString("甲方: 出生天数 %1，智力第 %2 天，体力第 %3 天，情绪第 %4 天")
                                 .arg(w->daysLivedA->text(), w->intellectualPhaseA->text(),
                                      w->physicalPhaseA->text(), w->emotionalPhaseA->text()));
        QCOMPARE(rest.at(4), rest.at(3));
        QTest::keyClick(w->chartImage, Qt::Key_Up);
        QCOMPARE(lastFocused(), rest.at(2));

        // Alt+Left back a day: the first words of that day.
        QTest::keyClick(w->chartImage, Qt::Key_Left, Qt::AltModifier);
        QVERIFY(lastFocused() != first);
        QVERIFY(lastFocused().endsWith(QString(" %1分").arg(w->scoreBox->text())));

        // A redraw while the keyboard is elsewhere (a span typed) says nothing.
        w->spanBox->setFocus();
        events.clear();
        typeInto(w->spanBox, "30");
        QCOMPARE(lastFocused(), QString());
    }

    // A pick made from the keyboard keeps the keyboard where it was: the
    // good-day list's Down and Enter in its drop-down, Down in a person
    // picker (whose pick is announced), Enter on a day of the year. A mouse
    // pick moves the focus as before.
    void keyboardPicksKeepTheKeyboard()
    {
        WindowFixture w;
        showActive(*w);
        const auto entryDate = [&](int index) {
            return engine::entryDate(w.entries().at(index).toStdString(), 2026);
        };
        QLineEdit* list = w->goodDayList->lineEdit();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(w->chartDate, entryDate(1));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->goodDayList));

        w->goodDayList->showPopup();
        QAbstractItemView* popup = w->goodDayList->view();
        QTRY_VERIFY(popup->isVisible());
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(w->chartDate, entryDate(2));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->goodDayList));

        // With the mouse: the focus goes to the floor spinner.
        w->goodDayList->showPopup();
        QTRY_VERIFY(popup->isVisible());
        const QPoint entry = popup->visualRect(popup->model()->index(3, 0)).center();
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, entry);
        QCOMPARE(w->chartDate, entryDate(3));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->floorSpinner));
    }

    // A result that shows away from the keyboard is spoken where the
    // keyboard is: a date typed and committed with Enter (with a birthday
    // the query date pulled back), the cycle window's 确定, a good day picked
    // from the list; "查询日例外！" is heard with the chart and the list.
    void resultsAreSpokenBesideTheKeyboard()
    {
        WindowFixture w;
        showActive(*w);
        const auto notifications = [] {
            QStringList texts;
            for (const Event& e : events) {
                if (e.type == QAccessible::ObjectShow) {
                    texts << e.name;
                }
            }
            return texts;
        };
        // The chart's day as its first words say it, and the notice.
        const auto chart = [&](const QString& day, const char* weekday) {
            return QString("图表 %1 %2 %3分%4")
                .arg(day, weekday, w->scoreBox->text(),
                     w->queryExceptionLabel->isVisibleTo(w.form.get()) ? "，查询日例外！" : "");
        };
        const auto typeDate = [&](DateField* field, const char* text) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, text);
            QCoreApplication::processEvents(); // what the arrival said has gone out
            events.clear();
            QTest::keyClick(field, Qt::Key_Return);
        };

        typeDate(w->birthdayAField, "1990-5-17");
        QCOMPARE(w->birthdayA(), ymd(1990, 5, 17));
        QTRY_COMPARE(notifications(), QStringList{"1990年5月17日，" + chart("12月15日", "星期二")});
        QVERIFY(w->queryExceptionLabel->isVisibleTo(w.form.get())); // 42 is below the floor
        QCOMPARE(w->goodDayList->accessibleDescription(), QString("查询日例外！"));

        // A query date before the birthday: the birthday follows, and says so.
        typeDate(w->queryDateField, "1980-3-8");
        QCOMPARE(w->birthdayA(), ymd(1980, 3, 8));
        QTRY_COMPARE(notifications(), QStringList{"1980年3月8日，甲方生日也改为 1980年3月8日，" +
                                                  chart("1980年3月8日", "星期六")});

        // A good day picked from the list: the chart's day, no notice.
        QLineEdit* list = w->goodDayList->lineEdit();
        list->setFocus();
        events.clear();
        QTest::keyClick(list, Qt::Key_Down);
        const Date picked = w->chartDate;
        const std::chrono::year_month_day day(picked);
        QVERIFY(!w->queryExceptionLabel->isVisibleTo(w.form.get()));
        QCOMPARE(w->goodDayList->accessibleDescription(), QString());
        QTRY_COMPARE(
            notifications(),
            QStringList{chart(QString("1980年%1月%2日")
                                  .arg(static_cast<unsigned>(day.month()))
                                  .arg(static_cast<unsigned>(day.day())),
                              qPrintable(QString::fromStdString(lunar::weekdayText(picked))))});

        // 确定 in the cycle window: the chart at the last period start.
        CycleWindow& cycle = *w->cycleWindow;
        w.dialogs.whileOpen = [&](QDialog& dialog) {
            QCOMPARE(&dialog, static_cast<QDialog*>(&cycle));
            showActive(cycle);
            QTest::keyClick(cycle.calculateCheck, Qt::Key_Space);
            cycle.lastPeriodField->setFocus();
            QTest::keyClick(cycle.lastPeriodField, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(cycle.lastPeriodField, "2026-12-1");
            events.clear();
            QTest::keyClick(cycle.lastPeriodField, Qt::Key_Return); // and the default button
            QVERIFY(!cycle.isVisible());
        };
        QTest::keyClick(w.form.get(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(w.dialogs.modals.size(), 1);
        QCOMPARE(w->queryDate(), ymd(2026, 12, 1));
        QTRY_VERIFY(notifications().size() == 1 &&
                    notifications().first().endsWith(chart("12月1日", "星期二")));
    }

    // The chart says its keys once, the first time the keyboard reaches it,
    // and its first words name the year of a day in another year.
    void chartSaysItsKeysAndTheYear()
    {
        WindowFixture w;
        showActive(*w);
        QLineEdit* list = w->goodDayList->lineEdit();
        for (int arrival = 0; arrival < 2; ++arrival) {
            list->setFocus();
            events.clear();
            QTest::keyClick(list, Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->chartImage));
            QTest::qWait(20);
            QStringList said;
            for (const Event& e : events) {
                if (e.type == QAccessible::ObjectShow) {
                    said << e.name;
                }
            }
            QCOMPARE(said, arrival == 0 ? QStringList{w->chartImage->accessibleDescription()}
                                        : QStringList{});
        }
        QVERIFY(w->chartImage->accessibleDescription().contains("左右方向键"));

        // From the year's last days to the next good day in the next year.
        w.pickDate(w->queryDateField, ymd(2026, 12, 29));
        w->chartImage->setFocus();
        QTest::keyClick(w->chartImage, Qt::Key_Right);
        const std::chrono::year_month_day next(w->chartDate);
        QCOMPARE(next.year(), std::chrono::year(2027));
        QCOMPARE(lastFocused(), QString("2027年%1月%2日 %3 %4分")
                                    .arg(static_cast<unsigned>(next.month()))
                                    .arg(static_cast<unsigned>(next.day()))
                                    .arg(QString::fromStdString(lunar::weekdayText(w->chartDate)))
                                    .arg(w->scoreBox->text()));
    }

    // Down in a person picker picks the next person: the birthday is set,
    // the keyboard stays, and the person is announced.
    void keyboardPersonPickIsAnnounced()
    {
        QTemporaryDir folder;
        const QString roster = folder.filePath("Rirozu.nam");
        QFile file(roster);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Alice        1990-4-12\r\nBob          1988-7-3\r\n");
        file.close();
        WindowFixture w(ymd(2026, 12, 15), roster);
        showActive(*w);
        w->personAPicker->setFocus();
        events.clear();
        QTest::keyClick(w->personAPicker, Qt::Key_Down);
        QCOMPARE(w->birthdayA(), ymd(1988, 7, 3));
        QCOMPARE(w->displayACheck->text(), QString("Bob"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->personAPicker));
        QTRY_VERIFY(std::any_of(events.begin(), events.end(), [](const Event& e) {
            return e.type == QAccessible::ObjectShow && e.name == "Bob 1988-7-3";
        }));
    }

    // Enter on a day of the year makes it the chart date and keeps the
    // keyboard on it in the year, which speaks it again, now as the chart
    // date. Opening the year, and coming back to it after the chart moved,
    // put the keyboard on the chart date's cell and speak it.
    void yearKeepsTheKeyboard()
    {
        WindowFixture w;
        showActive(*w);
        YearWindow& year = *w->yearWindow;
        events.clear();
        w->openYearWindow();
        QVERIFY(QTest::qWaitForWindowActive(&year));
        const Date chart = w->chartDate;
        QTRY_VERIFY(lastFocused().startsWith(dayName(chart)));

        QTest::keyClick(year.grid, Qt::Key_Right);
        QTest::keyClick(year.grid, Qt::Key_Return);
        QCOMPARE(w->chartDate, chart + days(1));
        QVERIFY(year.isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(year.grid));
        QTRY_COMPARE(lastFocused(), yearDayName(year.grid->picture(), year.grid->focusedDay()));
        QVERIFY(lastFocused().endsWith("图表日期"));

        // To the main window, a step, and back: the year follows the chart.
        showActive(*w);
        w->chartDate += days(5);
        w->redraw();
        events.clear();
        showActive(year);
        QTRY_VERIFY(lastFocused().startsWith(dayName(chart + days(6))));
        QCOMPARE(year.grid->picture().days.at(year.grid->focusedDay()).day, chart + days(6));
    }

    // A menu opened from the keyboard shows its first item selected (which
    // a screen reader speaks): the chart's, the good-day list's, a person
    // picker's and the year's, by the Menu key or Shift+F10. One opened with
    // the mouse selects nothing.
    void keyboardMenusSelectTheirFirstItem()
    {
        WindowFixture w;
        showActive(*w);
        const auto openMenu = [](QWidget* on, Qt::Key key,
                                 Qt::KeyboardModifiers modifiers) -> QMenu* {
            on->setFocus();
            QTest::keyClick(on, key, modifiers);
            (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; });
            return qobject_cast<QMenu*>(QApplication::activePopupWidget());
        };
        const struct {
            QWidget* on;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* first;
            const char* contains;
        } menus[] = {
            {w->chartImage, Qt::Key_Menu, Qt::NoModifier, "保存图片…", "全年一览…"},
            {w->chartImage, Qt::Key_F10, Qt::ShiftModifier, "保存图片…", "打印…"},
            {w->goodDayList, Qt::Key_F10, Qt::ShiftModifier, nullptr, "全年一览…"},
            {w->goodDayList, Qt::Key_Menu, Qt::NoModifier, nullptr, "全年一览…"},
            {w->personAPicker, Qt::Key_Menu, Qt::NoModifier, "人员管理", "人员管理"},
        };
        for (const auto& m : menus) {
            QMenu* menu = openMenu(m.on, m.key, m.modifiers);
            QVERIFY(menu);
            const QList<QAction*> actions = menu->actions();
            QStringList texts;
            for (QAction* action : actions) {
                texts << action->text();
            }
            QVERIFY2(texts.contains(QString::fromUtf8(m.contains)), qPrintable(texts.join('|')));
            QTRY_VERIFY(menu->activeAction());
            QAction* first = *std::find_if(actions.begin(), actions.end(), [](QAction* a) {
                return a->isEnabled() && !a->isSeparator();
            });
            QCOMPARE(menu->activeAction(), first);
            if (m.first) {
                QCOMPARE(first->text(), QString::fromUtf8(m.first));
            }
            menu->hide();
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }

        // On X11 the Menu key also arrives as a request for a menu, which the
        // window hands to the focused control: the same menu as Shift+F10's.
        for (QWidget* on :
             {static_cast<QWidget*>(w->goodDayList), static_cast<QWidget*>(w->personAPicker)}) {
            on->setFocus();
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                      on->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(w->windowHandle(), &request);
            QTRY_VERIFY(QApplication::activePopupWidget());
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QStringList texts;
            for (QAction* action : menu->actions()) {
                texts << action->text();
            }
            const char* expected = on == w->goodDayList ? "全年一览…" : "人员管理";
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), qPrintable(texts.join('|')));
            menu->hide();
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }

        // With the mouse, nothing is selected.
        QTest::mouseClick(w->chartImage, Qt::RightButton, {}, QPoint(100, 100));
        emit w->chartImage->customContextMenuRequested(QPoint(100, 100));
        QTRY_VERIFY(w->chartMenu->isVisible());
        QTest::qWait(20);
        QVERIFY(!w->chartMenu->activeAction());
        w->chartMenu->hide();

        w->openYearWindow();
        YearWindow& year = *w->yearWindow;
        QVERIFY(QTest::qWaitForWindowActive(&year));
        QMenu* menu = openMenu(year.grid, Qt::Key_Menu, Qt::NoModifier);
        QCOMPARE(menu, year.pictureMenu);
        QTRY_COMPARE(menu->activeAction(), year.pictureMenu->actions().first());
        menu->hide();
    }

    // The cycle window's drop-down calendar says nothing while it is closed:
    // the day it moves to as the date changes would be announced as the
    // focus, and a screen reader would read out a calendar nobody sees.
    void closedCalendarIsSilent()
    {
        WindowFixture w;
        CycleWindow& cycle = *w->cycleWindow;
        showActive(cycle);
        auto* days = cycle.lastPeriodField->calendar()->findChild<QTableView*>();
        QVERIFY(days);
        QSignalSpy moved(days->selectionModel(), &QItemSelectionModel::currentChanged);
        doAction(cycle.calculateCheck, QAccessibleActionInterface::toggleAction()); // 进行计算
        cycle.setPickerDate(cycle.lastPeriodField, ymd(2027, 1, 20));
        QCOMPARE(moved.count(), 0);

        // Open, it follows the field again.
        DateField* field = cycle.lastPeriodField;
        QTest::mouseClick(field, Qt::LeftButton, {},
                          QPoint(field->width() - 6, field->height() / 2));
        QTRY_VERIFY(days->isVisible());
        cycle.setPickerDate(cycle.lastPeriodField, ymd(2027, 1, 22));
        QVERIFY(moved.count() > 0);
        QCOMPARE(cycle.lastPeriodField->calendar()->selectedDate(), QDate(2027, 1, 22));
        days->window()->hide();
        cycle.hide();
    }

    // The roster editor reads top to bottom as a person is entered, and
    // each step that changes the list says what changed; the keyboard stays
    // in the name box, as each step leaves it.
    void rosterStepsAreAnnounced()
    {
        WindowFixture w;
        RosterEditor& editor = *w->rosterEditor;
        showActive(editor);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor.nameBox));
        const auto announced = [] {
            QStringList texts;
            for (const Event& e : events) {
                if (e.type == QAccessible::ObjectShow) {
                    texts << e.name;
                }
            }
            return texts;
        };
        const auto add = [&](const char* name, Date born) {
            editor.nameBox->setText(QString::fromUtf8(name));
            editor.birthdayField->setDateQuietly(born);
            editor.addButton->click();
        };
        events.clear();
        add("Mother", ymd(1978, 11, 23));
        QTRY_COMPARE(announced().size(), 1); // each click a moment of its own
        add("Li", ymd(1980, 6, 1));
        QTRY_COMPARE(announced(), (QStringList{"已增加 Mother 1978-11-23，共 1 人",
                                               "已增加 Li 1980-6-1，共 2 人"}));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor.nameBox));

        events.clear();
        // Each click a moment of its own, as a user's are.
        const auto click = [&](QPushButton* button) {
            const qsizetype before = announced().size();
            button->click();
            QTRY_COMPARE(announced().size(), before + 1);
        };
        editor.select(0);
        click(editor.changeButton); // 修改
        editor.nameBox->setText("Mom");
        click(editor.saveButton); // 确定
        editor.select(1);
        click(editor.deleteButton); // 删除
        click(editor.deleteButton);
        QTRY_COMPARE(
            announced(),
            (QStringList{"修改 Mother 1978-11-23，改好后按确定", "已修改为 Mom 1978-11-23",
                         "已删除 Li 1980-6-1，还有 1 人", "已删除 Mom 1978-11-23，名单已空"}));
        editor.hide();
    }

    // Switch access and voice control flip a check box or choose a radio
    // item through the toggle action, without a click: the handler chain
    // runs all the same, once.
    void toggleActionRunsTheHandler()
    {
        WindowFixture w;
        const QString toggle = QAccessibleActionInterface::toggleAction();
        const Date bornB = ymd(1990, 5, 1);
        w->setPickerDate(w->birthdayBField, bornB);
        doAction(w->partyBCheck, toggle); // 乙方参与计算
        QVERIFY(w->partyBCheck->isChecked());
        QCOMPARE(w->effectiveBirthdayB, bornB); // party B counts at once
        QCOMPARE(w->gapBox->text(), QString::number((bornB - ymd(2026, 12, 15)).count()));
        QVERIFY(w->personBPicker->isEnabled());

        // The overlay box opens the cycle window, once.
        doAction(w->cycleCheck, toggle);
        QCOMPARE(w.dialogs.modals.size(), 1);

        // The cycle window's calculation switch enables its inputs.
        CycleWindow& cycle = *w->cycleWindow;
        doAction(cycle.calculateCheck, toggle);
        QVERIFY(cycle.lengthBox->isEnabled());
        QCOMPARE(cycle.closeButton->text(), QString("确定"));

        // The list's order: the other radio item re-sorts the list by score.
        doAction(w->orderGroup->item(0), toggle);
        QCOMPARE(w->orderGroup->itemIndex(), 0);
        QStringList sorted = w.entries();
        sorted.sort();
        QCOMPARE(w.entries(), sorted);
    }
};

QTEST_MAIN(ScreenReaderTest)
#include "test_screen_reader.moc"
