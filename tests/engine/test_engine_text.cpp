// SPDX-License-Identifier: GPL-3.0-or-later
// Number and date texts: the general number format, the percent readout,
// integer reading and the year-month-day date text.

#include "ErrorOf.h"
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Date;
using engine::makeDate;

// A plain double goes through the general number format. Zero loses its sign, the exponent is
// written without a plus or padding, and small values turn to the exponent form between 0.0001 and
// 1E-5.
TEST(NumberText, GeneralFormat)
{
    struct Case {
        double value;
        const char* text;
    };
    // The rows sit on both sides of each switch of form. 0.1 + 0.2 is held as 0.30000000000000004,
    // so its noise is in the 17th digit and falls away, while 1e15 needs a 16th digit before the
    // point and so takes the exponent form.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {100.0, "100"},
        {-100.0, "-100"},
        {7.5, "7.5"},
        {99.8876717191404, "99.8876717191404"},
        {-0.0407346398941426, "-0.0407346398941426"},
        {1.49011611938477e-8, "1.49011611938477E-8"},
        {-1.5e-7, "-1.5E-7"},
        {1e-5, "1E-5"},
        {0.0001, "0.0001"},
        {0.1 + 0.2, "0.3"},                      // rounded to 15 digits
        {2.0 / 3.0, "0.666666666666667"},        // last digit rounded, not cut
        {99.99999792586128, "99.9999979258613"}, //
        {999999999999999.0, "999999999999999"},  // largest positional
        {1e15, "1E15"},
        {123456789012345678.0, "1.23456789012346E17"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::generalText(c.value), c.text) << "value " << c.value;
    }
}

