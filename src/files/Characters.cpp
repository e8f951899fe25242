// SPDX-License-Identifier: GPL-3.0-or-later
#include "Characters.h"

#include "FileWriter.h"

namespace {

// "U+4DAE", "U+1F600".
QString codePoint(const QString& character)
{
    // Expects one item from characters(), so never an empty string. A lone half surrogate is named
    // by its own unit value, such as U+D83D.
    const char32_t code = character.size() == 2 && character[0].isHighSurrogate()
                              ? QChar::surrogateToUcs4(character[0], character[1])
                              : character[0].unicode();
    // Pads to at least four hex digits: 0x41 gives "U+0041", while 0x1F600 keeps its five.
    return QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QStringList characters(const QString& text)
{
    QStringList list;
    for (qsizetype i = 0; i < text.size();) {
        // A high half at the end of the text, or without a low half after it, counts as one unit.
        // The length test must come before text[i + 1] is read.
        const qsizetype units =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        list.append(text.mid(i, units));
        i += units;
    }
    return list;
}

bool gbkHolds(const QString& character)
{
    // GBK's encoder lets a lone half surrogate through: it is no character
    // GBK holds either.
    return !(character.size() == 1 && character[0].isSurrogate()) && gbkBytes(character);
}

std::optional<QString> firstCharacterOutsideGbk(const QString& text)
{
    for (const QString& character : characters(text)) {
        // gbkBytes also returns nothing when no GBK encoder is available, in which case the first
        // character of the text is reported.
        if (!gbkHolds(character)) return character;
    }
    return std::nullopt;
}

QString namedCharacter(const QString& character)
{
    return QStringLiteral("“%1”（%2）").arg(character, codePoint(character));
}

QString namedCharacterInEnglish(const QString& character)
{
    return QStringLiteral("'%1' (%2)").arg(character, codePoint(character));
}
