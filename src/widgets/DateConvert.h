// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/dates.h"

#include <QDate>

// Conversions between the engine's days and Qt's dates (Julian day 2440588
// is 1970-01-01, the epoch of std::chrono's system days).
inline engine::Date toDate(const QDate& date)
{
    return engine::Date(std::chrono::days(date.toJulianDay() - 2440588));
}

inline QDate toQDate(engine::Date date)
{
    return QDate::fromJulianDay(date.time_since_epoch().count() + 2440588);
}
