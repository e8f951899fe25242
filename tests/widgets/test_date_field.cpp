// SPDX-License-Identifier: GPL-3.0-or-later
// The date field every window uses: a typed text is read as the program's
// date text when the field commits, a text that makes no date is refused,
// and the whole date range is shown without change.
#include "engine/engine.h"
#include "speech/ScreenReader.h"
#include "widgets/DateConvert.h"
#include "widgets/DateField.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// What the field has a screen reader speak (its notifications), in order.
QStringList spoken;

void record(QAccessibleEvent& event)
{
    if (event.type() == QAccessible::ObjectShow && event.accessibleInterface()) {
        spoken.append(event.accessibleInterface()->text(QAccessible::Name));
    }
}

// A field and another control to move the focus to, in a shown window; the
// field commits through `commit` as a window's guard does, counting changes.
struct Host {
    QWidget window;
    DateField* field = new DateField(&window);
    QLineEdit* other = new QLineEdit(&window);
    int changes = 0;
    QStringList errors;

    Host()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        field->setCurrentYear([] { return 2026; });
        field->setDateQuietly(engine::makeDate(2026, 12, 15));
        QObject::connect(field, &DateField::edited, &window, [this] {
            try {
                changes += field->commit();
            } catch (const engine::Error& e) {
                errors.append(QString::fromUtf8(e.what()));
                // The error box takes the keyboard and gives it back.
                QMessageBox box(QMessageBox::Critical, QString(), errors.last());
                QTimer::singleShot(50, &box, &QMessageBox::accept);
                box.exec();
            }
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->setFocus();
    }

    // A user replacing the year as typed digits.
    void typeYear(const char* digits)
    {
        field->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(field, digits);
    }

    // The keyboard arriving in the field from the other control: by Tab, or
    // by Shift+Tab.
    void arrive(bool backwards)
    {
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(field->hasFocus());
    }

    // Keys as typed: characters, with "\t" for Tab.
    void type(const QString& keys)
    {
        for (const QChar key : keys) {
            if (key == QLatin1Char('\t')) {
                QTest::keyClick(field, Qt::Key_Tab);
            } else {
                QTest::keyClicks(field, QString(key));
            }
        }
    }
};

} // namespace

