// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/dates.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

// One roster line: a 13-byte name field (the name's GBK bytes, padded with
// blanks) followed directly by the birthday text. Lines are kept as the raw
// bytes of the file so that loading and saving a roster never changes a
// line, not even one whose bytes are not valid GBK.
namespace roster {

inline constexpr int kNameFieldBytes = 13;

// Puts the century in front of a formatted date whose year has two digits
// followed by "-" (its third character is "-"): the digits of
// currentYear / 100 for a birthday on or after 2000-01-01, of
// currentYear / 100 - 1 before it. Any other text is returned unchanged.
std::string withCentury(std::string_view formatted, engine::Date birthday, int currentYear);

// Builds the line for a name as typed (leading and trailing blanks kept) and
// a birthday. A name longer than the field is cut to its first 13 bytes; a
// double-byte character that the cut would split is left out whole and its
// place padded, so a line never holds half a character. Returns nullopt when
// the name cannot be stored: it holds a character GBK has no bytes for, or a
// NUL, CR or LF, which would end the line in the file.
std::optional<QByteArray> rosterLine(const QString& name, engine::Date birthday, int currentYear);

// The first character of a name that rosterLine refuses it for (one GBK has
// no bytes for, a NUL, CR or LF), or nullopt.
std::optional<QString> unstorableCharacter(const QString& name);

// The name field's bytes: the first 13 bytes (the whole line if shorter)
// without the trailing bytes of value 0x20 or below. Leading blanks stay.
QByteArray nameBytes(const QByteArray& line);

// The name for display, decoded from GBK. Bytes that are not valid GBK show
// as substitutes; the line itself is never changed.
QString lineName(const QByteArray& line);

// The birthday text: the bytes from the 14th on, empty for a shorter line.
QByteArray birthdayText(const QByteArray& line);

// The birthday of a line, its birthday text read as a date text with the
// two-digit year window of `currentYear`. Throws engine::Error::invalidDate
// with the birthday text when it does not read.
engine::Date lineBirthday(const QByteArray& line, int currentYear);

// The birthday of a line as lineBirthday reads it; a birthday text too long
// to be a date is reported by its first 64 bytes and "…", so that an error
// box stays a few lines long whatever the file holds.
engine::Date lineBirthdayShortError(const QByteArray& line, int currentYear);

} // namespace roster
