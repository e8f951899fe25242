// SPDX-License-Identifier: GPL-3.0-or-later
// The date field every window uses: a typed text is read as the program's
// date text when the field commits, a text that makes no date is refused,
// and the whole date range is shown without change.
#include "engine/engine.h"
#include "toolkit/DateConvert.h"
#include "toolkit/DateField.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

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
