// SPDX-License-Identifier: GPL-3.0-or-later
// Dates as a Chinese reader reads them: the good-day entries' tooltips and
// the readout under the mouse on the chart.
#include "WindowFixture.h"
#include "windows/cycle/CycleWindow.h"

#include <QtTest>

using engine::Date;

class HoverTest : public QObject {
    Q_OBJECT

private slots:
    void entriesCarryTheirDateAsTooltip()
    {
        WindowFixture w;
        w.pickDate(w->queryDateField, ymd(2027, 8, 8));
        QAbstractItemModel* model = w->goodDayList->model();
        const QModelIndex first = model->index(0, 0);
        QVERIFY(model->data(first).toString().endsWith("  2027-8-8")); // the text is unchanged
        QCOMPARE(model->data(first, Qt::ToolTipRole).toString(),
                 QString("2027年8月8日 星期日 · 农历丁未年七月初七"));
        for (int row = 0; row < model->rowCount(); ++row) {
            QVERIFY(!model->data(model->index(row, 0), Qt::ToolTipRole).toString().isEmpty());
        }
    }

    void hoverAtTheCentreMatchesTheReadouts()
    {
        WindowFixture w;
        w->partyBCheck->click();
        w.pickDate(w->birthdayAField, ymd(1980, 3, 8));
        w.pickDate(w->birthdayBField, ymd(1982, 5, 1));
        w.pickDate(w->queryDateField, ymd(2027, 8, 8));
        const QStringList centre = w->chartHoverText(217).split('\n');
        QCOMPARE(centre.value(0), QString("2027年8月8日 星期日 · 农历丁未年七月初七"));
        QCOMPARE(centre.value(1), QString("评分: %1分  综合节律: %2")
                                      .arg(w->scoreBox->text(), w->combinedPercentLabel->text()));
        QCOMPARE(centre.value(2),
                 QString("甲方: 智力 %1  体力 %2  情绪 %3")
                     .arg(w->intellectualPercentA->text(), w->physicalPercentA->text(),
                          w->emotionalPercentA->text()));
        QCOMPARE(centre.value(3),
                 QString("乙方: 智力 %1  体力 %2  情绪 %3")
                     .arg(w->intellectualPercentB->text(), w->physicalPercentB->text(),
                          w->emotionalPercentB->text()));
        // Every column of the chart date's day says the same.
        QCOMPARE(w->chartHoverText(210), w->chartHoverText(223));

        // One day column to the right is the next day: step there and compare.
        const QString next = w->chartHoverText(217 + 14);
        w->forwardButtonPressed();
        w->forwardButtonReleased();
        QCOMPARE(next, w->chartHoverText(217));
        QVERIFY(next.startsWith("2027年8月9日 星期一"));
    }

    void cyclePhaseWhileTheOverlayIsOn()
    {
        WindowFixture w;
        w.pickDate(w->queryDateField, ymd(2027, 3, 10));
        w->cycleWindow->lengthBox->setText("28");
        w->cycleWindow->lastPeriodField->setDate(QDate(2027, 3, 1));
        QVERIFY(!w->chartHoverText(217).contains("月经周期")); // overlay off
        w->cycleOverlay = true;
        // 2027-3-10 is day 9 of a 28-day cycle: fertile; 2027-3-1 starts it.
        QVERIFY(w->chartHoverText(217).endsWith("\n月经周期: 受孕期"));
        QVERIFY(w->chartHoverText(217 - 9 * 14).endsWith("\n月经周期: 月经期"));
        QVERIFY(w->chartHoverText(217 - 14).endsWith("\n月经周期: 安全期"));
        w->cycleWindow->lengthBox->setText(""); // a length that does not read: no phase, no box
        QVERIFY(!w->chartHoverText(217).contains("月经周期"));
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    void hiddenPartyIsLeftOut()
    {
        WindowFixture w; // single mode: party B is off
        const QStringList lines = w->chartHoverText(217).split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[2].startsWith("甲方: "));
    }

    void movingDrawsNothing()
    {
        WindowFixture w;
        w->chartImage->bitmap().fill(Qt::white);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        // The paints queued by showing and by the first expose have run.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(w->chartImage->bitmap().pixelColor(0, 0), QColor(0, 0, 128));
        w->chartImage->bitmap().setPixelColor(0, 0, Qt::white); // a redraw would paint it navy
        for (int x = 0; x < 433; x += 5) {
            QTest::mouseMove(w->chartImage, QPoint(x, 100));
        }
        QCOMPARE(w->chartImage->bitmap().pixelColor(0, 0), QColor(Qt::white));
        QVERIFY(w.dialogs.errors.isEmpty());
    }
};

QTEST_MAIN(HoverTest)
#include "test_hover.moc"
