// SPDX-License-Identifier: GPL-3.0-or-later
#include "Values.h"

#include "Command.h"
#include "engine/engine.h"

#include <optional>

namespace cli {

namespace {

// A number box's value; the window shows "非法输入！" for a text that is no
// integer and for -1.
int boxValue(const QString& text, const char* option)
{
    try {
        const int value = engine::readInt(text.toStdString());
        // A value of -1 leaves the try block without returning and reaches the same refusal as a
        // text that readInt() rejects.
        if (value != -1) {
            return value;
        }
    } catch (const engine::Error&) {
    }
    // Both texts go in with one arg() call, so a "%1" typed by the user is shown as typed and not
    // filled in.
    throw Refusal{QStringLiteral("非法输入！ / invalid input for --%1: '%2'")
                      .arg(QString::fromUtf8(option), text)};
}

// An integer as the window's fields read it; the window's message after
// its Chinese.
int integerValue(const QString& text)
{
    try {
        return engine::readInt(text.toStdString());
    } catch (const engine::Error& error) {
        throw Refusal{
            QStringLiteral("'%1' 不是有效的整数 / %2").arg(text, QString::fromUtf8(error.what()))};
    }
}

// Notes a value given as `text` (read as `given`, nothing when empty) that
// is used as `used`.
int noteBounded(const Command& command, const QString& text, std::optional<int> given, int used,
                const char* chinese, const char* english)
{
    // No value means the option was given as an empty text. Only spanValue() and floorOption() can
    // pass that; the other two callers always have a number.
    if (!given) {
        command.note(QStringLiteral("%1为空，按 %2 计算 / %3 empty, %2 used")
                         .arg(QString::fromUtf8(chinese))
                         .arg(used)
                         .arg(QString::fromUtf8(english)));
    } else if (*given != used) {
        // The number after "%" decides what goes where: the first arg() fills %1 and both places
        // of %2, the next ones %3 and %4. A span of 2000 is thus noted as "span 2000 out of range,
        // 999 used".
        command.note(QStringLiteral("%1 %2 超出范围，按 %3 计算 / %4 %2 out of range, %3 used")
                         .arg(QString::fromUtf8(chinese), text.trimmed())
                         .arg(used)
                         .arg(QString::fromUtf8(english)));
    }
    return used;
}

} // namespace

int currentYear(engine::Date today)
{
    return static_cast<int>(std::chrono::year_month_day(today).year());
}

engine::Date dateValue(const QString& text, engine::Date today)
{
    try {
        // Today only supplies the reference year for the reader. Its error is turned into a
        // Refusal here, so callers have a single kind of exception to expect for a bad option
        // value.
        return engine::readDate(text.toStdString(), currentYear(today));
    } catch (const engine::Error& error) {
        throw Refusal{
            QStringLiteral("'%1' 不是有效的日期 / %2").arg(text, QString::fromUtf8(error.what()))};
    }
}

int spanValue(const QString& text, const Command& command)
{
    // Only a text of length zero counts as empty. One made of blanks goes to boxValue() like any
    // other text.
    const auto given = text.isEmpty() ? std::nullopt : std::optional<int>(boxValue(text, "span"));
    const int used = given ? engine::boundSpan(*given) : engine::kSpanMin;
    return noteBounded(command, text, given, used, "查询天数", "span");
}

int floorOption(const Command& command, int fullScore)
{
    const auto option = command.value(QStringLiteral("floor"));
    // A missing option takes the default silently; only a floor that was given, even as an empty
    // text, can lead to a note.
    if (!option) {
        return engine::defaultFloor(fullScore);
    }
    const QString& text = *option;
    const auto given = text.isEmpty() ? std::nullopt : std::optional<int>(boxValue(text, "floor"));
    // With a full score of 100 the lowest floor is 80: an empty text gives 80, and so does 70,
    // each with its own note.
    const int used =
        given ? engine::boundFloor(*given, fullScore) : fullScore - engine::kFloorReach;
    return noteBounded(command, text, given, used, "分数下限", "floor");
}

int cycleLengthValue(const QString& text, const Command& command)
{
    // Read by integerValue(), not boxValue(), so -1 is an ordinary number here: it is raised to
    // the lower bound with a note instead of being refused.
    const int given = integerValue(text);
    return noteBounded(command, text, given, engine::boundCycleLength(given), "月经周期", "length");
}

int dayCountValue(const QString& text, const Command& command)
{
    // Shares the bounds of the span but not its reader: -1 becomes 1 with a note, where
    // spanValue() refuses it.
    const int given = integerValue(text);
    return noteBounded(command, text, given, engine::boundSpan(given), "列出天数", "days");
}

QString isoText(engine::Date day)
{
    return QString::fromStdString(engine::isoDateText(day));
}

OptionSpec birthdayAOption()
{
    // The fields are the option's name, the placeholder for its value, and the help in Chinese and
    // in English.
    return {QStringLiteral("a"), QStringLiteral("日期"), QStringLiteral("甲方生日，如 1980-3-8"),
            QStringLiteral("party A's birthday, e.g. 1980-3-8")};
}

OptionSpec birthdayBOption()
{
    return {QStringLiteral("b"), QStringLiteral("日期"),
            QStringLiteral("乙方生日；不给则只算甲方（满分 100）"),
            QStringLiteral("party B's birthday; without it party A alone (full score 100)")};
}

OptionSpec floorOptionSpec()
{
    return {QStringLiteral("floor"), QStringLiteral("分数"),
            QStringLiteral("分数下限，满分-20~满分，默认由满分得出"),
            QStringLiteral("score floor, full score - 20 .. full score; default from the full "
                           "score")};
}

} // namespace cli
