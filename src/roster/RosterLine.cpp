// SPDX-License-Identifier: GPL-3.0-or-later
#include "RosterLine.h"

#include "engine/error.h"
#include "files/Characters.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace roster {

namespace {

const engine::Date kCenturyPivot = engine::makeDate(2000, 1, 1);

QString decodeGbk(const QByteArray& bytes)
{
    // Stateless: a lead byte cut off at the end is not held back for a next
    // call; the decoder is reused so that filling a long list stays cheap.
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    // Yet a stateless decoder drops such a lead byte without a trace; a
    // blank after the bytes makes it show as a substitute like any other
    // invalid byte, and is cut off again.
    QString text = decoder.decode(bytes + ' ');
    text.chop(1);
    return text;
}

bool breaksLine(QChar c)
{
    return c == QChar(u'\0') || c == QChar(u'\r') || c == QChar(u'\n');
}

} // namespace

std::string withCentury(std::string_view formatted, engine::Date birthday, int currentYear)
{
    if (formatted.size() < 3 || formatted[2] != '-') return std::string(formatted);
    const int century = birthday >= kCenturyPivot ? currentYear / 100 : currentYear / 100 - 1;
    return std::to_string(century) + std::string(formatted);
}

std::optional<QString> unstorableCharacter(const QString& name)
{
    for (const QString& character : characters(name)) {
        if (breaksLine(character[0]) || !gbkHolds(character)) return character;
    }
    return std::nullopt;
}

std::optional<QByteArray> rosterLine(const QString& name, engine::Date birthday, int currentYear)
{
    // Characters past the cut are checked too: a name is refused or stored
    // the same way whatever its length. No GBK on this system at all refuses
    // every name, as nothing can be stored faithfully.
    QStringEncoder encoder("GBK");
    if (!encoder.isValid() || unstorableCharacter(name)) return std::nullopt;
    QByteArray field;
    field.reserve(kNameFieldBytes);
    // One character at a time, so the cut can only fall between characters.
    for (const QString& character : characters(name)) {
        const QByteArray bytes = encoder.encode(character);
        if (field.size() + bytes.size() > kNameFieldBytes) break;
        field += bytes;
    }
    field.append(kNameFieldBytes - field.size(), ' ');
    field += withCentury(engine::dateText(birthday), birthday, currentYear);
    return field;
}

QByteArray nameBytes(const QByteArray& line)
{
    qsizetype end = std::min<qsizetype>(line.size(), kNameFieldBytes);
    while (end > 0 && static_cast<unsigned char>(line[end - 1]) <= 0x20)
        --end;
    return line.left(end);
}

QString lineName(const QByteArray& line)
{
    return decodeGbk(nameBytes(line));
}

QByteArray birthdayText(const QByteArray& line)
{
    return line.size() > kNameFieldBytes ? line.mid(kNameFieldBytes) : QByteArray();
}

engine::Date lineBirthday(const QByteArray& line, int currentYear)
{
    // Read from the decoded text so that the error box shows the text as the
    // user wrote it; a date text is plain ASCII either way.
    const std::string text = decodeGbk(birthdayText(line)).toStdString();
    return engine::readDate(text, currentYear);
}

engine::Date lineBirthdayShortError(const QByteArray& line, int currentYear)
{
    constexpr qsizetype kReportedBytes = 64;
    const QByteArray text = birthdayText(line);
    if (text.size() > kReportedBytes) {
        static QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
        const QString start = decoder.decode(text.first(kReportedBytes)) + QChar(0x2026);
        throw engine::Error::invalidDate(start.toStdString());
    }
    return lineBirthday(line, currentYear);
}

} // namespace roster
