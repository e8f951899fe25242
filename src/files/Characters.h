// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The characters of a text as a reader counts them, and which of them GBK
// holds, for messages that name the character a file or an output cannot
// take.

#include <QString>
#include <QStringList>

#include <optional>

// The text's characters in order: a surrogate pair is one character, a
// lone half of one a character of its own.
QStringList characters(const QString& text);

// GBK has a code for the character (one of characters()'s).
bool gbkHolds(const QString& character);

// The first character of the text that GBK has no code for (a lone half
// surrogate included), or nullopt when GBK holds them all.
std::optional<QString> firstCharacterOutsideGbk(const QString& text);

// A character as a message names it, for one that the screen's font may
// not show: "“䶮”（U+4DAE）", or in English "'䶮' (U+4DAE)".
QString namedCharacter(const QString& character);
QString namedCharacterInEnglish(const QString& character);
