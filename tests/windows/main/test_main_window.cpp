// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's state, its recalculation chains and the span, floor and
// party controls, driven as a user drives them.
#include "WindowFixture.h"
#include "widgets/UpDown.h"
#include "windows/cycle/CycleWindow.h"

#include <QtTest>

using engine::Date;

namespace {

// Puts the window in pair mode with the given birthdays.
void pairMode(WindowFixture& w, Date a, Date b)
{
    w.click(w->partyBCheck);
    w.pickDate(w->birthdayAField, a);
    w.pickDate(w->birthdayBField, b);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void typedBirthdayIsCommittedBeforeAnyHandler()
    {
        // A two-digit year typed into birthday A, then a click elsewhere that
        // keeps the focus: the birthday handler runs once with what the field
        // shows, before the click's own handler.
        WindowFixture w;
        w->birthdayAField->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(w->birthdayAField, "85");
        QCOMPARE(w->effectiveBirthdayA, ymd(2026, 12, 15)); // typing alone changes nothing
        w.click(w->displayCombinedCheck);
        QCOMPARE(w->birthdayAField->text(), QString("1985-12-15"));
        QCOMPARE(w->effectiveBirthdayA, ymd(1985, 12, 15));
        QCOMPARE(w->effectiveBirthdayB, ymd(1985, 12, 15)); // B is off: it pairs with A
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    void quitLeavesWhateverTheFieldsShow()
    {
        // A year typed over 2024-2-29 makes a day that does not exist: 退出
        // still ends the window, with no date error in its way.
        WindowFixture w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        w->birthdayAField->setDateQuietly(ymd(2024, 2, 29));
        w->birthdayAField->setFocus();
        w->birthdayAField->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(w->birthdayAField, "23");
        w->exitButton->click();
        QVERIFY(!w->isVisible());
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    void startUpWithoutRoster()
    {
        WindowFixture w;
        const Date today = ymd(2026, 12, 15);
        QCOMPARE(w->birthdayA(), today);
        QCOMPARE(w->birthdayB(), today);
        QCOMPARE(w->queryDate(), today);
        QCOMPARE(w->chartDate, today);
        QCOMPARE(w->effectiveBirthdayA, today);
        QCOMPARE(w->effectiveBirthdayB, today);
        QCOMPARE(w->gapBox->text(), QString("-----------"));
        for (QLineEdit* box :
             {w->intellectualOffsetBox, w->physicalOffsetBox, w->emotionalOffsetBox}) {
            QCOMPARE(box->text(), QString("-------"));
        }
        QCOMPARE(w->fullScoreBox->text(), QString("100"));
        QCOMPARE(w->floorBox->text(), QString("85"));
        QCOMPARE(w->floorSpinner->position(), 85);
        QCOMPARE(w->spanSpinner->position(), 365);
        QVERIFY(w->partyACheck->isChecked() && w->displayACheck->isChecked());
        QVERIFY(!w->partyBCheck->isChecked());
        QVERIFY(!w->displayBCheck->isChecked() && !w->displayBCheck->isEnabled());
        QVERIFY(!w->birthdayBField->isEnabled() && !w->personBPicker->isEnabled());
        QVERIFY(w->personAPicker->isEnabled());
        QCOMPARE(w.entries(), scanEntries(today, today, today, 365, 85));
        QCOMPARE(w->goodDayIndex(), 0);
        QCOMPARE(w->scoreBox->text(), QString("39"));
        QCOMPARE(w->combinedPercentLabel->text(), QString("-23.9%"));
        QCOMPARE(w->chartDateLabel->text(), QString("2026-12-15"));
        QCOMPARE(w->chartScoreLabel->text(), QString("39"));
        QVERIFY(!w->backButton->isEnabled());
        QVERIFY(w.dialogs.messages.isEmpty() && w.dialogs.errors.isEmpty());
        QCOMPARE(w->windowTitle(), QString("欢迎您使用查询软件V3.32"));
        QCOMPARE(w->size(), QSize(685, 469));
        QCOMPARE(w->chartImage->bitmap().size(), QSize(433, 264));
    }

    void birthdayPullsQueryDate()
    {
        WindowFixture w;
        const Date later = ymd(2027, 3, 1);
        w.pickDate(w->birthdayAField, later);
        QCOMPARE(w->queryDate(), later);
        QCOMPARE(w->chartDate, later);
        QCOMPARE(w->effectiveBirthdayA, later);
        // Single mode A: party B's effective birthday follows A's birthday.
        QCOMPARE(w->effectiveBirthdayB, later);
        QCOMPARE(w->gapBox->text(), QString("-----------"));
        QCOMPARE(w->fullScoreBox->text(), QString("100"));

        // An earlier birthday leaves the query date where it is.
        w.pickDate(w->birthdayAField, ymd(1990, 5, 20));
        QCOMPARE(w->queryDate(), later);
        w.pickDate(w->birthdayAField, later);
        QCOMPARE(w->queryDate(), later);
    }

    void pairComparisonRewritesFloor()
    {
        WindowFixture w;
        const Date a = ymd(1980, 1, 1);
        pairMode(w, a, a + std::chrono::days(42));
        QCOMPARE(w->gapBox->text(), QString("42"));
        QCOMPARE(w->intellectualOffsetBox->text(), QString("9"));
        QCOMPARE(w->physicalOffsetBox->text(), QString("-4"));
        QCOMPARE(w->emotionalOffsetBox->text(), QString("14"));
        QCOMPARE(w->fullScoreBox->text(), QString("75"));
        QCOMPARE(w->floorBox->text(), QString("72"));

        typeInto(w->floorBox, "60");
        QCOMPARE(w->floorBox->text(), QString("60"));
        // A birthday change discards the user's floor for the new default.
        w.pickDate(w->birthdayBField, a + std::chrono::days(365));
        QCOMPARE(w->fullScoreBox->text(), QString("98"));
        QCOMPARE(w->floorBox->text(), QString("85"));
        QCOMPARE(w->floorSpinner->position(), 85);
        QCOMPARE(w->gapBox->text(), QString("365"));

        // The birthday handler shows the party's plain word again.
        w->personBPicker->setEditText("张三");
        w->displayBCheck->setText("张三");
        w.pickDate(w->birthdayBField, a + std::chrono::days(366));
        QCOMPARE(w->personBPicker->currentText(), QString("乙方生日"));
        QCOMPARE(w->displayBCheck->text(), QString("乙方"));
    }

    void unchangedFloorTextRunsNoHandler()
    {
        WindowFixture w;
        // A redraw would now fail on the span; the pair comparison that
        // writes "85" over "85" must not run one.
        w->spanBox->setText("x");
        w->floorSpinner->setPosition(90);
        w->comparePair();
        QCOMPARE(w->floorBox->text(), QString("85"));
        QCOMPARE(w->floorSpinner->position(), 85);
        // A floor that does change runs the floor handler and its redraw.
        w->floorBox->setText("90");
        QVERIFY_THROWS_EXCEPTION(engine::Error, w->comparePair());
        QCOMPARE(w->floorBox->text(), QString("85"));
    }

    void queryDateNotice()
    {
        WindowFixture w; // today scores 39, below the floor 85
        QVERIFY(w->queryExceptionLabel->isVisibleTo(w.form.get()));
        typeInto(w->spanBox, "1");
        QCOMPARE(w.entries().size(), 1);
        QVERIFY(w->queryExceptionLabel->isVisibleTo(w.form.get()));
        // A floor at the score hides it; 20 below the full score is the least.
        w->floorBox->setText("80");
        w.pickDate(w->birthdayAField, ymd(2026, 12, 15) - std::chrono::days(8 * 33 * 23 * 28));
        typeInto(w->floorBox, "39");
        QCOMPARE(w->floorBox->text(), QString("80"));
        QVERIFY(w->queryExceptionLabel->isVisibleTo(w.form.get()));
    }

    void spanBoxBounds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("scanned");
        QTest::newRow("above 999") << "1200"
                                   << "999" << 999;
        QTest::newRow("emptied") << ""
                                 << "1" << 1;
        QTest::newRow("zero") << "0"
                              << "1" << 1;
        QTest::newRow("negative") << "-5"
                                  << "1" << 1;
        QTest::newRow("leading blanks") << " 40"
                                        << " 40" << 40;
    }

    void spanBoxBounds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(int, scanned);
        WindowFixture w;
        const Date today = ymd(2026, 12, 15);
        typeInto(w->floorBox, "65"); // low enough to list some days
        typeInto(w->spanBox, typed);
        QCOMPARE(w->spanBox->text(), left);
        QCOMPARE(w->spanSpinner->position(), scanned);
        QCOMPARE(w.entries(),
                 scanEntries(today, today, today, scanned, w->floorBox->text().toInt()));
        QVERIFY(w.dialogs.messages.isEmpty());
    }

    void notANumberIsRefused_data()
    {
        QTest::addColumn<bool>("spanBox");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("failsLater"); // "-1" still reads as an integer
        QTest::newRow("span abc") << true << "abc" << true;
        QTest::newRow("span -1") << true << "-1" << false;
        QTest::newRow("span 12x") << true << "12x" << true;
        QTest::newRow("floor abc") << false << "abc" << true;
        QTest::newRow("floor -1") << false << "-1" << false;
    }

    void notANumberIsRefused()
    {
        QFETCH(bool, spanBox);
        QFETCH(QString, typed);
        QFETCH(bool, failsLater);
        WindowFixture w;
        w.pickDate(w->queryDateField, ymd(2027, 1, 10));
        w->forwardButtonPressed(); // move the chart away from the query date
        w->forwardButtonReleased();
        const QStringList before = w.entries();
        const QImage chart = w->chartImage->bitmap();
        QLineEdit* box = spanBox ? w->spanBox : w->floorBox;
        typeInto(box, typed);
        QCOMPARE(w.dialogs.messages, QStringList{"非法输入！"});
        QVERIFY(w.dialogs.errors.isEmpty());
        QCOMPARE(box->text(), typed);
        QCOMPARE(w->chartDate, ymd(2027, 1, 11));
        QCOMPARE(w.entries(), before);
        QCOMPARE(w->chartImage->bitmap(), chart);
        QCOMPARE(w->spanSpinner->position(), 365);
        QCOMPARE(w->floorSpinner->position(), 85);

        // The next redraw another input starts reports the bad text once.
        w.click(w->displayCombinedCheck);
        const QString expected = QString("'%1' is not a valid integer value").arg(typed);
        QCOMPARE(w.dialogs.errors, failsLater ? QStringList{expected} : QStringList{});
        QCOMPARE(w.dialogs.messages.size(), 1);
    }

    void redrawStopsWhereTheBadTextIsRead()
    {
        WindowFixture w;
        const QString first = w.entries().first();
        // A bad floor is read after the chart date's entry is listed.
        w->floorBox->setText("abc");
        QVERIFY_THROWS_EXCEPTION(engine::Error, w->redraw());
        QCOMPARE(w.entries(), QStringList{first});
        QCOMPARE(w->goodDayIndex(), 0);
        // A bad span is read before any day: the list stays empty.
        w->floorBox->setText("85");
        w->spanBox->setText("abc");
        QVERIFY_THROWS_EXCEPTION(engine::Error, w->redraw());
        QVERIFY(w.entries().isEmpty());
    }

    void floorBounds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("below") << "50"
                               << "78";
        QTest::newRow("above") << "120"
                               << "98";
        QTest::newRow("emptied") << ""
                                 << "78";
        QTest::newRow("lowest") << "78"
                                << "78";
        QTest::newRow("highest") << "98"
                                 << "98";
    }

