#include "cycle.h"

namespace engine {

CyclePhase cyclePhase(int index, int length)
{
    CyclePhase result = CyclePhase::Menstruation;
    if (index > 4) {
        result = CyclePhase::Safe;
        if (index >= length - 19) {
            result = CyclePhase::Fertile;
            if (index >= length - 10) {
                result = CyclePhase::Safe;
            }
        }
    }
    return result;
}

int cycleIndex(Date day, Date start, int length)
{
    const int d = daysBetween(start, day);
    const int r = d % length;
    return r < 0 ? r + length : r;
}

Date deliveryDate(Date start, int length)
{
    return start + std::chrono::days(280) + std::chrono::days(length) - std::chrono::days(28);
}

Date lastPeriodStart(Date delivery, int length)
{
    return delivery - std::chrono::days(length + 252);
}

} // namespace engine
