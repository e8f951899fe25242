// SPDX-License-Identifier: GPL-3.0-or-later
#include "dates.h"

#include "error.h"

#include <cstdio>
#include <optional>

namespace engine {

using namespace std::chrono;

Date makeDate(int y, int m, int d)
{
    // Going through sys_days carries a day past the end of a month into the next: 2023, 2, 31
    // becomes 3 March 2023. Input that must be a real date goes through readDate, which refuses
    // it.
    return sys_days(year(y) / month(static_cast<unsigned>(m)) / day(static_cast<unsigned>(d)));
}

int daysBetween(Date from, Date to)
{
    return static_cast<int>((to - from).count());
}

void appendDateText(std::string& out, Date value)
{
    const year_month_day ymd(value);
    const int y = static_cast<int>(ymd.year());
    // Room for a sign, the five digits std::chrono::year can need and two parts of a dash and two
    // digits: 12 characters at most.
    char buffer[16];
    int n = 0;
    if (y < 0) {
        buffer[n++] = '-';
    }
    const unsigned absYear = static_cast<unsigned>(y < 0 ? -y : y);
    char digits[8];
    int count = 0;
    // Digits come out lowest first and are copied back in reverse below. The count test pads with
    // zeros, so year 5 is written 0005 and year 0 still yields four digits.
    for (unsigned v = absYear; v > 0 || count < 4; v /= 10) {
        digits[count++] = static_cast<char>('0' + v % 10);
    }
    while (count > 0) {
        buffer[n++] = digits[--count];
    }
    auto putSmall = [&](unsigned v) {
        buffer[n++] = '-';
        if (v >= 10) {
            buffer[n++] = static_cast<char>('0' + v / 10);
        }
        buffer[n++] = static_cast<char>('0' + v % 10);
    };
    putSmall(static_cast<unsigned>(ymd.month()));
    putSmall(static_cast<unsigned>(ymd.day()));
    out.append(buffer, static_cast<std::size_t>(n));
}

std::string spokenDateText(Date day)
{
    const year_month_day ymd(day);
    return std::to_string(static_cast<int>(ymd.year())) + "年" +
           std::to_string(static_cast<unsigned>(ymd.month())) + "月" +
           std::to_string(static_cast<unsigned>(ymd.day())) + "日";
}

std::string dateText(Date value)
{
    std::string text;
    appendDateText(text, value);
    return text;
}

std::string isoDateText(Date value)
{
    const year_month_day ymd(value);
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buffer;
}

namespace {

struct Number {
    int value;
    int digits;
};

void skipBlanks(std::string_view text, std::size_t& pos)
{
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
}

// Reads one unsigned number and leaves pos just after it. The digit count includes leading zeros,
// since readDate tells a short year from a full one by it.
std::optional<Number> scanNumber(std::string_view text, std::size_t& pos)
{
    skipBlanks(text, pos);
    Number number{0, 0};
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Stopping at six digits also keeps the value below a million, so the multiplication
        // cannot overflow an int.
        if (number.digits >= 6) {
            return std::nullopt; // no calendar field has this many digits
        }
        number.value = number.value * 10 + (text[pos] - '0');
        ++number.digits;
        ++pos;
    }
    if (number.digits == 0) {
        return std::nullopt;
    }
    return number;
}

bool scanSeparator(std::string_view text, std::size_t& pos)
{
    skipBlanks(text, pos);
    if (pos < text.size() && text[pos] == '-') {
        ++pos;
        return true;
    }
    return false;
}

int windowedYear(int y, int currentYear)
{
    // The one year of [windowStart, windowStart + 99] that ends in y's two
    // digits. Taken modulo 100 rounding down, so that a window that begins
    // before year 0 holds the right years too.
    const int windowStart = currentYear - 50;
    // The inner remainder can be negative, so 100 is added before the second one. With currentYear
    // 2024 the window begins at 1974: for 5, -1969 leaves -69, then 31, giving 2005; for 73 it
    // gives 99 and so 2073.
    return windowStart + ((y - windowStart) % 100 + 100) % 100;
}

} // namespace

Date readDate(std::string_view text, int currentYear)
{
    std::size_t pos = 0;
    const auto y = scanNumber(text, pos);
    // Each step runs only if the one before succeeded, because all of them advance the same pos. A
    // value in d therefore means that y and m hold one too, which the checks below rely on.
    const bool afterYear = y && scanSeparator(text, pos);
    const auto m = afterYear ? scanNumber(text, pos) : std::nullopt;
    const bool afterMonth = m && scanSeparator(text, pos);
    const auto d = afterMonth ? scanNumber(text, pos) : std::nullopt;
    // The whole text must be used up, so even a blank after the day is refused.
    if (!d || pos != text.size()) {
        throw Error::invalidDate(text);
    }
    // The digits written decide, not the value: "05" goes through the window, while "0005" is the
    // year 5.
    const int fullYear = y->digits <= 2 ? windowedYear(y->value, currentYear) : y->value;
    if (fullYear < 1 || fullYear > 9999 || m->value < 1 || m->value > 12 || d->value < 1 ||
        d->value > 31) {
        // std::chrono::day holds 0..255 only: a larger day would wrap and pass ok().
        throw Error::invalidDate(text);
    }
    const year_month_day ymd{year(fullYear), month(static_cast<unsigned>(m->value)),
                             day(static_cast<unsigned>(d->value))};
    // Catches days the month does not have, such as 31 April or 29 February outside a leap year,
    // which sys_days would otherwise turn into a date in the next month.
    if (!ymd.ok()) {
        throw Error::invalidDate(text);
    }
    return sys_days(ymd);
}

} // namespace engine
