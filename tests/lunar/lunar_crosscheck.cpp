// SPDX-License-Identifier: GPL-3.0-or-later
// Cross-checks the lunar library against Debian's independent `lunar`
// converter, whose tables run from 1900-01-31 to 2049-12-31 (it refuses
// later years). By default the check covers 1950-01-01 .. 2049-12-31; CTest
// runs it over 1901 .. 2049. The library walks every day of the span (each
// lunar day must follow the one before, each month must hold 29 or 30 days)
// and picks the days to compare: the first day of every lunar month and its
// eve (so every new year and both ends of every leap month), the last day of
// every leap month, and a seeded random sample of 1000 days. `lunar` is run
// once for each of them and its year name, zodiac animal, month, leap flag,
// day and weekday compared.
//
// Usage: lunar_crosscheck /path/to/lunar [firstYear lastYear]

#include "lunar/lunar.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Date;
using engine::makeDate;
using lunar::LunarDate;

struct Theirs {
    std::string yearName; // "癸卯年"
    std::string animal;   // "兔"
    int month = 0;
    bool leap = false;
    int day = 0;
    std::string weekday; // "星期三"
    std::string problem; // what could not be read, if anything
};

// The text after `label` on the line of `record` that starts with it.
std::string lineAfter(const std::string& record, const std::string& label)
{
    const auto at = record.find(label);
    if (at == std::string::npos) {
        return {};
    }
    const auto start = at + label.size();
    return record.substr(start, record.find('\n', start) - start);
}

// Reads one answer of `lunar -u -s`, e.g.
//   阳历：　2023年 3月22日 0时　星期三
//   阴历：　2023年闰 2月 1日子时　生肖属兔
//   干支：　癸卯年　乙卯月　己卯日　甲子时
Theirs readRecord(const std::string& record)
{
    Theirs t;
    const std::string solar = lineAfter(record, "阳历：　");
    const std::string lunarLine = lineAfter(record, "阴历：　");
    const std::string ganzhi = lineAfter(record, "干支：　");
    const std::string weekLabel = "星期";
    const std::string animalLabel = "生肖属";
    const auto week = solar.find(weekLabel);
    const auto yearEnd = lunarLine.find("年");
    const auto monthEnd = lunarLine.find("月");
    const auto dayEnd = lunarLine.find("日");
    const auto animal = lunarLine.find(animalLabel);
    const auto yearNameEnd = ganzhi.find("年");
    if (week == std::string::npos || yearEnd == std::string::npos ||
        monthEnd == std::string::npos || dayEnd == std::string::npos ||
        animal == std::string::npos || yearNameEnd == std::string::npos) {
        t.problem = "unreadable answer: " + record;
        return t;
    }
    t.weekday = solar.substr(week, weekLabel.size() + 3);
    t.animal = lunarLine.substr(animal + animalLabel.size(), 3);
    t.yearName = ganzhi.substr(0, yearNameEnd + std::string("年").size());
    std::string month = lunarLine.substr(yearEnd + 3, monthEnd - yearEnd - 3);
    if (month.starts_with("闰")) {
        t.leap = true;
        month.erase(0, 3);
    }
    t.month = std::stoi(month);
    t.day = std::stoi(lunarLine.substr(monthEnd + 3, dayEnd - monthEnd - 3));
    return t;
}

// Runs `lunar` for every day of `days`, a batch at a time, and returns its
// answers by day.
std::map<Date, std::string> askLunar(const std::string& program, const std::vector<Date>& days)
{
    std::map<Date, std::string> answers;
    constexpr std::size_t batch = 250;
    for (std::size_t first = 0; first < days.size(); first += batch) {
        std::ostringstream script;
        for (std::size_t i = first; i < days.size() && i < first + batch; ++i) {
            const std::chrono::year_month_day ymd(days[i]);
            script << "echo '@" << i << "'; '" << program << "' -u -s "
                   << static_cast<int>(ymd.year()) << ' ' << unsigned(ymd.month()) << ' '
                   << unsigned(ymd.day()) << "; ";
        }
        FILE* pipe = popen(script.str().c_str(), "r");
        if (!pipe) {
            return answers;
        }
        std::string output;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            output.append(buffer, n);
        }
        pclose(pipe);
        std::istringstream lines(output);
        std::string line;
        std::size_t current = days.size();
        while (std::getline(lines, line)) {
            if (line.starts_with("@")) {
                current = std::stoul(line.substr(1));
            } else if (current < days.size()) {
                answers[days[current]] += line + '\n';
            }
        }
    }
    return answers;
}

// Months that `lunar` starts a day off: the new moon (Meeus's lunar theory,
// Beijing time) falls on the day the library starts the month.
struct Slip {
    Date first;
    Date last;
};
const Slip knownSlips[] = {
    {makeDate(1933, 7, 22), makeDate(1933, 8, 20)},   // new moon 1933-07-23 00:03
    {makeDate(1954, 11, 25), makeDate(1954, 12, 24)}, // new moon 1954-11-25 20:30
    {makeDate(1956, 12, 2), makeDate(1956, 12, 31)},  // new moon 1956-12-02 16:12
    {makeDate(1978, 9, 2), makeDate(1978, 10, 1)},    // new moon 1978-09-03 00:09
};

