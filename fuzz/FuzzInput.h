// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/dates.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Takes numbers off the front of a fuzz input; what is left is the text.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    unsigned take(int bytes)
    {
        unsigned value = 0;
        for (int i = 0; i < bytes; ++i) {
            value <<= 8;
            if (size_ > 0) {
                value |= *data_++;
                --size_;
            }
        }
        return value;
    }

    // A year of the range the program handles, 1..9999.
    int year() { return 1 + static_cast<int>(take(2) % 9999); }

    // A date between 0001-01-01 and 9999-12-31.
    engine::Date date()
    {
        const auto first = engine::makeDate(1, 1, 1);
        const auto span = static_cast<unsigned>((engine::kLastDate - first).count()) + 1;
        return first + std::chrono::days(take(3) % span);
    }

    std::string_view rest() const { return {reinterpret_cast<const char*>(data_), size_}; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};