class DateFieldTest : public QObject {
    Q_OBJECT
private slots:
    void typedYearIsReadWithTheCenturyWindow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("shown");
        QTest::newRow("85, Enter") << "85" << true << "1985-12-15";
        QTest::newRow("19, focus leaves") << "19" << false << "2019-12-15";
        QTest::newRow("75, focus leaves") << "75" << false << "2075-12-15";
        QTest::newRow("1850, Enter") << "1850" << true << "1850-12-15";
    }
    void typedYearIsReadWithTheCenturyWindow()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(QString, shown);
        Host h;
        h.typeYear(typed.toLatin1().constData());
        QCOMPARE(h.changes, 0); // nothing until the field commits
        QCOMPARE(h.field->date(), QDate(2026, 12, 15));
        if (byEnter) {
            QTest::keyClick(h.field, Qt::Key_Return);
        } else {
            h.other->setFocus();
        }
        QCOMPARE(h.field->text(), shown);
        QCOMPARE(h.field->date().toString("yyyy-M-d"), shown);
        QCOMPARE(h.changes, 1);
        QVERIFY(h.errors.isEmpty());
        // Committing again is no second change.
        QTest::keyClick(h.field, Qt::Key_Return);
        QCOMPARE(h.changes, 1);
    }

    void textThatMakesNoDateIsRefused()
    {
        Host h;
        // A year typed over 2024-2-29 makes a day that does not exist.
        h.field->setDateQuietly(engine::makeDate(2024, 2, 29));
        h.typeYear("23");
        const QString text = h.field->text();
        QTest::keyClick(h.field, Qt::Key_Return);
        QCOMPARE(h.errors, QStringList{"'" + text + "' is not a valid date and time"});
        QCOMPARE(h.changes, 0);
        QCOMPARE(h.field->text(), text); // left for the user to mend
        QCOMPARE(h.field->date(), QDate(2024, 2, 29));
        QVERIFY_THROWS_EXCEPTION(engine::Error, h.field->committedDate());
    }

    // A date typed the way the field writes it is taken exactly as typed,
    // however the keyboard arrived and whichever section it selected.
    void typedDateIsTakenAsTyped_data()
    {
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("committed");
        const QDate may17(1990, 5, 17);
        QTest::newRow("Tab: year") << "tab"
                                   << "1990-5-17" << may17;
        QTest::newRow("Shift+Tab: day") << "backtab"
                                        << "1990-5-17" << may17;
        QTest::newRow("click on the month") << "month"
                                            << "1990-5-17" << may17;
        QTest::newRow("click on the day") << "day"
                                          << "1990-5-17" << may17;
        QTest::newRow("sections by Tab") << "tab"
                                         << "1990\t5\t17" << may17;
        QTest::newRow("two-digit year") << "tab"
                                        << "90-5-17" << may17;
        QTest::newRow("two-digit year over the day") << "backtab"
                                                     << "90-5-17" << may17;
        QTest::newRow("two-digit year over the month") << "month"
                                                       << "90-5-17" << may17;
        QTest::newRow("leading zeros") << "tab"
                                       << "2026-09-03" << QDate(2026, 9, 3);
        QTest::newRow("digits only") << "tab"
                                     << "19900517" << may17;
        QTest::newRow("slashes") << "tab"
                                 << "1990/5/17" << may17;
        QTest::newRow("dots") << "backtab"
                              << "1990.5.17" << may17;
        QTest::newRow("all selected: leap day") << "all"
                                                << "2000-2-29" << QDate(2000, 2, 29);
        QTest::newRow("all selected: another year") << "all"
                                                    << "1999-7-4" << QDate(1999, 7, 4);
        QTest::newRow("month over a year starting with 2") << "month"
                                                           << "2000-2-29" << QDate(2000, 2, 29);
        QTest::newRow("back from a refusal") << "refused"
                                             << "1999-7-4" << QDate(1999, 7, 4);
        // Over a date of shorter sections, as a person picked shows one.
        QTest::newRow("Tab over 1978-1-3") << "tab 1978-1-3"
                                           << "1990-5-17" << may17;
        QTest::newRow("Shift+Tab over 1978-1-3") << "backtab 1978-1-3"
                                                 << "90-5-17" << may17;
    }
    void typedDateIsTakenAsTyped()
    {
        QFETCH(QString, arrival);
        QFETCH(QString, keys);
        QFETCH(QDate, committed);
        Host h;
        if (arrival.endsWith(" 1978-1-3")) {
            h.field->setDateQuietly(engine::makeDate(1978, 1, 3));
            arrival.chop(9);
        }
        if (arrival == "tab" || arrival == "backtab") {
            h.arrive(arrival == "backtab");
        } else if (arrival == "all") {
            QTest::keyClick(h.field, Qt::Key_A, Qt::ControlModifier);
        } else if (arrival == "refused") {
            QTest::keyClick(h.field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(h.field, "2026-2-30");
            QTest::keyClick(h.field, Qt::Key_Return);
            QCOMPARE(h.errors.size(), 1);
        } else {
            // "2026-12-15": a click on the month's or the day's digits.
            QWidget* edit = h.field->findChild<QLineEdit*>();
            const QFontMetrics metrics(h.field->font());
            const int x =
                2 + metrics.horizontalAdvance(arrival == "month" ? "2026-1" : "2026-12-1");
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
        }
        h.type(keys);
        QTest::keyClick(h.field, Qt::Key_Return);
        QCOMPARE(h.field->date(), committed);
        QCOMPARE(h.field->text(), committed.toString("yyyy-M-d"));
        QCOMPARE(h.changes, 1);
        QCOMPARE(h.errors.size(), arrival == "refused" ? 1 : 0);
    }

    // The field says which section the keyboard's arrival selected, and
    // Enter speaks the date it committed.
    void arrivalAndEnterAreSpoken()
    {
        screenReader::setListener(record);
        Host h;
        const struct {
            bool backwards;
            const char* selected;
            const char* words;
        } arrivals[] = {{false, "2026", "已选中年份 2026"}, {true, "15", "已选中日 15"}};
        for (const auto& a : arrivals) {
            QCoreApplication::processEvents(); // what came before has been said
            spoken.clear();
            h.arrive(a.backwards);
            QCOMPARE(h.field->findChild<QLineEdit*>()->selectedText(), QString(a.selected));
            QTRY_COMPARE(spoken, QStringList{a.words});
        }
        spoken.clear();
        QTest::keyClick(h.field, Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_COMPARE(spoken, QStringList{"已选中月份 12"});
        spoken.clear();
        h.type("90-5-17");
        QTest::keyClick(h.field, Qt::Key_Return);
        QTRY_COMPARE(spoken, QStringList{"1990年5月17日"});
        screenReader::setListener(nullptr);
    }

    void wholeRangeIsShownUnchanged()
    {
        Host h;
        for (const engine::Date day : {engine::kFirstDate, engine::makeDate(1850, 1, 1),
                                       engine::makeDate(1899, 12, 31), engine::kLastDate}) {
            h.field->setDateQuietly(day);
            QCOMPARE(h.field->committedDate(), day);
            QCOMPARE(h.field->text().toStdString(), engine::dateText(day));
        }
        QCOMPARE(h.changes, 0); // dates set from code are no user change
    }

    void clickSelectsTheSectionUnderTheMouse()
    {
        Host h;
        h.field->setDateQuietly(engine::makeDate(2002, 10, 21));
        // "2002-10-21": a click on the month's digits selects the month.
        const QFontMetrics metrics(h.field->font());
        QWidget* edit = h.field->findChild<QLineEdit*>();
        const int x = 2 + metrics.horizontalAdvance("2002-1");
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
        QCOMPARE(h.field->findChild<QLineEdit*>()->selectedText(), QString("10"));
        QTest::keyClicks(h.field, "3");
        QTest::keyClick(h.field, Qt::Key_Return);
        QCOMPARE(h.field->text(), QString("2002-3-21"));
    }
};

QTEST_MAIN(DateFieldTest)
#include "test_date_field.moc"
