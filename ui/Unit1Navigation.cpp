// SPDX-License-Identifier: GPL-3.0-or-later
// Moving through time: the query date, "<<" and ">>" with their repeat, the
// chart click and the repaint.
#include "Unit1.h"
#include "toolkit/ChartImage.h"

namespace {
// Moves the chart date, DateTimePicker4, and redraws through Button1Click after each move. The
// query date sets it directly, the two buttons and their timers shift it by a day, and a chart
// click takes it from a neighbouring good day. Button1Click ends up in navigationState, which
// disables a button and stops its timer at the end of the allowed range, so the timer handlers
// need no check.
const std::chrono::days kOneDay{1};
} // namespace

void MainWindow::DateTimePicker3Change()
{
    // A birthday pulled back to the query date changes a field the keyboard
    // is not in: a screen reader is told.
    const auto pulled = [this](const QCheckBox* toggle) {
        say(QStringLiteral("%1生日也改为 %2")
                .arg(toggle == CheckBox1 ? QStringLiteral("甲方") : QStringLiteral("乙方"),
                     QString::fromStdString(engine::spokenDateText(queryDate()))));
    };
    // True up to and including the birthday itself. On equal dates the handler still runs, but
    // moved is false and nothing is spoken.
    if (CheckBox1->isChecked() && queryDate() < birthdayA() + kOneDay) {
        const bool moved = queryDate() != birthdayA();
        setPickerDate(DateTimePicker1, queryDate());
        DateTimePicker1Change();
        if (moved) {
            pulled(CheckBox1);
        }
    }
    if (CheckBox2->isChecked() && queryDate() < birthdayB() + kOneDay) {
        const bool moved = queryDate() != birthdayB();
        setPickerDate(DateTimePicker2, queryDate());
        DateTimePicker2Change();
        if (moved) {
            pulled(CheckBox2);
        }
    }
    // Equal dates make rangeScan rebuild the good-day list, unless listFreeze is set.
    DateTimePicker4 = queryDate();
    Button1Click();
    selectGoodDay(0);
}

void MainWindow::Button3MouseDown()
{
    if (DateTimePicker4 >= engine::kLastDate) {
        return; // the last date the program handles
    }
    DateTimePicker4 += kOneDay;
    Button1Click();
    if (DateTimePicker4 < engine::kLastDate) {
        Timer1->start();
    }
}

void MainWindow::Timer1Timer()
{
    // The first tick ends the initial delay; later ones follow at the repeat interval.
    Timer1->setInterval(kRepeatIntervalMs);
    DateTimePicker4 += kOneDay;
    Button1Click();
}

void MainWindow::Button3MouseUp()
{
    stopRepeat(Timer1);
}

void MainWindow::Button2MouseDown()
{
    DateTimePicker4 -= kOneDay;
    Button1Click();
    if (DateTimePicker4 > DateTimePicker5 && DateTimePicker4 > DateTimePicker6) {
        Timer2->start();
    }
}

void MainWindow::Timer2Timer()
{
    Timer2->setInterval(kRepeatIntervalMs);
    DateTimePicker4 -= kOneDay;
    Button1Click();
}

void MainWindow::Button2MouseUp()
{
    stopRepeat(Timer2);
}

void MainWindow::Image1MouseDown(Qt::MouseButton button, int x)
{
    if (button != Qt::LeftButton) {
        return;
    }
    const int index = goodDayIndex();
    const int count = ComboBox1->count();
    const int half = chartWidth / 2;
    int next = index;
    // The left half steps back, the right half forward. With width 435 the middle is 217, and a
    // click exactly there does nothing.
    if (x < half && index > 0) {
        next = index - 1;
    }
    if (x > half && index < count - 1) {
        next = index + 1;
    }
    if (next == index) {
        return;
    }
    selectGoodDay(next);
    DateTimePicker4 = goodDayDate(next);
    Button1Click();
}

void MainWindow::FormPaint()
{
    Image1->resize(Panel6->size());
    // chartPass draws with these sizes, so they are set before the redraw.
    chartWidth = Panel6->width();
    chartHeight = Panel6->height();
    Label43->move(chartWidth / 2 - 5, Label43->y());
    Label29->move(chartWidth / 2 - 22, Label29->y());
    Button1Click();
}
