// SPDX-License-Identifier: GPL-3.0-or-later
#include "GoodDayCalendar.h"

#include "engine/cycle.h"
#include "engine/error.h"

#include <libical/ical.h>

#include <chrono>
#include <memory>

namespace calendar {

namespace {

// Turns good days, fertile days and predicted cycles into the bytes of one iCalendar file by way
// of libical. calendarBytes first checks that the days can be written, then builds one all-day
// event per entry through allDayEvent, and finally serializes the whole tree. The title and
// description helpers supply the visible text, while the UIDs are put together in calendarBytes.
// Child objects pass as raw pointers into the tree, so freeing the root through this deleter
// releases the properties and events added to it, also when an exception unwinds.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Starts from libical's null date, which is already marked as a date without a time, so the
// property is written as VALUE=DATE and no time zone can shift the day.
icaltimetype dateValue(engine::Date day)
{
    const std::chrono::year_month_day ymd(day);
    icaltimetype t = icaltime_null_date();
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    return t;
}

// Zero padding keeps the width fixed for years up to 9999: 5 March 2024 gives "20240305". The
// result goes into UIDs, so changing its form would make calendar programs take re-exported events
// for new ones.
QString compactDate(engine::Date day)
{
    const std::chrono::year_month_day ymd(day);
    return QStringLiteral("%1%2%3")
        .arg(static_cast<int>(ymd.year()), 4, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(ymd.month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(ymd.day()), 2, 10, QLatin1Char('0'));
}

// libical writes no date after the year 3000, and an event on kLastDay ends
// on the year's last day.
void checkWritable(engine::Date day)
{
    if (day > kLastDay) {
        throw engine::Error(QStringLiteral("%1以后的日子无法存入日历文件，请存为文本文件。")
                                .arg(QString::fromStdString(engine::dateText(kLastDay)))
                                .toStdString());
    }
}

// One all-day event from `first` to `last`: DTSTART the first day, DTEND
// the day after the last, shown as free time.
icalcomponent* allDayEvent(engine::DayRange days, const QString& summary,
                           const QString& description, const QString& uid, icaltimetype stamp)
{
    // The event belongs to the caller until it is added to a component. Each property added below
    // passes to the event.
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(event, icalproperty_new_uid(uid.toUtf8().constData()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, icalproperty_new_dtstart(dateValue(days.first)));
    // DTEND is exclusive in iCalendar, so a single day still needs the next date: 29 February 2024
    // is written as DTSTART 20240229 and DTEND 20240301.
    icalcomponent_add_property(event,
                               icalproperty_new_dtend(dateValue(days.last + std::chrono::days(1))));
    icalcomponent_add_property(event, icalproperty_new_summary(summary.toUtf8().constData()));
    // Events given no description, such as the plain fertile days, carry no DESCRIPTION property
    // at all.
    if (!description.isEmpty()) {
        icalcomponent_add_property(event,
                                   icalproperty_new_description(description.toUtf8().constData()));
    }
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return event;
}

// Whether `day` lies in one of the predicted fertile windows. The cycle
// window's fields usually hold the diary's latest start and learned length,
// so their fertile days and the predictions' are the same days.
bool predictedFertile(const Contents& contents, engine::Date day)
{
    for (const engine::CyclePrediction& p : contents.predictions) {
        // Both ends count as inside: a window from the 10th to the 15th covers the 10th and the
        // 15th. Predictions without a fertile window are passed over.
        if (p.fertile && p.fertile->first <= day && day <= p.fertile->last) {
            return true;
        }
    }
    return false;
}

} // namespace

QString goodDaySummary(int score)
{
    return QStringLiteral("好日子 %1分").arg(score);
}

QString queryDaySummary(int score)
{
    return QStringLiteral("查询日 %1分").arg(score);
}

QString fertileSummary()
{
    return QStringLiteral("受孕期");
}

QString predictedPeriodSummary()
{
    return QStringLiteral("预测月经期");
}

QString predictedFertileSummary()
{
    return QStringLiteral("预测受孕期");
}

QString predictionDescription(int learnedLength)
{
    return QStringLiteral("按周期记录推算，学习周期 %1 天；仅供参考，不能用于避孕。")
        .arg(learnedLength);
}

QString goodDayDescription(const QString& gapText, const QString& fullScoreText)
{
    // Both texts go in with one arg call, so a percent sign followed by a digit in the first is
    // not taken for a placeholder.
    return QStringLiteral("出生日相隔: %1天  满分: %2分").arg(gapText, fullScoreText);
}

std::vector<engine::Date> fertileDays(engine::Date lastPeriodStart, int length, engine::Date from,
                                      int count)
{
    std::vector<engine::Date> result;
    // The length is bounded before the cycle is laid out, so an out-of-range value is not passed
    // on to cycleDays. The days come back in the order cycleDays gives them.
    for (const engine::CycleDay& d :
         engine::cycleDays(lastPeriodStart, engine::boundCycleLength(length), from, count)) {
        if (d.phase == engine::CyclePhase::Fertile) {
            result.push_back(d.day);
        }
    }
    return result;
}

QByteArray calendarBytes(const Contents& contents)
{
    const QDateTime utc = contents.stamp.toUTC();
    // The zero says this is a date with a time; the UTC zone makes DTSTAMP end in Z. All events
    // share this one stamp.
    const icaltimetype stamp = icaltime_from_timet_with_zone(
        static_cast<time_t>(utc.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
    // The hyphen belongs to the tag, so an empty tag leaves no stray separator in the UIDs.
    const QString tag = contents.uidTag.isEmpty() ? QString() : QLatin1Char('-') + contents.uidTag;

    // All days are checked before anything is built, so one day out of range fails the whole
    // export instead of giving a partial calendar.
    for (const GoodDay& g : contents.goodDays) {
        checkWritable(g.day);
    }
    for (const engine::Date day : contents.fertileDays) {
        checkWritable(day);
    }
    for (const engine::CyclePrediction& p : contents.predictions) {
        // The last day is the one to check, since DTEND is derived from it.
        checkWritable(p.period.last);
        if (p.fertile) checkWritable(p.fertile->last);
    }

    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(),
                               icalproperty_new_prodid("-//jiepaixing//节拍星//ZH"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    for (const GoodDay& g : contents.goodDays) {
        // With score 92 and tag "ab", 5 March 2024 gives "20240305-92-ab@jiepaixing".
        const QString uid =
            QStringLiteral("%1-%2%3@jiepaixing").arg(compactDate(g.day)).arg(g.score).arg(tag);
        icalcomponent_add_component(
            calendar.get(),
            allDayEvent({g.day, g.day},
                        g.belowFloor ? queryDaySummary(g.score) : goodDaySummary(g.score),
                        contents.description, uid, stamp));
    }
    for (const engine::Date day : contents.fertileDays) {
        if (predictedFertile(contents, day)) {
            continue; // already there as "预测受孕期"; one event per day
        }
        // The word "fertile" keeps this UID apart from that of a good day on the same date.
        const QString uid = QStringLiteral("%1-fertile%2@jiepaixing").arg(compactDate(day), tag);
        icalcomponent_add_component(
            calendar.get(), allDayEvent({day, day}, fertileSummary(), QString(), uid, stamp));
    }
    const QString note = predictionDescription(contents.learnedLength);
    for (std::size_t i = 0; i < contents.predictions.size(); ++i) {
        const engine::CyclePrediction& p = contents.predictions[i];
        // Places count from 1, and a cycle's period and fertile window share the number: the first
        // gives predicted-period-1 and predicted-fertile-1.
        const QString place = QString::number(i + 1);
        icalcomponent_add_component(
            calendar.get(),
            allDayEvent(p.period, predictedPeriodSummary(), note,
                        QStringLiteral("predicted-period-%1%2@jiepaixing").arg(place, tag), stamp));
        if (p.fertile) {
            icalcomponent_add_component(
                calendar.get(),
                allDayEvent(*p.fertile, predictedFertileSummary(), note,
                            QStringLiteral("predicted-fertile-%1%2@jiepaixing").arg(place, tag),
                            stamp));
        }
    }
    // The _r form hands over a buffer the caller must release with libical's own function.
    // QByteArray copies the text first, so the bytes outlive both the buffer and the calendar.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

} // namespace calendar
