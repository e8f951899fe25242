// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle diary's arithmetic: cycles between recorded starts, the learned
// length and its companions, predictions, and the rule for a new start.

#include "engine/engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Date;
using engine::makeDate;
using std::chrono::days;

// Starts from the newest one back, each earlier by the next of `lengths`
// (newest cycle first).
std::vector<Date> startsBack(Date newest, std::vector<int> lengths)
{
    std::vector<Date> starts{newest};
    for (const int length : lengths) {
        starts.push_back(starts.back() - days(length));
    }
    return starts;
}

std::string text(Date day)
{
    return engine::isoDateText(day);
}

TEST(Diary, WorkedHistories)
{
    // Figures: learned, shortest, longest, regular, counted; learned 0 for
    // no statistics.
    struct Case {
        const char* what;
        std::vector<int> lengths; // newest first
        int learned, shortest, longest;
        bool regular;
        int counted;
    };
    const Case cases[] = {
        {"one record", {}, 0, 0, 0, false, 0},
        {"one cycle", {29}, 29, 29, 29, true, 1},
        {"odd count", {30, 29, 27, 31, 28}, 29, 27, 31, true, 5},
        {"even count, median 28.5 rounds up", {28, 29}, 29, 28, 29, true, 2},
        {"even count, whole median", {26, 28, 30, 32}, 29, 26, 32, true, 4},
        {"even count, 27.5 rounds up", {24, 27, 28, 35}, 28, 24, 35, false, 4},
        {"spread of exactly 7 is regular", {25, 32}, 29, 25, 32, true, 2},
        {"spread of 8 is not", {25, 33}, 29, 25, 33, false, 2},
        {"only the last six count", {30, 30, 30, 30, 30, 30, 22, 22, 22}, 30, 30, 30, true, 6},
        {"missed cycles left out", {29, 75, 31, 61, 27}, 29, 27, 31, true, 3},
        {"a cycle of 60 counts", {60, 28}, 44, 28, 60, false, 2},
        {"six after a missed one", {28, 90, 29, 30, 31, 32, 33, 34, 20}, 31, 28, 33, true, 6},
        {"only missed cycles", {61, 100}, 0, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<engine::DiaryCycle> cycles =
            engine::diaryCycles(startsBack(makeDate(2027, 3, 1), c.lengths));
        const auto stats = engine::cycleStatistics(cycles);
        ASSERT_EQ(stats.has_value(), c.learned != 0);
        if (stats) {
            EXPECT_EQ(*stats, (engine::CycleStatistics{c.learned, c.shortest, c.longest, c.regular,
                                                       c.counted}));
        }
    }
}

TEST(Diary, CyclesNewestFirstWithTheLengthEachClosed)
{
    // Given in any order, a date repeated: listed newest first, once.
    const std::vector<Date> starts{makeDate(2027, 1, 1), makeDate(2027, 3, 1),
                                   makeDate(2026, 10, 20), makeDate(2027, 1, 30),
                                   makeDate(2027, 1, 1)};
    const std::vector<engine::DiaryCycle> expected{
        {makeDate(2027, 3, 1), std::nullopt, false},
        {makeDate(2027, 1, 30), 30, false},
        {makeDate(2027, 1, 1), 29, false},
        {makeDate(2026, 10, 20), 73, true},
    };
    EXPECT_EQ(engine::diaryCycles(starts), expected);
    EXPECT_TRUE(engine::diaryCycles({}).empty());
}

TEST(Diary, HistoryOfTheCommandsExample)
{
    const engine::CycleHistory h = engine::cycleHistory(
        startsBack(makeDate(2027, 3, 1), {30, 29, 27, 31, 28}), makeDate(2027, 3, 10));
    ASSERT_TRUE(h.statistics);
    EXPECT_EQ(h.statistics->learnedLength, 29);
    ASSERT_EQ(h.predictions.size(), 3u);
    const std::pair<const char*, std::pair<const char*, const char*>> expected[] = {
        {"2027-03-30", {"2027-04-09", "2027-04-17"}},
        {"2027-04-28", {"2027-05-08", "2027-05-16"}},
        {"2027-05-27", {"2027-06-06", "2027-06-14"}},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(text(h.predictions[i].start), expected[i].first);
        ASSERT_TRUE(h.predictions[i].fertile);
        EXPECT_EQ(text(h.predictions[i].fertile->first), expected[i].second.first);
        EXPECT_EQ(text(h.predictions[i].fertile->last), expected[i].second.second);
    }
    EXPECT_FALSE(h.newerStartMissing);
}

TEST(Diary, PredictionsStartOnOrAfterToday)
{
    // Latest start 2027-03-01, learned 28: projected starts 3-29, 4-26,
    // 5-24, 6-21, ... (ages in days: 28, 56, 84, 112).
    const std::vector<Date> starts = startsBack(makeDate(2027, 3, 1), {28, 28});
    struct Case {
        Date today;
        const char* first;
        bool missing;
    };
    const Case cases[] = {
        {makeDate(2027, 3, 1), "2027-03-29", false},  // the latest start is never predicted
        {makeDate(2027, 3, 29), "2027-03-29", false}, // today itself
        {makeDate(2027, 3, 30), "2027-04-26", false},
        {makeDate(2027, 4, 26), "2027-04-26", false}, // exactly two cycles old: not yet
        {makeDate(2027, 4, 27), "2027-05-24", true},  // more than two cycles
        {makeDate(2031, 1, 1), "2031-01-27", true},   // far behind: the next one ahead
        {makeDate(2026, 12, 1), "2027-03-29", false}, // a clock before the latest start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.today));
        const engine::CycleHistory h = engine::cycleHistory(starts, c.today);
        ASSERT_EQ(h.predictions.size(), 3u);
        EXPECT_EQ(text(h.predictions[0].start), c.first);
        EXPECT_GE(h.predictions[0].start, c.today);
        EXPECT_EQ(h.predictions[1].start - h.predictions[0].start, days(28));
        EXPECT_EQ(h.predictions[2].start - h.predictions[1].start, days(28));
        EXPECT_EQ(h.newerStartMissing, c.missing);
        EXPECT_EQ((h.predictions[0].start - makeDate(2027, 3, 1)).count() % 28, 0);
    }
}

TEST(Diary, NoPredictionsWithoutACompleteCycle)
{
    for (const std::vector<Date>& starts :
         {std::vector<Date>{}, std::vector<Date>{makeDate(2020, 1, 1)},
          startsBack(makeDate(2027, 3, 1), {80})}) {
        const engine::CycleHistory h = engine::cycleHistory(starts, makeDate(2027, 3, 10));
        EXPECT_FALSE(h.statistics);
        EXPECT_TRUE(h.predictions.empty());
        EXPECT_FALSE(h.newerStartMissing); // nothing to measure "old" by
        EXPECT_EQ(h.cycles.size(), starts.size());
    }
}

TEST(Diary, PeriodAndFertileDaysFollowTheOverlaysPhases)
{
    // Menstruation 0-4; fertile max(5, L-19) .. L-11; a cycle of 15 days has
    // no fertile day.
    const Date start = makeDate(2027, 3, 1);
    struct Case {
        int length;
        int first, last; // -1: none
    };
    const Case cases[] = {{15, -1, -1}, {16, 5, 5}, {21, 5, 10}, {28, 9, 17}, {60, 41, 49}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const auto fertile = engine::phaseDays(start, c.length, engine::CyclePhase::Fertile);
        ASSERT_EQ(fertile.has_value(), c.first >= 0);
        if (fertile) {
            EXPECT_EQ(*fertile, (engine::DayRange{start + days(c.first), start + days(c.last)}));
        }
        EXPECT_EQ(engine::phaseDays(start, c.length, engine::CyclePhase::Menstruation),
                  (engine::DayRange{start, start + days(4)}));
        const auto predicted = engine::predictCycles(start - days(c.length), c.length, start, 1);
        ASSERT_EQ(predicted.size(), 1u);
        EXPECT_EQ(predicted[0].fertile, fertile);
        EXPECT_EQ(predicted[0].period, (engine::DayRange{start, start + days(4)}));
    }
}

TEST(Diary, PredictionsEndAtTheLastDate)
{
    const Date latest = engine::kLastDate - days(40);
    const auto predictions = engine::predictCycles(latest, 30, latest);
    ASSERT_EQ(predictions.size(), 1u);
    EXPECT_EQ(predictions[0].start, latest + days(30));
    EXPECT_FALSE(predictions[0].fertile); // it would end past the last date
    EXPECT_EQ(predictions[0].period.last, latest + days(34));
}

// Days as letters: M, S, F for menstruation, safe, fertile; lower case when
// predicted.
std::string phaseLetters(const std::vector<engine::CycleDay>& run)
{
    std::string out;
    for (const engine::CycleDay& d : run) {
        const char letter = "MSF"[static_cast<int>(d.phase)];
        out += d.predicted ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    return out;
}

TEST(Diary, StripDaysFromRecordsLearnedLengthAndFields)
{
    // Cycles of 28 and 26 days, a missed one of 75, then 28 (learned: 28);
    // the cycle window's fields say 2026-12-20 and 30 days.
    const std::vector<Date> starts{makeDate(2027, 1, 1), makeDate(2027, 1, 29),
                                   makeDate(2027, 2, 24), makeDate(2027, 5, 10),
                                   makeDate(2027, 6, 7)};
    const Date fields = makeDate(2026, 12, 20);
    struct Case {
        const char* what;
        Date from;
        std::string letters;
    };
    const Case cases[] = {
        // The fields' 30-day cycle (index 9 on 12-29), then the first
        // recorded cycle by its own 28 days.
        {"before the earliest start", makeDate(2026, 12, 29), "SSFMMMMMSSSSFFF"},
        // The end of the 26-day cycle, the missed cycle's recorded period,
        // then the fields' cycle (index 11 on 3-1).
        {"a missed cycle", makeDate(2027, 2, 20), "SSSSMMMMMFFF"},
        // The latest start's recorded period, then whole learned cycles.
        {"from the latest start", makeDate(2027, 6, 5), "SSMMMMMssssfffffffffssssssssssmm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run =
            engine::diaryCycleDays(starts, fields, 30, c.from, static_cast<int>(c.letters.size()));
        EXPECT_EQ(phaseLetters(run), c.letters);
        EXPECT_EQ(run.front().day, c.from);
    }
    // Starts in any order, a repeated one counted once.
    std::vector<Date> shuffled{starts[3], starts[0], starts[4], starts[1], starts[2], starts[0]};
    EXPECT_EQ(engine::diaryCycleDays(shuffled, fields, 30, makeDate(2026, 12, 1), 400),
              engine::diaryCycleDays(starts, fields, 30, makeDate(2026, 12, 1), 400));
}

TEST(Diary, StripDaysWithoutALearnedLength)
{
    const Date fields = makeDate(2027, 1, 20);
    // No starts: the fields' days exactly.
    EXPECT_EQ(engine::diaryCycleDays({}, fields, 28, makeDate(2026, 1, 1), 800),
              engine::cycleDays(fields, 28, makeDate(2026, 1, 1), 800));
    struct Case {
        const char* what;
        std::vector<Date> starts;
        Date from;
        std::string letters;
    };
    const Case cases[] = {
        // One start: its period amid the fields' cycle (1-30 is index 10).
        {"one start", {makeDate(2027, 2, 1)}, makeDate(2027, 1, 30), "FFMMMMMFSS"},
        // Only a missed cycle: the newer start's period, the fields' around
        // it (4-18 is index 4).
        {"a missed cycle only",
         {makeDate(2027, 2, 1), makeDate(2027, 4, 20)},
         makeDate(2027, 4, 18),
         "MSMMMMMFFF"},
        // A short recorded cycle by its own 18 days: fertile 5-7.
        {"a short cycle",
         {makeDate(2027, 2, 1), makeDate(2027, 2, 19), makeDate(2027, 3, 20)},
         makeDate(2027, 2, 1),
         "MMMMMFFFSSSSSSSSSSMMMMM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = engine::diaryCycleDays(c.starts, fields, 28, c.from,
                                                static_cast<int>(c.letters.size()));
        EXPECT_EQ(phaseLetters(run), c.letters);
    }
    // None past the last date.
    EXPECT_EQ(
        engine::diaryCycleDays({makeDate(2027, 2, 1)}, fields, 28, engine::kLastDate, 5).size(),
        1u);
}

TEST(Diary, NewStartRule)
{
    const Date today = makeDate(2027, 3, 10);
    const std::vector<Date> recorded{makeDate(2027, 1, 30), makeDate(2027, 3, 1)};
    using engine::StartConflict;
    struct Case {
        Date start;
        std::optional<StartConflict> conflict;
        Date named;
    };
    const Case cases[] = {
        {makeDate(2027, 3, 11), StartConflict::Future, today},
        {makeDate(2027, 3, 1), StartConflict::AlreadyRecorded, makeDate(2027, 3, 1)},
        {makeDate(2027, 3, 10), StartConflict::SamePeriod, makeDate(2027, 3, 1)},  // 9 after
        {makeDate(2027, 2, 15), StartConflict::SamePeriod, makeDate(2027, 3, 1)},  // 14 before
        {makeDate(2027, 2, 13), StartConflict::SamePeriod, makeDate(2027, 1, 30)}, // 14 after
        {makeDate(2027, 2, 14), std::nullopt, {}}, // 15 days from either
        {makeDate(2027, 1, 15), std::nullopt, {}}, // 15 before the oldest
        {today, StartConflict::SamePeriod, makeDate(2027, 3, 1)},
        {makeDate(1900, 1, 1), std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.start));
        const auto refusal = engine::checkNewStart(recorded, c.start, today);
        ASSERT_EQ(refusal.has_value(), c.conflict.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->conflict, *c.conflict);
            EXPECT_EQ(refusal->start, c.start);
            EXPECT_EQ(refusal->recorded, c.named);
        }
    }
    EXPECT_FALSE(engine::checkNewStart({}, today, today));
    EXPECT_FALSE(engine::checkNewStart(recorded, makeDate(2027, 3, 16), today + days(10)));
}

} // namespace
