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
    w->Edit6->setText("x");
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
        QTest::mousePress(w->Button3, Qt::LeftButton);
        QCOMPARE(w->DateTimePicker4, today + days(1));
        QVERIFY(w->Timer1->isActive());
        QCOMPARE(w->Timer1->interval(), 300);
        for (int i = 0; i < 14; ++i) {
            tick(w->Timer1);
        }
        QCOMPARE(w->Timer1->interval(), 50);
        QCOMPARE(w->DateTimePicker4, today + days(15));
        QCOMPARE(w->Label29->text(), QString("2026-12-30"));
        QCOMPARE(w.entries(), list); // the list stays while the chart is away
        QVERIFY(w->Button2->isEnabled());
        QTest::mouseRelease(w->Button3, Qt::LeftButton);
        QVERIFY(!w->Timer1->isActive());
        QCOMPARE(w->Timer1->interval(), 300);

        // Any mouse button steps; the keyboard does nothing.
        QTest::mousePress(w->Button3, Qt::RightButton);
        QTest::mouseRelease(w->Button3, Qt::RightButton);
        QCOMPARE(w->DateTimePicker4, today + days(16));
        w->Button3->click();
        QCOMPARE(w->DateTimePicker4, today + days(16));
    }

    void backStopsOnTheLaterBirthday()
    {
        WindowFixture w;
        const Date a = ymd(2026, 12, 1);
        const Date b = ymd(2026, 12, 10);
        w->CheckBox4->click();
        w.pickDate(w->DateTimePicker1, a);
        w.pickDate(w->DateTimePicker2, b);
        QCOMPARE(w->DateTimePicker4, ymd(2026, 12, 15));
        QVERIFY(w->Button2->isEnabled());

        // Held: the repeat ends by itself on the later birthday.
        QTest::mousePress(w->Button2, Qt::LeftButton);
        QVERIFY(w->Timer2->isActive());
        for (int i = 0; i < 3; ++i) {
            tick(w->Timer2);
        }
        QCOMPARE(w->DateTimePicker4, ymd(2026, 12, 11));
        QVERIFY(w->Timer2->isActive());
        tick(w->Timer2);
        QCOMPARE(w->DateTimePicker4, b);
        QVERIFY(!w->Button2->isEnabled());
        QVERIFY(!w->Timer2->isActive());
        QCOMPARE(w->Timer2->interval(), 300);

        // One day after the birthday, a press lands on it and starts no repeat.
        QTest::mousePress(w->Button3, Qt::LeftButton);
        QTest::mouseRelease(w->Button3, Qt::LeftButton);
        QVERIFY(w->Button2->isEnabled());
        w->Button2MouseDown();
        QCOMPARE(w->DateTimePicker4, b);
        QVERIFY(!w->Button2->isEnabled());
        QVERIFY(!w->Timer2->isActive());
    }

    void forwardStopsOnTheLastDate()
    {
        // 9999-12-31 is the last date the pickers and the date reader take:
        // the list ends there and ">>" stops there, held or pressed.
        WindowFixture w;
        w.pickDate(w->DateTimePicker3, engine::kLastDate);
        QCOMPARE(w.entries(), QStringList{w.entries().first()});
        QVERIFY(w.entries().first().endsWith("  9999-12-31"));
        QVERIFY(!w->Button3->isEnabled());

        w.pickDate(w->DateTimePicker3, engine::kLastDate - days(2));
        for (const QString& entry : w.entries()) {
            QVERIFY(entryDate(entry) <= engine::kLastDate);
        }
        QVERIFY(w->Button3->isEnabled());
        QTest::mousePress(w->Button3, Qt::LeftButton);
        QVERIFY(w->Timer1->isActive());
        tick(w->Timer1);
        QCOMPARE(w->DateTimePicker4, engine::kLastDate);
        QVERIFY(!w->Button3->isEnabled());
        QVERIFY(!w->Timer1->isActive());
        w->Button3MouseDown(); // a stray press changes nothing
        QCOMPARE(w->DateTimePicker4, engine::kLastDate);
        QVERIFY(!w->Timer1->isActive());

        // Every entry reads back when picked; no error box.
        w->ComboBox1->setCurrentIndex(w->ComboBox1->count() - 1);
        w->ComboBox1Change();
        QCOMPARE(w->DateTimePicker4, entryDate(w.entries().last()));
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
        HoldButton* button = forward ? w->Button3 : w->Button2;
        QTimer* timer = forward ? w->Timer1 : w->Timer2;
        if (!forward) {
            w->Button3MouseDown();
            w->Button3MouseUp();
            w->Button3MouseDown();
            w->Button3MouseUp();
        }
        QTest::mousePress(button, Qt::LeftButton);
        QVERIFY(timer->isActive());
        typeInto(w->Edit6, spanText);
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
        w->CheckBox4->click();
        w.pickDate(w->DateTimePicker1, a);
        w.pickDate(w->DateTimePicker2, b);
        w->CheckBox2->click(); // hide party B
        typeInto(w->Edit7, QString::number(w->Edit5->text().toInt() - 20));
        w->ComboBox2->setEditText("李四");

        const Date query = ymd(1999, 6, 1);
        w.pickDate(w->DateTimePicker3, query);
        QCOMPARE(w->birthdayA(), query);
        QCOMPARE(w->DateTimePicker5, query);
        QCOMPARE(w->birthdayB(), b); // hidden: keeps its birthday
        QCOMPARE(w->DateTimePicker4, query);
        QCOMPARE(w->ComboBox2->currentText(), QString("甲方生日"));
        const auto pair = engine::comparePair(engine::birthdayGap(query, b));
        QCOMPARE(w->Edit5->text(), QString::number(pair.fullScore));
        QCOMPARE(w->Edit7->text(), QString::number(engine::defaultFloor(pair.fullScore)));
        QCOMPARE(w.entries(),
                 scanEntries(query, b, query, 365, engine::defaultFloor(pair.fullScore)));
        QCOMPARE(w->goodDayIndex(), 0);

        // The query date on the birthday itself runs the birthday handler again.
        w->ComboBox2->setEditText("李四");
        w.pickDate(w->DateTimePicker3, query + days(3));
        w.pickDate(w->DateTimePicker3, query);
        QCOMPARE(w->ComboBox2->currentText(), QString("甲方生日"));
    }

    void chartClicksStepThroughTheList()
    {
        WindowFixture w;
        typeInto(w->Edit7, "80");
        const QStringList list = w.entries();
        QVERIFY(list.size() >= 3);

        // Left of the centre at the first entry, on the centre column, and
        // any button but the left: nothing happens, not even a redraw.
        forbidRedraw(w);
        w->Image1MouseDown(Qt::LeftButton, 100);
        w->Image1MouseDown(Qt::LeftButton, 217);
        w->Image1MouseDown(Qt::RightButton, 300);
        QCOMPARE(w->goodDayIndex(), 0);
        QVERIFY(w.dialogs.errors.isEmpty());
        w->Edit6->setText("365");

        w->Image1MouseDown(Qt::LeftButton, 218);
        QCOMPARE(w->goodDayIndex(), 1);
        QCOMPARE(w->DateTimePicker4, entryDate(list[1]));
        QCOMPARE(w.entries(), list);
        for (int i = 2; i < list.size(); ++i) {
            w->Image1MouseDown(Qt::LeftButton, 400);
        }
        QCOMPARE(w->goodDayIndex(), list.size() - 1);
        QCOMPARE(w->DateTimePicker4, entryDate(list.last()));
        forbidRedraw(w);
        w->Image1MouseDown(Qt::LeftButton, 432);
        QCOMPARE(w->goodDayIndex(), list.size() - 1);
        QVERIFY(w.dialogs.errors.isEmpty());
        w->Edit6->setText("365");

        // Back to the first entry: the query date, so the list is rebuilt.
        w->Image1MouseDown(Qt::LeftButton, 0);
        w->Edit7->setText("81");
        for (int i = 0; i < list.size() - 2; ++i) {
            w->Image1MouseDown(Qt::LeftButton, 0);
        }
        QCOMPARE(w->DateTimePicker4, ymd(2026, 12, 15));
        QCOMPARE(w.entries(),
                 scanEntries(ymd(2026, 12, 15), ymd(2026, 12, 15), ymd(2026, 12, 15), 365, 81));

        // With nothing selected, a click right of the centre takes the first.
        w->Image1MouseDown(Qt::LeftButton, 300);
        w->ComboBox1->setEditText("这不是条目");
        QCOMPARE(w->goodDayIndex(), -1);
        w->Image1MouseDown(Qt::LeftButton, 300);
        QCOMPARE(w->goodDayIndex(), 0);
        QCOMPARE(w->DateTimePicker4, ymd(2026, 12, 15));
    }

    void repaintRedrawsWithoutMovingDates()
    {
        WindowFixture w;
        w->Button3MouseDown();
        w->Button3MouseUp();
        const QImage chart = w->Image1->bitmap();
        w->Image1->bitmap().fill(Qt::white);
        w->FormPaint();
        QCOMPARE(w->Image1->bitmap(), chart);
        QCOMPARE(w->DateTimePicker4, ymd(2026, 12, 16));
        QCOMPARE(w->chartWidth, 435);
        QCOMPARE(w->Label43->x(), 212);
        QCOMPARE(w->Label29->x(), 195);
    }

    void showingPaintsOnceAndNeverRepeatsAnError()
    {
        WindowFixture w;
        w->Image1->bitmap().fill(Qt::white);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        QTRY_COMPARE(w->Image1->bitmap().pixelColor(0, 0), QColor(0, 0, 128));
        QVERIFY(w.dialogs.errors.isEmpty());

        // A bad span met by a repaint is reported once, not at every expose.
        w->Edit6->setText("x");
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
