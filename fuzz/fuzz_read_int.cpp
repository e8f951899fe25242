// SPDX-License-Identifier: GPL-3.0-or-later
// The integer reader against a plain reference reading.
#include "FuzzCheck.h"
#include "engine/error.h"
#include "engine/numbers.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Blanks, one optional sign, then one or more digits and nothing else; the
// value must fit in 32 bits. Compared as digit strings, not by arithmetic.
std::optional<long long> reference(std::string_view text)
{
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos) return std::nullopt;
    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        ++pos;
    }
    std::string_view digits = text.substr(pos);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    const std::string_view limit = negative ? "2147483648" : "2147483647";
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit))
        return std::nullopt;
    const long long magnitude = std::stoll(std::string(digits));
    return negative ? -magnitude : magnitude;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto expected = reference(text);
    try {
        const int value = engine::readInt(text);
        FUZZ_CHECK(expected.has_value());
        FUZZ_CHECK(value == *expected);
        // The integer text reads back as the same value.
        FUZZ_CHECK(engine::readInt(engine::intText(value)) == value);
    } catch (const engine::Error& e) {
        FUZZ_CHECK(!expected.has_value());
        FUZZ_CHECK(
            sameMessage(e.what(), "'" + std::string(text) + "' is not a valid integer value"));
    }
    return 0;
}
