// SPDX-License-Identifier: GPL-3.0-or-later
// The readout of a day: under the mouse on the chart, and as a screen reader
// reads the chart's centred day.
#include "ChartImage.h"
#include "MainWindow.h"
#include "windows/cycle/CycleWindow.h"

#include "lunar/lunar.h"

#include <QToolTip>

QString MainWindow::chartHoverText(int x) const
{
    const engine::ChartGeometry g{chartWidth, chartHeight};
    return dayHoverText(chartDate + std::chrono::days(g.dayAt(x)));
}

QString MainWindow::dayHoverText(engine::Date day, bool withCycle) const
{
    const engine::DayReading reading = readingOf(day);
    QStringList lines;
    lines << QString::fromStdString(lunar::fullDateText(day));
    lines << QStringLiteral("评分: %1分  综合节律: %2")
                 .arg(reading.score)
                 .arg(QString::fromStdString(engine::percentText(reading.combined)));
    lines << rhythmLines(day, reading, withCycle);
    return lines.join(QLatin1Char('\n'));
}

QStringList MainWindow::spokenDayLines(engine::Date day) const
{
    const engine::DayReading reading = readingOf(day);
    const std::chrono::year_month_day date(day);
    QStringList lines;
    // The first words, short: the date, its year only when it is not this
    // year's, the weekday and the score.
    const bool thisYear = date.year() == std::chrono::year_month_day(env_.today()).year();
    lines << QStringLiteral("%1%2月%3日 %4 %5分")
                 .arg(thisYear ? QString()
                               : QStringLiteral("%1年").arg(static_cast<int>(date.year())))
                 .arg(static_cast<unsigned>(date.month()))
                 .arg(static_cast<unsigned>(date.day()))
                 .arg(QString::fromStdString(lunar::weekdayText(day)))
                 .arg(reading.score);
    if (const auto lunarDate = lunar::lunarDate(day);
        lunarDate && !lunar::lunarText(*lunarDate).empty()) {
        lines << QStringLiteral("农历%1").arg(QString::fromStdString(lunar::lunarText(*lunarDate)));
    }
    lines << QStringLiteral("综合节律: %1")
                 .arg(QString::fromStdString(engine::percentText(reading.combined)));
    lines << rhythmLines(day, reading, true, true);
    return lines;
}

engine::DayReading MainWindow::readingOf(engine::Date day) const
{
    const int gap = engine::birthdayGap(effectiveBirthdayA, effectiveBirthdayB);
    return engine::dayReading(engine::dayCount(effectiveBirthdayB, day), gap);
}

QStringList MainWindow::rhythmLines(engine::Date day, const engine::DayReading& reading,
                                    bool withCycle, bool withDays) const
{
    QStringList lines;
    const int dayCountB = engine::dayCount(effectiveBirthdayB, day);
    const int dayCountA = dayCountB + engine::birthdayGap(effectiveBirthdayA, effectiveBirthdayB);
    auto party = [&](const QCheckBox* toggle, const engine::PartyPhases& phases, int days) {
        if (!toggle->isChecked()) {
            return;
        }
        lines << QStringLiteral("%1: 智力 %2  体力 %3  情绪 %4")
                     .arg(toggle->text(), rhythmPercentText(phases.intellectual, 0),
                          rhythmPercentText(phases.physical, 1),
                          rhythmPercentText(phases.emotional, 2));
        if (withDays) {
            // What the readout panel shows beside the percentages.
            lines << QStringLiteral("%1: 出生天数 %2，智力第 %3 天，体力第 %4 天，情绪第 %5 天")
                         .arg(toggle->text())
                         .arg(days)
                         .arg(phases.intellectual)
                         .arg(phases.physical)
                         .arg(phases.emotional);
        }
    };
    party(displayACheck, reading.phasesA, dayCountA);
    party(displayBCheck, reading.phasesB, dayCountB);
    if (withCycle && cycleOverlay) {
        // The same fields the band is drawn from; a length that does not
        // read shows no phase here (the redraw reports it).
        const CycleOverlay cycle = cycleWindow->overlay();
        try {
            const int length = engine::readInt(cycle.lengthText);
            const engine::CyclePhase phase =
                engine::cyclePhase(engine::cycleIndex(day, cycle.lastPeriodStart, length), length);
            lines << QStringLiteral("月经周期: %1")
                         .arg(QString::fromUtf8(engine::cyclePhaseText(phase)));
        } catch (const engine::Error&) {
        }
    }
    return lines;
}

void MainWindow::chartImageHovered(int x, int y)
{
    const int day = engine::ChartGeometry{chartWidth, chartHeight}.dayAt(x);
    if (hoverShown_ && day == hoverDay_ && QToolTip::isVisible()) {
        return; // same column: the readout stays where it is
    }
    hoverDay_ = day;
    hoverShown_ = true;
    QToolTip::hideText(); // a new column: the readout moves to the cursor
    QToolTip::showText(
        chartImage->mapToGlobal(chartImage->widgetPoint(QPoint(x, y)) + QPoint(12, 16)),
        chartHoverText(x), chartImage);
}
