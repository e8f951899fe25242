#include "Values.h"

#include "Command.h"
#include "engine/engine.h"

namespace cli {

namespace {

// A number box's value; the window shows "非法输入！" for a text that is no
// integer and for -1.
int boxValue(const QString& text)
{
    try {
        const int value = engine::readInt(text.toStdString());
        if (value != -1) {
            return value;
        }
    } catch (const engine::Error&) {
    }
    throw Refusal{QStringLiteral("非法输入！")};
}

} // namespace

int currentYear(engine::Date today)
{
    return static_cast<int>(std::chrono::year_month_day(today).year());
}

engine::Date dateValue(const QString& text, engine::Date today)
{
    return engine::readDate(text.toStdString(), currentYear(today));
}

int spanValue(const QString& text)
{
    if (text.isEmpty()) {
        return engine::kSpanMin;
    }
    return engine::boundSpan(boxValue(text));
}

int floorValue(const QString& text, int fullScore)
{
    if (text.isEmpty()) {
        return fullScore - engine::kFloorReach;
    }
    return engine::boundFloor(boxValue(text), fullScore);
}

int cycleLengthValue(const QString& text)
{
    return engine::boundCycleLength(engine::readInt(text.toStdString()));
}

int dayCountValue(const QString& text)
{
    return engine::boundSpan(engine::readInt(text.toStdString()));
}

} // namespace cli