// The readout is made from the characters of the general text, not from the number, so it inherits
// that text's form, exponent included.
TEST(NumberText, PercentTextCutsTheGeneralText)
{
    struct Case {
        double value;
        const char* text;
    };
    // The rows fit a cut after four characters, or five when a minus sign leads:
    // "99.8876717191404" leaves "99.8", "-81.4647547" leaves "-81.4" and "-1.5E-7" leaves "-1.5E".
    // Shorter texts such as "7.5" stay whole. Any change to the general format therefore shows up
    // here too.
    const Case cases[] = {
        {100.0, "100%"},
        {7.5, "7.5%"},
        {5.12345, "5.12%"},
        {0.0, "0%"},
        {-100.0, "-100%"},
        {99.99999792586128, "99.9%"}, // a cut: rounding would give 100
        {99.8876717191404, "99.8%"},
        {-81.4647547, "-81.4%"},
        {-0.0407346398941426, "-0.04%"},
        {-5.0, "-5%"},
        {1.49011611938477e-8, "1.49%"}, // the cut keeps the mantissa only
        {-1.5e-7, "-1.5E%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::percentText(c.value), c.text) << "value " << c.value;
    }
}

// Leading blanks, one sign and leading zeros are accepted, up to both ends of the 32-bit range.
TEST(NumberText, ReadIntAcceptsDecimal32BitIntegers)
{
    struct Case {
        const char* text;
        int value;
    };
    // The lowest value is spelled as -2147483647 - 1 because the literal 2147483648 does not fit a
    // 32-bit int, and the minus sign is applied only after the literal has its type.
    const Case cases[] = {
        {"0", 0},
        {"-1", -1},
        {" 42", 42},
        {"   7", 7},
        {"+7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::readInt(c.text), c.value) << "'" << c.text << "'";
    }
}

// Blanks are allowed in front only, so "42 " and "4 2" fail although " 42" reads. 2147483648 and
// -2147483649 are each one past the range and must be refused, not wrapped.
TEST(NumberText, ReadIntRefusesEverythingElse)
{
    for (const char* text : {"", " ", "-", "+", "abc", "42 ", "4 2", "99999999999", "2147483648",
                             "-2147483649", "0x10", "1.5", "--1", "+-1", "1e3"}) {
        // The message quotes the text exactly as given, blanks included. The std::string around it
        // is needed because two character pointers cannot be joined with +.
        EXPECT_EQ(errorOf([&] { engine::readInt(text); }),
                  "'" + std::string(text) + "' is not a valid integer value");
    }
    // The whole message is spelled out once here, since the loop above assembles its expectation
    // from the input.
    EXPECT_EQ(errorOf([] { engine::readInt("abc"); }), "'abc' is not a valid integer value");
}

TEST(NumberText, IntText)
{
    EXPECT_EQ(engine::intText(0), "0");
    EXPECT_EQ(engine::intText(-5), "-5");
    // Five digits show that no thousands separator is put in.
    EXPECT_EQ(engine::intText(21252), "21252");
}

// Only the year is padded, to four digits; month and day keep their natural width, so the length
// of the text varies from 8 to 10 characters.
TEST(DateText, WritesYearMonthDayWithoutLeadingZeros)
{
    struct Case {
        Date date;
        const char* text;
    };
    const Case cases[] = {
        {makeDate(2002, 10, 1), "2002-10-1"},  {makeDate(2002, 10, 10), "2002-10-10"},
        {makeDate(2002, 1, 9), "2002-1-9"},    {makeDate(2000, 2, 29), "2000-2-29"},
        {makeDate(999, 12, 31), "0999-12-31"}, {makeDate(75, 3, 4), "0075-3-4"},
        {makeDate(1, 1, 1), "0001-1-1"},       {makeDate(9999, 12, 31), "9999-12-31"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::dateText(c.date), c.text);
    }

    // The string starts non-empty so that an append which cleared its target would fail.
    std::string out = "x";
    engine::appendDateText(out, makeDate(2026, 12, 15));
    EXPECT_EQ(out, "x2026-12-15");
}

// Here each part has a fixed width, which makes the text ten characters long for every year from 1
// to 9999.
TEST(DateText, IsoFormPadsMonthDayAndYear)
{
    EXPECT_EQ(engine::isoDateText(makeDate(2027, 8, 8)), "2027-08-08");
    EXPECT_EQ(engine::isoDateText(makeDate(2002, 10, 10)), "2002-10-10");
    EXPECT_EQ(engine::isoDateText(makeDate(75, 3, 4)), "0075-03-04");
    EXPECT_EQ(engine::isoDateText(makeDate(9999, 12, 31)), "9999-12-31");
}

TEST(DateText, RoundTripsEveryWrittenDate)
{
    // Every day of a few centuries, including years below 1000 whose
    // four-digit text must not fall into the two-digit year window.
    for (const auto& [from, to] : {std::pair{makeDate(1, 1, 1), makeDate(130, 1, 1)},
                                   std::pair{makeDate(990, 1, 1), makeDate(1010, 1, 1)},
                                   std::pair{makeDate(1890, 1, 1), makeDate(2110, 1, 1)},
                                   std::pair{makeDate(9990, 1, 1), makeDate(9999, 12, 31)}}) {
        // The end date is included, so 9999-12-31 itself is read back. Stepping by days brings in
        // each leap day without special handling.
        for (Date d = from; d <= to; d += std::chrono::days(1)) {
            const std::string text = engine::dateText(d);
            // ASSERT stops at the first mismatch; the ranges hold well over a hundred thousand
            // days, and one fault could otherwise report on each of them. Had "0075-3-4" been
            // taken for a short year, it would come back as 1975.
            ASSERT_EQ(engine::readDate(text, 2002), d) << text;
        }
    }
}

TEST(DateText, ReadsBlanksAndShortYears)
{
    struct Case {
        const char* text;
        int currentYear;
        Date date;
    };
    // The number of digits decides how a year is read, not its value: "75" is placed in the
    // window, "0075" is the year 75. For 2002 the window is 1952..2051, so 52 gives 1952 and 51
    // gives 2051; for 2026 it is 1976..2075, which moves 75 from 1975 to 2075.
    const Case cases[] = {
        {"2002-10-1", 2002, makeDate(2002, 10, 1)},
        {"2002-01-09", 2002, makeDate(2002, 1, 9)},
        {" 2002- 10- 1", 2002, makeDate(2002, 10, 1)},
        {"  2002  -10 - 1", 2002, makeDate(2002, 10, 1)},
        {"75-1-1", 2002, makeDate(1975, 1, 1)},
        {"40-1-1", 2002, makeDate(2040, 1, 1)},
        {"52-1-1", 2002, makeDate(1952, 1, 1)}, // the window's first year
        {"51-12-31", 2002, makeDate(2051, 12, 31)},
        {"0-1-1", 2002, makeDate(2000, 1, 1)},
        {"5-6-7", 2002, makeDate(2005, 6, 7)},
        {"76-1-1", 2026, makeDate(1976, 1, 1)},
        {"75-1-1", 2026, makeDate(2075, 1, 1)},
        {"999-1-1", 2002, makeDate(999, 1, 1)}, // three digits: as written
        {"0075-1-1", 2002, makeDate(75, 1, 1)},
        {"2000-2-29", 2002, makeDate(2000, 2, 29)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::readDate(c.text, c.currentYear), c.date)
            << "'" << c.text << "' in " << c.currentYear;
    }
}

TEST(DateText, ShortYearWindowThatBeginsBeforeYearOne)
{
    // The window runs from 50 years before the current year to 49 after it,
    // even where it starts below year 0; a year outside 1..9999 is no date.
    struct Case {
        const char* text;
        int currentYear;
        Date date; // Date{} when refused
    };
    // In year 11 the window is -39..60, so 60 stays 60 but 61 becomes -39 and is refused. In year
    // 50 it is 0..99, where 0 means year 0 and is refused; in year 51 it is 1..100, where 0 means
    // 100.
    const Case cases[] = {
        {"60-1-1", 11, makeDate(60, 1, 1)},
        {"61-1-1", 11, Date{}},
        {"94-1-1", 11, Date{}},
        {"49-1-1", 1, makeDate(49, 1, 1)},
        {"50-1-1", 1, makeDate(50, 1, 1)},
        {"51-1-1", 1, Date{}},
        {"0-1-1", 1, Date{}},
        {"99-12-31", 49, Date{}},
        {"99-12-31", 50, makeDate(99, 12, 31)},
        {"0-1-1", 50, Date{}},
        {"0-1-1", 51, makeDate(100, 1, 1)},
        {"99-1-1", 51, makeDate(99, 1, 1)},
    };
    for (const Case& c : cases) {
        // Date{} marks a refusal, which works only while no row expects that very date as its
        // result.
        if (c.date != Date{}) {
            EXPECT_EQ(engine::readDate(c.text, c.currentYear), c.date)
                << "'" << c.text << "' in " << c.currentYear;
        } else {
            EXPECT_EQ(errorOf([&] { engine::readDate(c.text, c.currentYear); }),
                      "'" + std::string(c.text) + "' is not a valid date and time")
                << "in " << c.currentYear;
        }
    }
}

// A date must use up the whole text, with hyphens between exactly three numbers, and must exist in
// the calendar: 1900-2-29 fails because 1900 was no leap year.
TEST(DateText, RefusesTextsThatAreNoDate)
{
    for (const char* text :
         {"", " ", "abc", "2002", "2002-1", "2002-1-", "2002-13-1", "2002-0-1", "2002-1-0",
          "2002-2-30", "1900-2-29", "2002-4-31", "2002/1/1", "2002.1.1", "2002-1-1x", "-2002-1-1",
          "2002--1-1", "0000-1-1", "10000-1-1", "2002-1-1-1",
          // Day numbers past 255 once wrapped round into real days.
          "2002-10-257", "2002-1-256", "2002-1-288", "2002-1-999999", "2002-1-32"}) {
        // The day has to be checked at full width before it is narrowed: in eight bits 257 leaves
        // 1, and "2002-10-257" would read as 2002-10-1.
        EXPECT_EQ(errorOf([&] { engine::readDate(text, 2002); }),
                  "'" + std::string(text) + "' is not a valid date and time");
    }
}

TEST(Errors, FileReports)
{
    // what() gives a character pointer, so the comparison must be by content. The temporary Error
    // lives until the comparison is done, which keeps that pointer valid.
    EXPECT_STREQ(engine::Error::cannotOpen("/x/Rirozu.nam").what(),
                 "Cannot open file /x/Rirozu.nam");
    EXPECT_STREQ(engine::Error::cannotCreate("a.txt").what(), "Cannot create file a.txt");
}

} // namespace
