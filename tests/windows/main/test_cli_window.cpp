// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's good-day list against the main window's own list, the
// window driven offscreen through the same states.
#include "WindowFixture.h"
#include "cli/Cli.h"

#include <QRadioButton>
#include <QtTest>

namespace {

const engine::Date kToday = ymd(2026, 12, 15);

cli::Result runCli(const QStringList& arguments)
{
    return cli::run(QStringList{"jiepaixing", "good-days"} + arguments, kToday);
}

QStringList cliList(const QStringList& arguments)
{
    const cli::Result r = runCli(arguments);
    if (r.status != 0) {
        return {QStringLiteral("refused: ") + QString::fromUtf8(r.err)};
    }
    return QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class CliWindowTest : public QObject {
    Q_OBJECT

private slots:
    void sameListAsTheWindow()
    {
        WindowFixture w(kToday);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));

        // At start: single mode, born today.
        QCOMPARE(cliList({"--a", "2026-12-15"}), w.entries());

        w.pickDate(w->birthdayAField, ymd(1980, 3, 8));
        QCOMPARE(cliList({"--a", "1980-3-8"}), w.entries());

        // Pair mode with two birthdays.
        w.click(w->partyBCheck);
        w.pickDate(w->birthdayBField, ymd(1982, 5, 1));
        const QStringList pair{"--a", "1980-3-8", "--b", "1982-5-1"};
        QCOMPARE(cliList(pair), w.entries());

        // A span and a floor typed; then the other order and back.
        typeInto(w->spanBox, "100");
        typeInto(w->floorBox, "70");
        const QStringList typed = pair + QStringList{"--span", "100", "--floor", "70"};
        QCOMPARE(cliList(typed), w.entries());
        w->orderGroup->item(0)->click();
        QCOMPARE(cliList(typed + QStringList{"--order", "score"}), w.entries());
        w->orderGroup->item(1)->click();
        QCOMPARE(cliList(typed + QStringList{"--order", "date"}), w.entries());

        // Numbers out of bounds are bounded alike.
        typeInto(w->floorBox, "10");
        typeInto(w->spanBox, "4000");
        QCOMPARE(w->spanBox->text(), QStringLiteral("999"));
        QCOMPARE(cliList(pair + QStringList{"--span", "4000", "--floor", "10"}), w.entries());

        // Another query date, then a birthday later than it moves it; the
        // pair comparison puts the default floor back.
        w.pickDate(w->queryDateField, ymd(2027, 8, 1));
        const QStringList later{"--a",     "1980-3-8", "--span", "999",
                                "--floor", "10",       "--from", "2027-8-1"};
        QCOMPARE(cliList(later + QStringList{"--b", "1982-5-1"}), w.entries());
        w.pickDate(w->birthdayBField, ymd(2027, 9, 1));
        QCOMPARE(w->queryDate(), ymd(2027, 9, 1));
        QCOMPARE(
            cliList({"--a", "1980-3-8", "--b", "2027-9-1", "--span", "999", "--from", "2027-8-1"}),
            w.entries());
        w->orderGroup->item(0)->click();
        QCOMPARE(cliList({"--a", "1980-3-8", "--b", "2027-9-1", "--span", "999", "--from",
                          "2027-8-1", "--order", "score"}),
                 w.entries());
    }

    void sameRefusalAsTheWindow()
    {
        WindowFixture w(kToday);
        typeInto(w->spanBox, "abc");
        typeInto(w->floorBox, "-1");
        QCOMPARE(w.dialogs.messages, QStringList({"非法输入！", "非法输入！"}));
        for (const QStringList& args : {QStringList{"--a", "2026-12-15", "--span", "abc"},
                                        QStringList{"--a", "2026-12-15", "--floor", "-1"}}) {
            const cli::Result r = runCli(args);
            QCOMPARE(r.status, 2);
            QVERIFY(r.out.isEmpty());
            // The window's text, then the English on the same line.
            const QString err = QString::fromUtf8(r.err);
            QVERIFY2(err.startsWith(w.dialogs.messages.first() + " / "), qPrintable(err));
            QCOMPARE(err.count('\n'), 1);
        }
    }
};

QTEST_MAIN(CliWindowTest)
#include "test_cli_window.moc"
