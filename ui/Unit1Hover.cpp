// The readout under the mouse on the chart.
#include "Unit1.h"
#include "UnitWn.h"
#include "toolkit/ChartImage.h"

#include "lunar/lunar.h"

#include <QToolTip>

QString TForm1::chartHoverText(int x) const
{
    const engine::ChartGeometry g{chartWidth, chartHeight};
    return dayHoverText(DateTimePicker4 + std::chrono::days(g.dayAt(x)));
}

QString TForm1::dayHoverText(engine::Date day, bool withCycle) const
{
    const int gap = engine::birthdayGap(DateTimePicker5, DateTimePicker6);
    const engine::DayReading reading =
        engine::dayReading(engine::dayCount(DateTimePicker6, day), gap);

    QStringList lines;
    lines << QString::fromStdString(lunar::fullDateText(day));
    lines << QStringLiteral("评分: %1分  综合节律: %2")
                 .arg(reading.score)
                 .arg(QString::fromStdString(engine::percentText(reading.combined)));
    auto party = [&](const QCheckBox* toggle, const engine::PartyPhases& phases) {
        if (toggle->isChecked()) {
            lines << QStringLiteral("%1: 智力 %2  体力 %3  情绪 %4")
                         .arg(toggle->text(), rhythmPercentText(phases.intellectual, 0),
                              rhythmPercentText(phases.physical, 1),
                              rhythmPercentText(phases.emotional, 2));
        }
    };
    party(CheckBox1, reading.phasesA);
    party(CheckBox2, reading.phasesB);
    if (withCycle && cycleOverlay) {
        // The same fields the band is drawn from; a length that does not
        // read shows no phase here (the redraw reports it).
        const CycleOverlay cycle = FormWn->overlay();
        try {
            const int length = engine::readInt(cycle.lengthText);
            const engine::CyclePhase phase =
                engine::cyclePhase(engine::cycleIndex(day, cycle.lastPeriodStart, length), length);
            lines << QStringLiteral("月经周期: %1")
                         .arg(QString::fromUtf8(engine::cyclePhaseText(phase)));
        } catch (const engine::Error&) {
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void TForm1::Image1MouseMove(int x, int y)
{
    const int day = engine::ChartGeometry{chartWidth, chartHeight}.dayAt(x);
    if (hoverShown_ && day == hoverDay_ && QToolTip::isVisible()) {
        return; // same column: the readout stays where it is
    }
    hoverDay_ = day;
    hoverShown_ = true;
    QToolTip::hideText(); // a new column: the readout moves to the cursor
    QToolTip::showText(Image1->mapToGlobal(Image1->widgetPoint(QPoint(x, y)) + QPoint(12, 16)),
                       chartHoverText(x), Image1);
}
