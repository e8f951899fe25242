// SPDX-License-Identifier: GPL-3.0-or-later
// Roster lines: reading the fields of any line, and building a line for any
// name. Input: current year (2 bytes), mode (1 byte), birthday (3 bytes),
// then the line bytes or the name.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "engine/error.h"
#include "files/FileWriter.h"
#include "roster/RosterLine.h"

#include <QString>

#include <optional>
#include <string>

namespace {

void readLine(const QByteArray& line, int currentYear)
{
    const QByteArray copy = line;

    const QByteArray name = roster::nameBytes(line);
    FUZZ_CHECK(name.size() <= roster::kNameFieldBytes);
    FUZZ_CHECK(line.startsWith(name));
    FUZZ_CHECK(name.isEmpty() || static_cast<unsigned char>(name.back()) > 0x20);
    for (qsizetype i = name.size(); i < std::min<qsizetype>(line.size(), roster::kNameFieldBytes);
         ++i)
        FUZZ_CHECK(static_cast<unsigned char>(line[i]) <= 0x20);

    const QString shown = roster::lineName(line);
    FUZZ_CHECK(shown.isEmpty() == name.isEmpty());

    const QByteArray birthday = roster::birthdayText(line);
    FUZZ_CHECK(
        birthday ==
        (line.size() > roster::kNameFieldBytes ? line.mid(roster::kNameFieldBytes) : QByteArray()));

    // A birthday text of plain ASCII reads exactly as the date reader reads it.
    bool ascii = true;
    for (char c : birthday)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    std::optional<engine::Date> direct;
    if (ascii) {
        try {
            direct = engine::readDate(birthday.toStdString(), currentYear);
        } catch (const engine::Error&) {
        }
    }
    try {
        const engine::Date day = roster::lineBirthday(line, currentYear);
        // Bytes that are not ASCII never read as part of a date.
        FUZZ_CHECK(ascii && direct == day);
    } catch (const engine::Error& e) {
        FUZZ_CHECK(!ascii || !direct);
        const std::string suffix = "' is not a valid date and time";
        if (ascii)
            FUZZ_CHECK(sameMessage(e.what(), "'" + birthday.toStdString() + suffix));
        else if (!birthday.contains('\0'))
            FUZZ_CHECK(std::string_view(e.what()).starts_with("'") &&
                       std::string_view(e.what()).ends_with(suffix));
    }

    FUZZ_CHECK(line == copy);
}

bool breaksLine(QChar c)
{
    return c == u'\0' || c == u'\r' || c == u'\n';
}

void buildLine(const QString& name, engine::Date birthday, int currentYear)
{
    const std::optional<QByteArray> line = roster::rosterLine(name, birthday, currentYear);

    bool storable = true;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (breaksLine(name[i])) storable = false;
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate())
            ++i;
        else if (name[i].isSurrogate())
            storable = false;
    }
    const std::optional<QByteArray> whole = gbkBytes(name);
    if (!name.isEmpty() && (!whole || whole->isEmpty())) storable = false;
    FUZZ_CHECK(line.has_value() == storable);
    if (!line) return;

    FUZZ_CHECK(line->size() >= roster::kNameFieldBytes);
    FUZZ_CHECK(!line->contains('\0') && !line->contains('\r') && !line->contains('\n'));

    // The field is a cut of the name's bytes between two characters, padded
    // with blanks; a name that fits is stored whole.
    const QByteArray field = line->left(roster::kNameFieldBytes);
    const QByteArray bytes = name.isEmpty() ? QByteArray() : *whole;
    qsizetype kept = 0;
    while (kept < field.size() && kept < bytes.size() && field[kept] == bytes[kept])
        ++kept;
    for (qsizetype i = kept; i < field.size(); ++i)
        FUZZ_CHECK(field[i] == ' ');
    if (bytes.size() <= roster::kNameFieldBytes)
        FUZZ_CHECK(field == bytes + QByteArray(roster::kNameFieldBytes - bytes.size(), ' '));
    // What the list shows is the name as typed, cut and without trailing blanks.
    const QString shown = roster::lineName(*line);
    FUZZ_CHECK(name.startsWith(shown));
    FUZZ_CHECK(!shown.contains(QChar::ReplacementCharacter));

    FUZZ_CHECK(roster::birthdayText(*line).toStdString() == engine::dateText(birthday));
    FUZZ_CHECK(roster::lineBirthday(*line, currentYear) == birthday);

    readLine(*line, currentYear);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const int currentYear = input.year();
    const unsigned mode = input.take(1);
    const engine::Date birthday = input.date();
    const std::string_view rest = input.rest();
    switch (mode % 3) {
    case 0:
        readLine(QByteArray(rest.data(), static_cast<qsizetype>(rest.size())), currentYear);
        break;
    case 1:
        buildLine(QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size())), birthday,
                  currentYear);
        break;
    default:
        // Raw UTF-16 code units, lone surrogates included.
        buildLine(QString(reinterpret_cast<const QChar*>(rest.data()),
                          static_cast<qsizetype>(rest.size() / 2)),
                  birthday, currentYear);
        break;
    }
    return 0;
}
