// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan.h"

#include "day_model.h"
#include "numbers.h"

#include <algorithm>
#include <array>

namespace engine {

// Scores runs of days for two birthdays and turns the good ones into list entries, whose text can
// be read back into a score and a date. walkScores serves both the entry list and the plain score
// array: it derives each party's phases once from the day counts, then steps them a day at a time
// and looks their values up in tables. goodDayEntry sets the layout that entryDateText and
// entryScore take apart, so a change to it has to be made in all three.
int boundSpan(int span)
{
    return std::clamp(span, kSpanMin, kSpanMax);
}

std::string goodDayEntry(int score, Date day)
{
    std::string entry = std::to_string(score);
    entry += "  ";
    appendDateText(entry, day);
    return entry;
}

std::string_view entryDateText(std::string_view entry)
{
    std::size_t pos = 0;
    while (pos < entry.size() && entry[pos] >= '0' && entry[pos] <= '9') {
        ++pos;
    }
    // Skips the two blanks unchecked. An entry that ends before or at this point gives an empty
    // view; otherwise the view points into the caller's text and is valid only as long as that
    // text.
    pos += 2;
    return pos < entry.size() ? entry.substr(pos) : std::string_view{};
}

Date entryDate(std::string_view entry, int currentYear)
{
    return readDate(entryDateText(entry), currentYear);
}

int entryScore(std::string_view entry)
{
    // Three characters hold the largest score: "100  ..." gives "100", while "64  ..." gives "64 "
    // and needs the trimming below.
    std::string_view head = entry.substr(0, 3);
    while (!head.empty() && head.front() == ' ') {
        head.remove_prefix(1);
    }
    while (!head.empty() && head.back() == ' ') {
        head.remove_suffix(1);
    }
    return readInt(head);
}

namespace {

// The penalised values of one rhythm for every phase -(L-1)..L-1, computed
// by the day model itself so the scan agrees with it bit for bit.
template <int L> struct RhythmTable {
    std::array<float, 2 * L - 1> values{};

    RhythmTable()
    {
        // Negative phases are included because % keeps the sign of a day count before the
        // birthday.
        for (int p = -(L - 1); p <= L - 1; ++p) {
            // Shifts the phase to a zero-based index: with L = 23, phase -22 is at 0, phase 0 at
            // 22 and phase 22 at 44.
            values[static_cast<std::size_t>(p + L - 1)] = penalisedValue(p, L);
        }
    }

    float operator[](int p) const { return values[static_cast<std::size_t>(p + L - 1)]; }
};

// A phase that follows its day count one day at a time without dividing.
template <int L> struct RunningPhase {
    int count;
    int value;

    // The start may be negative; value then lies in -(L-1)..0, as the table expects.
    explicit RunningPhase(int start) : count(start), value(start % L) {}

    void advance()
    {
        ++count;
        // The wrap depends on the side of day 0, so that value stays equal to count % L. With L =
        // 23, going from count 22 to 23 turns 22 into 0.
        if (count > 0) {
            value = value == L - 1 ? 0 : value + 1;
        } else {
            // Going from count -23 to -22 turns 0 into -22; from -1 to 0 the value simply rises to
            // 0.
            value = value == 0 ? -(L - 1) : value + 1;
        }
    }
};

struct PartyRun {
    RunningPhase<kRhythmLengths[0]> intellectual;
    RunningPhase<kRhythmLengths[1]> physical;
    RunningPhase<kRhythmLengths[2]> emotional;

    explicit PartyRun(int count) : intellectual(count), physical(count), emotional(count) {}

    void advance()
    {
        intellectual.advance();
        physical.advance();
        emotional.advance();
    }
};

} // namespace

namespace {

// Calls visit(offset, score) for `count` days from `from` on, walking the
// phases a day at a time over tables of the day model's own values.
template <typename Visit> void walkScores(Date birthdayA, Date birthdayB, Date from, int count,
                                          Visit visit)
{
    // Being static, the tables are filled on the first call and shared by later ones.
    static const RhythmTable<kRhythmLengths[0]> intellectual;
    static const RhythmTable<kRhythmLengths[1]> physical;
    static const RhythmTable<kRhythmLengths[2]> emotional;

    const int gap = birthdayGap(birthdayA, birthdayB);
    const int base = dayCount(birthdayB, from);
    PartyRun b(base);
    // A's day count is B's plus the birthday gap, so both parties are followed from the same date.
    PartyRun a(base + gap);
    for (int offset = 0; offset < count; ++offset) {
        const double combined =
            combinedRhythm(intellectual[b.intellectual.value], intellectual[a.intellectual.value],
                           physical[b.physical.value], physical[a.physical.value],
                           emotional[b.emotional.value], emotional[a.emotional.value]);
        // The visit comes before the advance, so offset 0 is `from` itself.
        visit(offset, dayScore(combined));
        b.advance();
        a.advance();
    }
}

} // namespace

void appendGoodDayEntries(std::vector<std::string>& out, Date birthdayA, Date birthdayB,
                          Date chartDate, int span, int floor)
{
    // Nothing is listed past the last date that reads back as a date.
    span = std::min(span, daysBetween(chartDate, kLastDate) + 1);
    // Also reached when the chart date lies past kLastDate; `out` is then left as it was.
    if (span <= 0) {
        return;
    }
    walkScores(birthdayA, birthdayB, chartDate, span, [&](int offset, int score) {
        if (offset == 0 || score >= floor) {
            out.push_back(goodDayEntry(score, chartDate + std::chrono::days(offset)));
        }
    });
}

void dayScores(Date birthdayA, Date birthdayB, Date from, int count, int* scores)
{
    // The caller provides room for `count` scores, with scores[0] belonging to `from`. Unlike the
    // entry scan, this walk is not cut at kLastDate.
    walkScores(birthdayA, birthdayB, from, count,
               [scores](int offset, int score) { scores[offset] = score; });
}

std::vector<std::string> goodDayEntries(Date birthdayA, Date birthdayB, Date chartDate, int span,
                                        int floor)
{
    std::vector<std::string> entries;
    appendGoodDayEntries(entries, birthdayA, birthdayB, chartDate, span, floor);
    return entries;
}

void sortEntriesAsText(std::vector<std::string>& entries)
{
    // Folds ASCII letters only, independent of the locale.
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const std::string& a, const std::string& b) {
                         return std::lexicographical_compare(
                             a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
                                 // Compared as unsigned, so bytes above 127 sort after ASCII even
                                 // where char is signed. A blank sorts below the digits, which
                                 // puts "9  " before "95".
                                 return static_cast<unsigned char>(lower(x)) <
                                        static_cast<unsigned char>(lower(y));
                             });
                     });
}

} // namespace engine
