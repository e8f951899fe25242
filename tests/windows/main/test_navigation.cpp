// SPDX-License-Identifier: GPL-3.0-or-later
// Moving the query date and the chart date: pickers, "<<" and ">>" with
// their repeat, chart clicks and repaints.
#include "WindowFixture.h"

#include <QtTest>

using engine::Date;
using std::chrono::days;

namespace {

Date entryDate(const QString& entry)
{
    return engine::entryDate(entry.toStdString(), 2026);
}

// One tick of a repeat timer, as the event loop delivers it.
void tick(QTimer* timer)
{
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

// Makes any redraw fail, so a test can tell that none ran.
void forbidRedraw(WindowFixture& w)
{
    w->spanBox->setText("x");
}

} // namespace

class NavigationTest : public QObject {
    Q_OBJECT

private slots:
    void holdingForwardSteps()
    {
        WindowFixture w;
        const Date today = ymd(2026, 12, 15);
        const QStringList list = w.entries();
        QTest::mousePress(w->forwardButton, Qt::LeftButton);
        QCOMPARE(w->chartDate, today + days(1));
        QVERIFY(w->forwardRepeat->isActive());
        QCOMPARE(w->forwardRepeat->interval(), 300);
        for (int i = 0; i < 14; ++i) {
            tick(w->forwardRepeat);
        }
        QCOMPARE(w->forwardRepeat->interval(), 50);
        QCOMPARE(w->chartDate, today + days(15));
        QCOMPARE(w->chartDateLabel->text(), QString("2026-12-30"));
        QCOMPARE(w.entries(), list); // the list stays while the chart is away
        QVERIFY(w->backButton->isEnabled());
        QTest::mouseRelease(w->forwardButton, Qt::LeftButton);
        QVERIFY(!w->forwardRepeat->isActive());
        QCOMPARE(w->forwardRepeat->interval(), 300);

        // Any mouse button steps; the keyboard does nothing.
        QTest::mousePress(w->forwardButton, Qt::RightButton);
        QTest::mouseRelease(w->forwardButton, Qt::RightButton);
        QCOMPARE(w->chartDate, today + days(16));
        w->forwardButton->click();
        QCOMPARE(w->chartDate, today + days(16));
    }

    void backStopsOnTheLaterBirthday()
    {
        WindowFixture w;
        const Date a = ymd(2026, 12, 1);
        const Date b = ymd(2026, 12, 10);
        w->partyBCheck->click();
        w.pickDate(w->birthdayAField, a);
        w.pickDate(w->birthdayBField, b);
        QCOMPARE(w->chartDate, ymd(2026, 12, 15));
        QVERIFY(w->backButton->isEnabled());

        // Held: the repeat ends by itself on the later birthday.
        QTest::mousePress(w->backButton, Qt::LeftButton);
        QVERIFY(w->backRepeat->isActive());
        for (int i = 0; i < 3; ++i) {
            tick(w->backRepeat);
        }
        QCOMPARE(w->chartDate, ymd(2026, 12, 11));
        QVERIFY(w->backRepeat->isActive());
        tick(w->backRepeat);
        QCOMPARE(w->chartDate, b);
        QVERIFY(!w->backButton->isEnabled());
        QVERIFY(!w->backRepeat->isActive());
        QCOMPARE(w->backRepeat->interval(), 300);

        // One day after the birthday, a press lands on it and starts no repeat.
        QTest::mousePress(w->forwardButton, Qt::LeftButton);
        QTest::mouseRelease(w->forwardButton, Qt::LeftButton);
        QVERIFY(w->backButton->isEnabled());
        w->backButtonPressed();
        QCOMPARE(w->chartDate, b);
        QVERIFY(!w->backButton->isEnabled());
        QVERIFY(!w->backRepeat->isActive());
    }