    void floorBounds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        WindowFixture w;
        const Date a = ymd(1980, 1, 1);
        pairMode(w, a, a + std::chrono::days(365)); // full score 98
        typeInto(w->floorBox, typed);
        QCOMPARE(w->floorBox->text(), left);
        QCOMPARE(w->floorSpinner->position(), left.toInt());
        QVERIFY(w.dialogs.messages.isEmpty());
    }

    // A number is typed as people type, a digit at a time: nothing is
    // bounded or refused until Return, or the keyboard leaving the box,
    // applies it with the box's handler chain.
    void numberBoxesApplyWhatIsTyped_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("byReturn"); // or Tab, leaving the box
        QTest::addColumn<QString>("left");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        QTest::newRow("floor 85, Return") << "floor"
                                          << "85" << true << "85" << none;
        QTest::newRow("floor 85, Tab") << "floor"
                                       << "85" << false << "85" << none;
        QTest::newRow("floor below the range") << "floor"
                                               << "50" << true << "78" << none;
        QTest::newRow("floor, a blank") << "floor"
                                        << " " << true << " " << QStringList{"非法输入！"};
        QTest::newRow("span above the range") << "span"
                                              << "1200" << true << "999" << none;
        QTest::newRow("span 75, Tab") << "span"
                                      << "75" << false << "75" << none;
        QTest::newRow("cycle length 30") << "cycle"
                                         << "30" << true << "30" << none;
        QTest::newRow("cycle length below the range") << "cycle"
                                                      << "5" << true << "21" << none;
    }
    void numberBoxesApplyWhatIsTyped()
    {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(bool, byReturn);
        QFETCH(QString, left);
        QFETCH(QStringList, messages);
        WindowFixture w;
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        const Date a = ymd(1980, 1, 1);
        const Date today = ymd(2026, 12, 15);
        pairMode(w, a, a + std::chrono::days(365)); // full score 98, floor 78..98
        CycleWindow& cycle = *w->cycleWindow;
        cycle.setChecked(cycle.calculateCheck, true);
        QLineEdit* field = box == "floor"  ? static_cast<QLineEdit*>(w->floorBox)
                           : box == "span" ? static_cast<QLineEdit*>(w->spanBox)
                                           : static_cast<QLineEdit*>(cycle.lengthBox);
        const UpDown* spinner = box == "floor"  ? w->floorSpinner
                                : box == "span" ? w->spanSpinner
                                                : cycle.lengthSpinner;
        const int position = spinner->position();
        const QStringList entries = w.entries();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, keys);
        // Typed, not applied: the box shows the keys as they were typed.
        QCOMPARE(field->text(), keys);
        QCOMPARE(spinner->position(), position);
        QCOMPARE(w.entries(), entries);
        QVERIFY(w.dialogs.messages.isEmpty());

        QTest::keyClick(field, byReturn ? Qt::Key_Return : Qt::Key_Tab);
        QCOMPARE(field->text(), left);
        QCOMPARE(w.dialogs.messages, messages);
        QVERIFY(w.dialogs.errors.isEmpty());
        if (!messages.isEmpty()) {
            return;
        }
        QCOMPARE(spinner->position(), left.toInt());
        const int span = box == "span" ? left.toInt() : 365;
        const int floor = w->floorBox->text().toInt();
        QCOMPARE(w.entries(), scanEntries(a, a + std::chrono::days(365), today, span, floor));
        // Applied once: Return again changes nothing.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), left);
    }

    void floorSpinnerStepLimits()
    {
        WindowFixture w;
        const Date a = ymd(1980, 1, 1);
        pairMode(w, a, a + std::chrono::days(42)); // full score 75, default 72
        for (int i = 0; i < 15; ++i) {
            w->floorSpinner->step(false);
        }
        QCOMPARE(w->floorBox->text(), QString("65"));
        QCOMPARE(w->floorSpinner->position(), 65);
        for (int i = 0; i < 15; ++i) {
            w->floorSpinner->step(true);
        }
        QCOMPARE(w->floorBox->text(), QString("75"));
        // Typing goes lower than the spinner; a click then raises the floor.
        typeInto(w->floorBox, "55");
        QCOMPARE(w->floorBox->text(), QString("55"));
        w->floorSpinner->step(true);
        QCOMPARE(w->floorBox->text(), QString("65"));
    }

    void spanSpinnerDefersWhileHeld()
    {
        WindowFixture w;
        w.pickDate(w->queryDateField, ymd(2027, 1, 10));
        w->forwardButtonPressed();
        w->forwardButtonReleased();
        const QStringList before = w.entries();
        emit w->spanSpinner->pressed();
        w->spanSpinner->step(true);
        QCOMPARE(w->spanBox->text(), QString("395"));
        w->spanSpinner->step(true);
        QCOMPARE(w->spanBox->text(), QString("425"));
        // Nothing is computed while the spinner is held.
        QCOMPARE(w->chartDate, ymd(2027, 1, 11));
        QCOMPARE(w.entries(), before);
        emit w->spanSpinner->released();
        QVERIFY(!w->spanHold);
        QCOMPARE(w->chartDate, ymd(2027, 1, 10));
        QCOMPARE(w.entries(), scanEntries(w->effectiveBirthdayA, w->effectiveBirthdayB,
                                          ymd(2027, 1, 10), 425, 85));

        // The spinner stops at its top without wrapping.
        for (int i = 0; i < 30; ++i) {
            w->spanSpinner->step(true);
        }
        QCOMPARE(w->spanBox->text(), QString("999"));
    }

    void partySwitches()
    {
        WindowFixture w;
        const Date a = ymd(1980, 1, 1);
        const Date b = ymd(1982, 6, 30);
        pairMode(w, a, b);
        QVERIFY(w->displayBCheck->isChecked() && w->displayBCheck->isEnabled());
        QVERIFY(w->birthdayBField->isEnabled() && w->personBPicker->isEnabled());
        QVERIFY(w->daysLivedB->text() != " ");

        // Party B out: single mode A.
        w.click(w->partyBCheck);
        QVERIFY(!w->displayBCheck->isChecked() && !w->displayBCheck->isEnabled());
        QCOMPARE(w->effectiveBirthdayB, a);
        QCOMPARE(w->daysLivedB->text(), QString(" "));
        QCOMPARE(w->intellectualPercentB->text(), QString(" "));
        QCOMPARE(w->gapBox->text(), QString("-----------"));
        QCOMPARE(w->fullScoreBox->text(), QString("100"));
        QCOMPARE(w->floorBox->text(), QString("85"));

        // In single mode A, display toggle A springs back.
        w.click(w->displayACheck);
        QVERIFY(w->displayACheck->isChecked());

        // Party A out while B is out: B comes back first, single mode B.
        w.click(w->partyACheck);
        QVERIFY(w->partyBCheck->isChecked() && w->displayBCheck->isChecked());
        QVERIFY(!w->displayACheck->isChecked() && !w->displayACheck->isEnabled());
        QVERIFY(!w->birthdayAField->isEnabled() && !w->personAPicker->isEnabled());
        QCOMPARE(w->effectiveBirthdayA, b);
        QCOMPARE(w->effectiveBirthdayB, b);
        QCOMPARE(w->daysLivedA->text(), QString(" "));

        // Party A back: pair mode with both shown.
        w.click(w->partyACheck);
        QVERIFY(w->displayACheck->isChecked() && w->displayACheck->isEnabled());
        QCOMPARE(w->effectiveBirthdayA, a);
        QCOMPARE(w->gapBox->text(), QString::number(engine::birthdayGap(a, b)));
    }

    void displayToggles()
    {
        WindowFixture w;
        pairMode(w, ymd(1980, 1, 1), ymd(1982, 6, 30));
        w.click(w->displayBCheck); // hide B
        QVERIFY(w->displayACheck->isChecked() && !w->displayBCheck->isChecked());
        QCOMPARE(w->intellectualPhaseB->text(), QString(" "));
        w.click(w->displayACheck); // hiding A shows B again
        QVERIFY(!w->displayACheck->isChecked() && w->displayBCheck->isChecked());
        QCOMPARE(w->intellectualPhaseA->text(), QString(" "));
        QVERIFY(w->intellectualPhaseB->text() != " ");
    }

    void combinedToggleShowsReadout()
    {
        WindowFixture w;
        QVERIFY(w->combinedPercentLabel->isVisibleTo(w.form.get()));
        w.click(w->displayCombinedCheck);
        QVERIFY(w->combinedPercentLabel->isVisibleTo(w.form.get()));
        w.click(w->displayCombinedCheck);
        QVERIFY(!w->combinedPercentLabel->isVisibleTo(w.form.get()));
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
