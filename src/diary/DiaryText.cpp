// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiaryText.h"

#include "engine/dates.h"

#include <algorithm>

namespace diary {

// Puts the engine's dates, lengths and statistics into the Chinese phrases shown to the user. The
// longer texts are built from dateText() and daysText(), so a date or a count of days reads alike
// in them. The functions keep no state and decide nothing about cycles: flags such as missed and
// regular come ready from the engine and only choose the wording.
QString dateText(engine::Date day)
{
    return QString::fromStdString(engine::dateText(day));
}

QString daysText(int days)
{
    return QStringLiteral("%1 天").arg(days);
}

QString periodText(const std::optional<int>& days)
{
    return days ? daysText(*days) : QStringLiteral("—");
}

QString cycleLengthText(const engine::DiaryCycle& cycle)
{
    if (!cycle.length) return QStringLiteral("—");
    const QString days = daysText(*cycle.length);
    return cycle.missed ? days + QStringLiteral("（漏记？未计入）") : days;
}

QString learnedText(const engine::CycleStatistics& s)
{
    // Each arg() call fills the lowest-numbered marker still left, so the calls must follow the
    // order %1, %2.
    return s.counted == 1 ? QStringLiteral("学习周期 %1 天（只有 1 个周期）").arg(s.learnedLength)
                          : QStringLiteral("学习周期 %1 天（最近 %2 个周期的中位数）")
                                .arg(s.learnedLength)
                                .arg(s.counted);
}

QString spreadText(const engine::CycleStatistics& s)
{
    return QStringLiteral("最短 %1 天，最长 %2 天，%3（相差 %4 天）")
        .arg(s.shortest)
        .arg(s.longest)
        .arg(s.regular ? QStringLiteral("规律") : QStringLiteral("不规律"))
        .arg(s.longest - s.shortest);
}

QString noStatisticsText()
{
    // The 60 is part of the literal, while missedText() fills in engine::kMissedCycleDays; a new
    // limit has to be carried over here by hand.
    return QStringLiteral("还没有完整的周期：记下两次相隔不超过 60 天的月经开始日后才能推算。");
}

QString predictionText(const engine::CyclePrediction& p)
{
    // Both dates go into one arg() call, which replaces the two markers together; a prediction
    // without a fertile span still gives its start date.
    const QString fertile = p.fertile
                                ? QStringLiteral("受孕期 %1 至 %2")
                                      .arg(dateText(p.fertile->first), dateText(p.fertile->last))
                                : QStringLiteral("无受孕期");
    return dateText(p.start) + QStringLiteral("，") + fertile;
}

QString newerStartMissingText()
{
    return QStringLiteral("最近一次记录已超过两个学习周期，可能漏记了较新的一次月经。");
}

QString missedText(const engine::CycleHistory& history)
{
    // Counts the flags the engine set instead of comparing lengths again, so the number agrees
    // with the cycles cycleLengthText() marks.
    const auto missed = std::count_if(history.cycles.begin(), history.cycles.end(),
                                      [](const engine::DiaryCycle& c) { return c.missed; });
    if (missed == 0) return QString();
    return QStringLiteral("%1 个周期超过 %2 天，多半漏记了一次，未计入统计")
        .arg(missed)
        .arg(engine::kMissedCycleDays);
}

} // namespace diary
