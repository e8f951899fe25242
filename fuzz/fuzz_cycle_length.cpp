// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle-length field: the text is read as an integer, a number outside
// 21..60 is replaced by the nearest bound, and the length then drives the
// phase arithmetic. Input: last period start (3 bytes), first day (3 bytes),
// day count (1 byte), then the field's text.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "engine/cycle.h"
#include "engine/error.h"
#include "engine/numbers.h"

#include <QString>

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const engine::Date start = input.date();
    const engine::Date from = input.date();
    const int count = static_cast<int>(input.take(1));
    const std::string_view raw = input.rest();
    // The field holds a QString; the window reads its UTF-8 text.
    std::string field =
        QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())).toStdString();

    int typed = 0;
    try {
        typed = engine::readInt(field);
    } catch (const engine::Error& e) {
        FUZZ_CHECK(sameMessage(e.what(), "'" + field + "' is not a valid integer value"));
        return 0;
    }

    // What the window does on an edit: a number below the range becomes
    // the minimum, one above it the maximum.
    if (engine::readInt(field) < engine::kCycleLengthMin)
        field = engine::intText(engine::kCycleLengthMin);
    if (engine::readInt(field) > engine::kCycleLengthMax)
        field = engine::intText(engine::kCycleLengthMax);
    const int length = engine::readInt(field);
    FUZZ_CHECK(length >= 21 && length <= 60);
    FUZZ_CHECK(length == engine::boundCycleLength(typed));
    FUZZ_CHECK(engine::boundCycleLength(length) == length);
    FUZZ_CHECK(length == std::clamp(typed, 21, 60));
    if (typed >= 21 && typed <= 60) FUZZ_CHECK(length == typed);

    for (const engine::Date day : {start, from, engine::kLastDate, engine::makeDate(1, 1, 1)}) {
        const int index = engine::cycleIndex(day, start, length);
        FUZZ_CHECK(index >= 0 && index < length);
        const auto phase = engine::cyclePhase(index, length);
        FUZZ_CHECK(phase == engine::CyclePhase::Menstruation || phase == engine::CyclePhase::Safe ||
                   phase == engine::CyclePhase::Fertile);
    }
    FUZZ_CHECK(engine::cycleIndex(start, start, length) == 0);
    FUZZ_CHECK(engine::cyclePhase(0, length) == engine::CyclePhase::Menstruation);

    if (start + std::chrono::days(252 + length) <= engine::kLastDate) {
        const engine::Date delivery = engine::deliveryDate(start, length);
        FUZZ_CHECK(engine::lastPeriodStart(delivery, length) == start);
    }

    const auto days = engine::cycleDays(start, length, from, count);
    FUZZ_CHECK(days.size() <= static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < days.size(); ++i) {
        FUZZ_CHECK(days[i].day == from + std::chrono::days(static_cast<int>(i)));
        FUZZ_CHECK(days[i].day <= engine::kLastDate);
        FUZZ_CHECK(days[i].phase ==
                   engine::cyclePhase(engine::cycleIndex(days[i].day, start, length), length));
    }
    if (from + std::chrono::days(count - 1) <= engine::kLastDate)
        FUZZ_CHECK(days.size() == static_cast<std::size_t>(count));
    return 0;
}
