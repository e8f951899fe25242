// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers.h"

#include "error.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

// Converts between numbers and their text. readInt consumes its input digit by digit and throws on
// whatever does not fit, while the other functions build text. Doubles are rounded once to 15
// significant digits by snprintf; generalText then lays those digits out by exponent, and
// percentText cuts that finished text instead of formatting again.
int readInt(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Catches empty text, blanks alone and a lone sign, which would otherwise read as 0.
    if (pos == text.size()) {
        throw Error::invalidInteger(text);
    }
    long long value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') {
            throw Error::invalidInteger(text);
        }
        value = value * 10 + (c - '0');
        // Tested after each digit, so value cannot overflow however long the text is. 2147483648
        // passes for now, because "-2147483648" is a valid int.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) {
            throw Error::invalidInteger(text);
        }
    }
    if (negative) {
        value = -value;
    }
    // Without a minus sign, 2147483648 is still one too large.
    if (value > std::numeric_limits<int>::max()) {
        throw Error::invalidInteger(text);
    }
    return static_cast<int>(value);
}

std::string intText(int value)
{
    return std::to_string(value);
}

namespace {

// Drops trailing zeros of a digit string, keeping at least one digit.
std::string trimZeros(std::string digits)
{
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    return digits;
}

} // namespace

std::string generalText(double value)
{
    if (value == 0.0 || std::isnan(value) || std::isinf(value)) {
        if (std::isnan(value)) {
            return "NAN";
        }
        if (std::isinf(value)) {
            return value > 0 ? "INF" : "-INF";
        }
        // Negative zero also compares equal to 0.0, so it loses its sign here.
        return "0";
    }
    // Fifteen significant digits, rounded once: d.dddddddddddddde±x.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string mantissa;
    // Taking fabs keeps the positions fixed: the first digit at 0, the point at 1, fourteen digits
    // from 2, 'e' at 16 and the signed exponent from 17.
    mantissa += buffer[0];
    mantissa.append(buffer + 2, 14);
    const int exponent = std::atoi(buffer + 17);
    const std::string digits = trimZeros(mantissa);

    std::string text = value < 0 ? "-" : "";
    // The exponent is the one after rounding: 999999999999999.9 becomes 1.00000000000000e+15 and
    // so gives "1E15".
    if (exponent < -4 || exponent >= 15) {
        text += digits[0];
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        text += 'E';
        text += std::to_string(exponent);
        return text;
    }
    if (exponent < 0) {
        text += "0.";
        // For 0.00012 the exponent is -4 and the digits "12", so three zeros follow the point.
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
        return text;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent + 1);
    // 1500 has digits "15" and four integer places, so two zeros are added; 12.5 has "125" and two
    // places, so it is split.
    if (digits.size() <= integerDigits) {
        text += digits;
        text.append(integerDigits - digits.size(), '0');
    } else {
        text.append(digits, 0, integerDigits);
        text += '.';
        text.append(digits, integerDigits);
    }
    return text;
}

std::string percentText(double value)
{
    std::string text = generalText(value);
    // The minus sign gets a place of its own: 12.345 gives "12.3%" and -12.345 gives "-12.3%".
    const std::size_t keep = (!text.empty() && text[0] == '-') ? 5 : 4;
    if (text.size() > keep) {
        text.resize(keep);
    }
    text += '%';
    return text;
}

} // namespace engine