    void forwardStopsOnTheLastDate()
    {
        // 9999-12-31 is the last date the pickers and the date reader take:
        // the list ends there and ">>" stops there, held or pressed.
        WindowFixture w;
        w.pickDate(w->queryDateField, engine::kLastDate);
        QCOMPARE(w.entries(), QStringList{w.entries().first()});
        QVERIFY(w.entries().first().endsWith("  9999-12-31"));
        QVERIFY(!w->forwardButton->isEnabled());

        w.pickDate(w->queryDateField, engine::kLastDate - days(2));
        for (const QString& entry : w.entries()) {
            QVERIFY(entryDate(entry) <= engine::kLastDate);
        }
        QVERIFY(w->forwardButton->isEnabled());
        QTest::mousePress(w->forwardButton, Qt::LeftButton);
        QVERIFY(w->forwardRepeat->isActive());
        tick(w->forwardRepeat);
        QCOMPARE(w->chartDate, engine::kLastDate);
        QVERIFY(!w->forwardButton->isEnabled());
        QVERIFY(!w->forwardRepeat->isActive());
        w->forwardButtonPressed(); // a stray press changes nothing
        QCOMPARE(w->chartDate, engine::kLastDate);
        QVERIFY(!w->forwardRepeat->isActive());

        // Every entry reads back when picked; no error box.
        w->goodDayList->setCurrentIndex(w->goodDayList->count() - 1);
        w->goodDayListChanged();
        QCOMPARE(w->chartDate, entryDate(w.entries().last()));
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    void aMessageBoxEndsAHeldRepeat_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("spanText");
        QTest::newRow(">> and -1") << true << "-1";
        QTest::newRow(">> and 365x") << true << "365x";
        QTest::newRow("<< and -1") << false << "-1";
    }

    void aMessageBoxEndsAHeldRepeat()
    {
        // The refusal box takes the mouse: the release never reaches the
        // held button, so the box itself ends the repeat.
        QFETCH(bool, forward);
        QFETCH(QString, spanText);
        WindowFixture w;
        HoldButton* button = forward ? w->forwardButton : w->backButton;
        QTimer* timer = forward ? w->forwardRepeat : w->backRepeat;
        if (!forward) {
            w->forwardButtonPressed();
            w->forwardButtonReleased();
            w->forwardButtonPressed();
            w->forwardButtonReleased();
        }
        QTest::mousePress(button, Qt::LeftButton);
        QVERIFY(timer->isActive());
        typeInto(w->spanBox, spanText);
        QCOMPARE(w.dialogs.messages, QStringList{"非法输入！"});
        QVERIFY(!timer->isActive());
        QVERIFY(!button->isDown());
        QCOMPARE(timer->interval(), 300);
        QVERIFY(w.dialogs.errors.isEmpty()); // one box for one keystroke
    }

    void queryDatePullsDisplayedBirthdays()
    {
        WindowFixture w;
        const Date a = ymd(2000, 1, 1);
        const Date b = ymd(2001, 1, 1);
        w->partyBCheck->click();
        w.pickDate(w->birthdayAField, a);
        w.pickDate(w->birthdayBField, b);
        w->displayBCheck->click(); // hide party B
        typeInto(w->floorBox, QString::number(w->fullScoreBox->text().toInt() - 20));
        w->personAPicker->setEditText("李四");

        const Date query = ymd(1999, 6, 1);
        w.pickDate(w->queryDateField, query);
        QCOMPARE(w->birthdayA(), query);
        QCOMPARE(w->effectiveBirthdayA, query);
        QCOMPARE(w->birthdayB(), b); // hidden: keeps its birthday
        QCOMPARE(w->chartDate, query);
        QCOMPARE(w->personAPicker->currentText(), QString("甲方生日"));
        const auto pair = engine::comparePair(engine::birthdayGap(query, b));
        QCOMPARE(w->fullScoreBox->text(), QString::number(pair.fullScore));
        QCOMPARE(w->floorBox->text(), QString::number(engine::defaultFloor(pair.fullScore)));
        QCOMPARE(w.entries(),
                 scanEntries(query, b, query, 365, engine::defaultFloor(pair.fullScore)));
        QCOMPARE(w->goodDayIndex(), 0);

        // The query date on the birthday itself runs the birthday handler again.
        w->personAPicker->setEditText("李四");
        w.pickDate(w->queryDateField, query + days(3));
        w.pickDate(w->queryDateField, query);
        QCOMPARE(w->personAPicker->currentText(), QString("甲方生日"));
    }

