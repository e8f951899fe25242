// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Option values read as the windows read their boxes: the same readers, the
// same bounds and the same messages.

#include "engine/dates.h"

#include <QString>

namespace cli {

class Command;

// The year two-digit years are read against.
int currentYear(engine::Date today);

// A date text ("1980-3-8"); refuses another text with the window's message
// "'x' is not a valid date and time" after its Chinese.
engine::Date dateValue(const QString& text, engine::Date today);

// The bounded values below take what the window takes, and whenever the
// value used is not the one given they leave a note on `command` (for
// standard error) naming the value used, so that a script learns of it.

// The day span as the span box takes it: empty reads as 1, a number outside
// 1..999 is replaced by the nearest bound, anything else (and -1, the box's
// mark for "not a number") is refused with "非法输入！" and the English.
int spanValue(const QString& text, const Command& command);

// The --floor option as the floor box takes it: empty reads as the lowest
// floor, a number is bounded into fullScore - 20 .. fullScore, anything else
// (and -1) is refused with "非法输入！" and the English. Without the option, the window's
// default floor for the full score.
int floorOption(const Command& command, int fullScore);

// A date as the exports write it: 2027-08-20.
QString isoText(engine::Date day);

// The couple's options of good-days and year, with one help text each:
// --a, --b (without it party A alone, as the window's single mode) and --floor.
struct OptionSpec;
OptionSpec birthdayAOption();
OptionSpec birthdayBOption();
OptionSpec floorOptionSpec();

// The cycle length as the cycle window's field takes it: a number outside
// 21..60 is replaced by the nearest bound; anything else is refused with
// "'x' is not a valid integer value" after its Chinese.
int cycleLengthValue(const QString& text, const Command& command);

// A count of days to print: an integer (refused as the cycle length is
// otherwise) bounded to 1..999 as the span is.
int dayCountValue(const QString& text, const Command& command);

} // namespace cli
