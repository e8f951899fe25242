// SPDX-License-Identifier: GPL-3.0-or-later
// The date-text reader. The first two bytes choose the current year
// (1..9999), the rest is the text.
#include "FuzzCheck.h"
#include "engine/dates.h"
#include "engine/error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using namespace std::chrono;

namespace {

struct Field {
    long long value = 0;
    int digits = 0;
};

// A plain reading of " *digits *- *digits *- *digits", fields of at most six
// digits, by a different route than the reader's.
std::optional<year_month_day> reference(std::string_view text, int currentYear)
{
    Field fields[3];
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            while (pos < text.size() && text[pos] == ' ')
                ++pos;
            if (pos == text.size() || text[pos] != '-') return std::nullopt;
            ++pos;
        }
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            ++pos;
        fields[i].digits = static_cast<int>(pos - start);
        if (fields[i].digits == 0 || fields[i].digits > 6) return std::nullopt;
        fields[i].value = std::stoll(std::string(text.substr(start, pos - start)));
    }
    if (pos != text.size()) return std::nullopt;
    long long y = fields[0].value;
    if (fields[0].digits <= 2) {
        // The one year of the window [currentYear - 50, currentYear + 49]
        // that ends in these two digits.
        const long long first = currentYear - 50;
        y = first + (((y - first) % 100) + 100) % 100;
    }
    if (y < 1 || y > 9999 || fields[1].value < 1 || fields[1].value > 12 || fields[2].value < 1 ||
        fields[2].value > 31)
        return std::nullopt;
    const year_month_day ymd{year(static_cast<int>(y)),
                             month(static_cast<unsigned>(fields[1].value)),
                             day(static_cast<unsigned>(fields[2].value))};
    if (!ymd.ok()) return std::nullopt;
    return ymd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const int currentYear = 1 + ((data[0] << 8) | data[1]) % 9999;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const auto expected = reference(text, currentYear);

    std::optional<engine::Date> read;
    try {
        read = engine::readDate(text, currentYear);
    } catch (const engine::Error& e) {
        FUZZ_CHECK(
            sameMessage(e.what(), "'" + std::string(text) + "' is not a valid date and time"));
    }
    FUZZ_CHECK(read.has_value() == expected.has_value());
    if (!read) return 0;
    FUZZ_CHECK(year_month_day(*read) == *expected);
    FUZZ_CHECK(*read >= engine::makeDate(1, 1, 1) && *read <= engine::kLastDate);

    // Written back, the date reads as the same date whatever the current year.
    const std::string written = engine::dateText(*read);
    FUZZ_CHECK(engine::readDate(written, currentYear) == *read);
    FUZZ_CHECK(engine::readDate(written, 1 + (currentYear * 7919) % 9999) == *read);
    return 0;
}