bool lunarSlips(Date d)
{
    for (const Slip& slip : knownSlips) {
        if (d >= slip.first && d <= slip.last) {
            return true;
        }
    }
    return false;
}

std::string describe(const LunarDate& d)
{
    return lunar::lunarText(d) + " " + lunar::zodiac(d);
}

std::string describe(const Theirs& t)
{
    return t.yearName + (t.leap ? "闰" : "") + std::to_string(t.month) + "月" +
           std::to_string(t.day) + "日 " + t.animal + " " + t.weekday;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: lunar_crosscheck /path/to/lunar [firstYear lastYear]\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const int firstYear = argc == 4 ? std::stoi(argv[2]) : 1950;
    const int lastYear = argc == 4 ? std::stoi(argv[3]) : 2049;
    const Date first = makeDate(firstYear, 1, 1);
    const Date last = makeDate(lastYear, 12, 31);
    int failures = 0;

    // Walk the whole span with the library, noting the first day of every
    // month, the eve of it and the last day of every leap month.
    std::map<Date, LunarDate> ours;
    std::set<Date> monthEdges, newYears, leapEnds;
    std::optional<LunarDate> previous;
    for (Date d = first; d <= last; d += std::chrono::days(1)) {
        const auto date = lunar::lunarDate(d);
        if (!date) {
            std::cout << engine::dateText(d) << ": no lunar date\n";
            ++failures;
            previous.reset();
            continue;
        }
        ours[d] = *date;
        if (previous) {
            const bool nextDay = date->day == previous->day + 1 && date->month == previous->month &&
                                 date->leap == previous->leap;
            const bool nextMonth = date->day == 1 && previous->day >= 29;
            if (!nextDay && !nextMonth) {
                std::cout << engine::dateText(d) << ": " << describe(*date) << " does not follow "
                          << describe(*previous) << '\n';
                ++failures;
            }
            if (date->day == 1) {
                monthEdges.insert(d - std::chrono::days(1));
                if (previous->leap) {
                    leapEnds.insert(d - std::chrono::days(1));
                }
            }
        }
        if (date->day == 1) {
            monthEdges.insert(d);
            if (date->month == 1 && !date->leap) {
                newYears.insert(d);
            }
            if (date->leap) {
                leapEnds.insert(d);
            }
        }
        previous = date;
    }

    std::set<Date> picked(monthEdges.begin(), monthEdges.end());
    picked.insert(leapEnds.begin(), leapEnds.end());
    std::mt19937 random(20260817);
    const auto span = static_cast<std::uint32_t>((last - first).count() + 1);
    std::set<Date> sample;
    while (sample.size() < 1000) {
        sample.insert(first + std::chrono::days(random() % span));
    }
    picked.insert(sample.begin(), sample.end());

    const std::vector<Date> days(picked.begin(), picked.end());
    const auto answers = askLunar(argv[1], days);
    int agreed = 0;
    for (const Date d : days) {
        const auto answer = answers.find(d);
        if (answer == answers.end()) {
            std::cout << engine::dateText(d) << ": no answer from lunar\n";
            ++failures;
            continue;
        }
        const Theirs theirs = readRecord(answer->second);
        if (!theirs.problem.empty()) {
            std::cout << engine::dateText(d) << ": " << theirs.problem << '\n';
            ++failures;
            continue;
        }
        const auto mine = ours.find(d);
        if (mine == ours.end()) {
            continue; // already reported by the walk
        }
        const LunarDate& our = mine->second;
        const std::string weekday = lunar::weekdayText(d);
        const bool same = lunar::stemBranchYear(our) == theirs.yearName &&
                          lunar::zodiac(our) == theirs.animal && our.month == theirs.month &&
                          our.leap == theirs.leap && our.day == theirs.day &&
                          weekday == theirs.weekday;
        if (same) {
            ++agreed;
            continue;
        }
        const bool known = lunarSlips(d);
        std::cout << engine::dateText(d) << ": library " << describe(our) << " " << weekday
                  << ", lunar " << describe(theirs) << (known ? " (known slip of lunar)" : "")
                  << '\n';
        if (!known) {
            ++failures;
        }
    }

    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    std::cout << engine::dateText(first) << " .. " << engine::dateText(last) << ": " << ours.size()
              << " days walked; " << newYears.size() << " new years, " << monthEdges.size()
              << " month firsts and eves, " << leapEnds.size() << " leap-month first/last days, "
              << sample.size() << " sampled; " << days.size() << " days asked of lunar, " << agreed
              << " agree; " << failures << " failures; " << elapsed.count() << " ms\n";
    return failures == 0 ? 0 : 1;
}
