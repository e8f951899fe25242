// SPDX-License-Identifier: GPL-3.0-or-later
#include "cycle.h"

#include "error.h"

#include <algorithm>
#include <string>

namespace engine {

int boundCycleLength(int length)
{
    return std::clamp(length, kCycleLengthMin, kCycleLengthMax);
}

const char* cyclePhaseText(CyclePhase phase)
{
    switch (phase) {
    case CyclePhase::Menstruation:
        return "月经期";
    case CyclePhase::Safe:
        return "安全期";
    case CyclePhase::Fertile:
        return "受孕期";
    }
    return "";
}

// Each later test overrides the one before, so menstruation wins over the fertile window. At
// length 28, indexes 0-4 are menstruation, 5-8 safe, 9-17 fertile and 18-27 safe. At length 21 the
// fertile test would begin at 2, but it is reached only from 5, leaving 5-10. At 15 or less no
// index is fertile.
CyclePhase cyclePhase(int index, int length)
{
    CyclePhase result = CyclePhase::Menstruation;
    if (index >= kMenstruationDays) {
        result = CyclePhase::Safe;
        if (index >= length - 19) {
            result = CyclePhase::Fertile;
            if (index >= length - 10) {
                result = CyclePhase::Safe;
            }
        }
    }
    return result;
}

int cycleIndex(Date day, Date start, int length)
{
    const int d = daysBetween(start, day);
    // The remainder keeps the sign of d, so days before the start need one length added: at length
    // 28, the day before gives -1 and then 27. The length must not be zero.
    const int r = d % length;
    return r < 0 ? r + length : r;
}

Date deliveryDate(Date start, int length)
{
    return start + std::chrono::days(280) + std::chrono::days(length) - std::chrono::days(28);
}

Date lastPeriodStart(Date delivery, int length)
{
    // 252 is the 280 - 28 of deliveryDate, which makes the two exact inverses; both must change
    // together.
    return delivery - std::chrono::days(length + 252);
}

namespace {

Date inRange(Date day, const char* what)
{
    if (day < kFirstDate || day > kLastDate) {
        throw Error(std::string(what) + "超出了日期范围（" + dateText(kFirstDate) + " 至 " +
                    dateText(kLastDate) + "），无法计算。");
    }
    return day;
}

} // namespace

Date deliveryDateInRange(Date start, int length)
{
    return inRange(deliveryDate(start, length), "预产期");
}

Date lastPeriodStartInRange(Date delivery, int length)
{
    return inRange(lastPeriodStart(delivery, length), "末次月经开始时间");
}

std::vector<CycleDay> cycleDays(Date start, int length, Date from, int count)
{
    std::vector<CycleDay> result;
    // The + 1 counts from itself, so a range beginning on kLastDate yields one day and one
    // beginning later yields none.
    count = std::min(count, daysBetween(from, kLastDate) + 1);
    if (count <= 0) {
        return result;
    }
    result.reserve(static_cast<std::size_t>(count));
    for (int offset = 0; offset < count; ++offset) {
        const Date day = from + std::chrono::days(offset);
        result.push_back({day, cyclePhase(cycleIndex(day, start, length), length)});
    }
    return result;
}

} // namespace engine