    void chartClicksStepThroughTheList()
    {
        WindowFixture w;
        typeInto(w->floorBox, "80");
        const QStringList list = w.entries();
        QVERIFY(list.size() >= 3);

        // Left of the centre at the first entry, on the centre column, and
        // any button but the left: nothing happens, not even a redraw.
        forbidRedraw(w);
        w->chartImagePressed(Qt::LeftButton, 100);
        w->chartImagePressed(Qt::LeftButton, 217);
        w->chartImagePressed(Qt::RightButton, 300);
        QCOMPARE(w->goodDayIndex(), 0);
        QVERIFY(w.dialogs.errors.isEmpty());
        w->spanBox->setText("365");

        w->chartImagePressed(Qt::LeftButton, 218);
        QCOMPARE(w->goodDayIndex(), 1);
        QCOMPARE(w->chartDate, entryDate(list[1]));
        QCOMPARE(w.entries(), list);
        for (int i = 2; i < list.size(); ++i) {
            w->chartImagePressed(Qt::LeftButton, 400);
        }
        QCOMPARE(w->goodDayIndex(), list.size() - 1);
        QCOMPARE(w->chartDate, entryDate(list.last()));
        forbidRedraw(w);
        w->chartImagePressed(Qt::LeftButton, 432);
        QCOMPARE(w->goodDayIndex(), list.size() - 1);
        QVERIFY(w.dialogs.errors.isEmpty());
        w->spanBox->setText("365");

        // Back to the first entry: the query date, so the list is rebuilt.
        w->chartImagePressed(Qt::LeftButton, 0);
        w->floorBox->setText("81");
        for (int i = 0; i < list.size() - 2; ++i) {
            w->chartImagePressed(Qt::LeftButton, 0);
        }
        QCOMPARE(w->chartDate, ymd(2026, 12, 15));
        QCOMPARE(w.entries(),
                 scanEntries(ymd(2026, 12, 15), ymd(2026, 12, 15), ymd(2026, 12, 15), 365, 81));

        // With nothing selected, a click right of the centre takes the first.
        w->chartImagePressed(Qt::LeftButton, 300);
        w->goodDayList->setEditText("这不是条目");
        QCOMPARE(w->goodDayIndex(), -1);
        w->chartImagePressed(Qt::LeftButton, 300);
        QCOMPARE(w->goodDayIndex(), 0);
        QCOMPARE(w->chartDate, ymd(2026, 12, 15));
    }

    void repaintRedrawsWithoutMovingDates()
    {
        WindowFixture w;
        w->forwardButtonPressed();
        w->forwardButtonReleased();
        const QImage chart = w->chartImage->bitmap();
        w->chartImage->bitmap().fill(Qt::white);
        w->redrawOnExpose();
        QCOMPARE(w->chartImage->bitmap(), chart);
        QCOMPARE(w->chartDate, ymd(2026, 12, 16));
        QCOMPARE(w->chartWidth, 435);
        QCOMPARE(w->chartScoreLabel->x(), 212);
        QCOMPARE(w->chartDateLabel->x(), 195);
    }

    void showingPaintsOnceAndNeverRepeatsAnError()
    {
        WindowFixture w;
        w->chartImage->bitmap().fill(Qt::white);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        QTRY_COMPARE(w->chartImage->bitmap().pixelColor(0, 0), QColor(0, 0, 128));
        QVERIFY(w.dialogs.errors.isEmpty());

        // A bad span met by a repaint is reported once, not at every expose.
        w->spanBox->setText("x");
        for (int round = 0; round < 3; ++round) {
            w->hide();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
            QTest::qWait(20);
        }
        QCOMPARE(w.dialogs.errors, QStringList{"'x' is not a valid integer value"});
    }
};

QTEST_MAIN(NavigationTest)
#include "test_navigation.moc"
