// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the day of every solar term of the years given (default 1900 ..
// 2100), one "year index y-m-d" line each, for check_solar_terms.py.
#include "lunar/almanac.h"
#include "lunar/lunar.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    const int first = argc > 2 ? std::atoi(argv[1]) : lunar::firstYear;
    const int last = argc > 2 ? std::atoi(argv[2]) : lunar::lastYear;
    for (int y = first; y <= last; ++y) {
        const auto days = lunar::solarTermDays(y);
        for (int i = 0; i < lunar::kSolarTerms; ++i) {
            std::printf("%d %d %s\n", y, i,
                        engine::dateText(days[static_cast<std::size_t>(i)]).c_str());
        }
    }
    return 0;
}
