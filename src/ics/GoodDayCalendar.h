// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/cycle_history.h"
#include "engine/dates.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace calendar {

struct GoodDay {
    engine::Date day;
    int score;
    // The query date listed below the floor: titled "查询日 42分", not a good day.
    bool belowFloor = false;
};

// What a good-day calendar holds: one all-day event per good day, titled
// with its score, and one all-day event "受孕期" per fertile day that no
// predicted fertile window already covers.
struct Contents {
    std::vector<GoodDay> goodDays;
    // Every good day's description: the couple's birthday gap and full score.
    QString description;
    std::vector<engine::Date> fertileDays;
    // Cycles predicted from the cycle diary: each one's period and fertile
    // days as one all-day event each, titled as predictions. Their UIDs
    // name the prediction's place (the next one, the one after, ...), not
    // its dates, so that a later export replaces them instead of adding a
    // second set beside them.
    std::vector<engine::CyclePrediction> predictions;
    // The learned cycle length they were projected by, for their description.
    int learnedLength = 0;
    // Part of every event's UID, so that two couples' calendars imported
    // side by side do not replace each other's events.
    QString uidTag;
    // When the file was made (DTSTAMP); taken as UTC.
    QDateTime stamp;
};

// A good day's event title: "好日子 92分".
QString goodDaySummary(int score);
// The title of the query date listed below the floor: "查询日 42分".
QString queryDaySummary(int score);
// The fertile days' event title: "受孕期".
QString fertileSummary();
// The predictions' titles: "预测月经期", "预测受孕期".
QString predictedPeriodSummary();
QString predictedFertileSummary();
// Their description: "按周期记录推算，学习周期 29 天；仅供参考，不能用于避孕。"
QString predictionDescription(int learnedLength);

// The description of the good days: "出生日相隔: 1000天  满分: 71分", from the
// comparison boxes' texts as they stand (dashes in single mode included).
QString goodDayDescription(const QString& gapText, const QString& fullScoreText);

// The fertile days among `count` days from `from` on, for a cycle of
// `length` days (bounded like the cycle window's field) starting on
// `lastPeriodStart`.
std::vector<engine::Date> fertileDays(engine::Date lastPeriodStart, int length, engine::Date from,
                                      int count);

// The last day a calendar file can hold: libical writes no date after the
// year 3000, and an event ends on the day after its own.
inline constexpr engine::Date kLastDay{std::chrono::year{3000} / std::chrono::December / 30};

// The calendar file's bytes: a VCALENDAR (VERSION 2.0) built and written by
// libical, so escaping and line folding follow RFC 5545; UTF-8, CR LF. Each
// event runs from its first day (DTSTART;VALUE=DATE) to the day after its
// last (DTEND). A day after kLastDay throws engine::Error, saying so.
QByteArray calendarBytes(const Contents& contents);

} // namespace calendar
