#include "RosterLine.h"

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

std::optional<QByteArray> rosterLine(const QString& name, engine::Date birthday, int currentYear)
{
    QStringEncoder encoder("GBK");
    if (!encoder.isValid())
        return std::nullopt; // no GBK on this system: nothing can be stored faithfully
    QByteArray field;
    field.reserve(kNameFieldBytes);
    bool full = false;
    for (qsizetype i = 0; i < name.size();) {
        // One character at a time, a surrogate pair taken whole, so the cut
        // can only fall between characters.
        const qsizetype units =
            name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        if (breaksLine(name[i]) || (units == 1 && name[i].isSurrogate()))
            return std::nullopt; // a half surrogate pair is no character either
        const QByteArray bytes = encoder.encode(QStringView(name).mid(i, units));
        if (encoder.hasError()) return std::nullopt;
        // Characters past the cut are still checked: a name is refused or
        // stored the same way whatever its length.
        if (!full && field.size() + bytes.size() <= kNameFieldBytes)
            field += bytes;
        else
            full = true;
        i += units;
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

} // namespace roster
