// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Reads a decimal 32-bit integer: leading blanks and one sign allowed, then
// digits and nothing else. Throws Error::invalidInteger otherwise.
int readInt(std::string_view text);

// Decimal text of an integer ("-5", "0", "42").
std::string intText(int value);

// The general number format: at most 15 significant digits, no trailing
// zeros, positional from 1e-4 up to below 1e15, otherwise scientific
// ("1.49011611938477E-8").
std::string generalText(double value);

// The short readout text: the general text cut to four characters (five
// when negative), then "%". A cut, not a rounding: 99.8876 gives "99.8%".
std::string percentText(double value);

} // namespace engine
