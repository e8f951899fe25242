// SPDX-License-Identifier: GPL-3.0-or-later
// The good-day calendar as libical reads it back, and the fertile days.
#include "engine/engine.h"
#include "ics/GoodDayCalendar.h"

#include <libical/ical.h>

#include <gtest/gtest.h>

#include <QString>

#include <set>
#include <string>
#include <vector>

using engine::Date;

namespace {

Date ymd(int y, int m, int d)
{
    return engine::makeDate(y, m, d);
}

// One VEVENT copied out into plain values, so that it outlives the libical tree it was read from.
struct Event {
    std::string uid, summary, description, start, end;
    // True when libical read a bare date with no time of day. The start and end texts drop the
    // time, so only these flags tell an all-day event from a timed one.
    bool startIsDate = false, endIsDate = false;
    std::string stamp;
};

std::string dateString(icaltimetype t)
{
    // Ten characters and the terminator fit for four-digit years; snprintf would cut a longer text
    // instead of overrunning the buffer.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

// The events of a calendar text, as libical parses them.
std::vector<Event> parse(const QByteArray& bytes, std::string* version = nullptr)
{
    // libical returns a tree that the caller must free, or null when it can make nothing of the
    // text.
    icalcomponent* calendar = icalparser_parse_string(bytes.constData());
    EXPECT_NE(calendar, nullptr);
    std::vector<Event> events;
    // EXPECT_NE records the failure but goes on, and ASSERT cannot be used in a function that
    // returns a value, so the null case leaves by hand. The version is then left as the caller set
    // it.
    if (!calendar) {
        return events;
    }
    EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
    // libical keeps going over a bad line and notes the error inside the tree, so a parse that
    // succeeded still has to be checked for errors.
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    if (version) {
        icalproperty* p = icalcomponent_get_first_property(calendar, ICAL_VERSION_PROPERTY);
        *version = p ? icalproperty_get_version(p) : "";
    }
    // The position of this walk is stored in the calendar component itself, so the loop body must
    // not start another component walk on the same calendar.
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        Event event;
        // libical returns null for a property that is absent, and a std::string must not be built
        // from null. An absent property and an empty one therefore both end up as "".
        event.uid = icalcomponent_get_uid(e) ? icalcomponent_get_uid(e) : "";
        event.summary = icalcomponent_get_summary(e) ? icalcomponent_get_summary(e) : "";
        event.description =
            icalcomponent_get_description(e) ? icalcomponent_get_description(e) : "";
        event.start = dateString(icalcomponent_get_dtstart(e));
        event.startIsDate = icalcomponent_get_dtstart(e).is_date;
        event.end = dateString(icalcomponent_get_dtend(e));
        event.endIsDate = icalcomponent_get_dtend(e).is_date;
        // The returned text sits in a buffer that libical manages and reuses; the assignment to a
        // std::string keeps a copy.
        event.stamp = icaltime_as_ical_string(icalcomponent_get_dtstamp(e));
        events.push_back(event);
    }
    // This must come after the loop, because the texts libical handed out belong to the tree.
    // Freeing the calendar frees its events as well.
    icalcomponent_free(calendar);
    return events;
}

// Three good days and two fertile days, with no predictions, which makes five events.
calendar::Contents sample()
{
    calendar::Contents c;
    // A year's last day (its event ends in the next year) and a leap day.
    c.goodDays = {{ymd(2027, 8, 8), 92}, {ymd(2027, 12, 31), 9}, {ymd(2028, 2, 29), 100}};
    c.description = calendar::goodDayDescription("1000", "71");
    c.fertileDays = {ymd(2027, 8, 10), ymd(2027, 8, 11)};
    c.uidTag = "19800308-19820501";
    // A fixed UTC time makes the stamp predictable: it must come out as 20270801T093005Z.
    c.stamp = QDateTime(QDate(2027, 8, 1), QTime(9, 30, 5), Qt::UTC);
    return c;
}

} // namespace

TEST(Calendar, ReadsBackWithLibical)
{
    std::string version;
    const std::vector<Event> events = parse(calendar::calendarBytes(sample()), &version);
    EXPECT_EQ(version, "2.0");
    // The loop below uses the event index on a table of five rows, so a different count has to end
    // the test here.
    ASSERT_EQ(events.size(), 5u);
    // The end of an all-day event is the first day after it, hence 2028-02-29 to 2028-03-01. Rows
    // follow the order of the events, good days before fertile days; the two adjoining fertile
    // days remain two events.
    const struct {
        const char *start, *end, *summary, *description;
    } expected[] = {
        {"2027-08-08", "2027-08-09", "好日子 92分", "出生日相隔: 1000天  满分: 71分"},
        {"2027-12-31", "2028-01-01", "好日子 9分", "出生日相隔: 1000天  满分: 71分"},
        {"2028-02-29", "2028-03-01", "好日子 100分", "出生日相隔: 1000天  满分: 71分"},
        {"2027-08-10", "2027-08-11", "受孕期", ""},
        {"2027-08-11", "2027-08-12", "受孕期", ""},
    };
    std::set<std::string> uids;
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].start, expected[i].start);
        EXPECT_EQ(events[i].end, expected[i].end);
        EXPECT_TRUE(events[i].startIsDate);
        EXPECT_TRUE(events[i].endIsDate);
        EXPECT_EQ(events[i].summary, expected[i].summary);
        EXPECT_EQ(events[i].description, expected[i].description);
        EXPECT_EQ(events[i].stamp, "20270801T093005Z");
        EXPECT_NE(events[i].uid.find("@jiepaixing"), std::string::npos);
        EXPECT_NE(events[i].uid.find("19800308-19820501"), std::string::npos);
        uids.insert(events[i].uid);
    }
    EXPECT_EQ(uids.size(), events.size()) << "every UID is unique";
}

// These checks look at the raw bytes, since a tolerant parser could accept line ends or lengths
// that the format does not allow.
TEST(Calendar, FileFormIsStandard)
{
    calendar::Contents c = sample();
    // Long enough to be folded, with characters that must be escaped.
    c.description = QString("出生日相隔: -----------天  满分: 100分; 备注, 甲方\\乙方").repeated(3);
    const QByteArray bytes = calendar::calendarBytes(c);
    // Decoding replaces a broken sequence with U+FFFD, so the bytes come back unchanged only if no
    // fold has split a multi-byte character.
    EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << "valid UTF-8";
    EXPECT_TRUE(bytes.startsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(bytes.endsWith("END:VCALENDAR\r\n"));
    // The line breaks on both sides make this match a complete line, not a part of a longer one.
    EXPECT_TRUE(bytes.contains("\r\nDTSTART;VALUE=DATE:20271231\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nDTEND;VALUE=DATE:20280101\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nPRODID:"));
    bool folded = false;
    // Splitting at LF leaves the CR on each line. A line that starts with a space continues the
    // one before it.
    for (const QByteArray& line : bytes.split('\n')) {
        EXPECT_LE(line.size(), 76) << line.constData(); // 75 octets and the CR
        folded = folded || line.startsWith(' ');
    }
    // Without this, the length check would also pass on a calendar in which nothing needed
    // folding.
    EXPECT_TRUE(folded);
    // Folding and escaping undo exactly.
    const std::vector<Event> events = parse(bytes);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(QString::fromStdString(events[0].description), c.description);
}

// An event needs the following day for its end, so an event on kLastDay, 3000-12-30, ends on
// 3000-12-31.
TEST(Calendar, DaysPastTheLastDayAreRefused)
{
    calendar::Contents c;
    c.goodDays = {{calendar::kLastDay, 80}};
    std::vector<Event> events = parse(calendar::calendarBytes(c));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].start, "3000-12-30");
    EXPECT_EQ(events[0].end, "3000-12-31");

    const Date past = calendar::kLastDay + std::chrono::days(1);
    // Each list is tried alone, so both the good days and the fertile days have to be checked for
    // the limit.
    for (const bool fertile : {false, true}) {
        calendar::Contents late;
        if (fertile) {
            late.fertileDays = {past};
        } else {
            late.goodDays = {{past, 80}};
        }
        try {
            calendar::calendarBytes(late);
            // ADD_FAILURE lets the loop go on, so the second list is tried even when the first was
            // not refused.
            ADD_FAILURE() << "no refusal";
        } catch (const engine::Error& e) {
            EXPECT_STREQ(e.what(), "3000-12-30以后的日子无法存入日历文件，请存为文本文件。");
        }
    }
}

TEST(Calendar, EmptyListIsStillACalendar)
{
    std::string version;
    // An empty result alone could also mean a failed parse, but parse() reports that itself, and
    // the version below would then stay empty.
    EXPECT_TRUE(parse(calendar::calendarBytes({}), &version).empty());
    EXPECT_EQ(version, "2.0");
}

TEST(Calendar, FertileDays)
{
    // A 28-day cycle from 2027-3-1: cycle days 9..17 are fertile.
    const struct {
        int length;
        Date from;
        // How many days are looked through, the first included: 12 days from 3-1 end at 3-12, so
        // only 3-10..3-12 of the fertile days 3-10..3-18 are found. Zero or less finds none.
        int count;
        std::vector<Date> expected;
    } cases[] = {
        {28, ymd(2027, 3, 1), 12, {ymd(2027, 3, 10), ymd(2027, 3, 11), ymd(2027, 3, 12)}},
        {28, ymd(2027, 3, 18), 3, {ymd(2027, 3, 18)}},
        {28, ymd(2027, 3, 19), 19, {}},
        {28, ymd(2027, 3, 30), 10, {ymd(2027, 4, 7), ymd(2027, 4, 8)}},
        {28, ymd(2027, 2, 28), 0, {}},
        {28, ymd(2027, 2, 28), -5, {}},
        // Days before the last period start repeat the cycle backwards.
        {28, ymd(2027, 2, 17), 3, {ymd(2027, 2, 17), ymd(2027, 2, 18)}},
        // A length the cycle window would not keep is bounded like there.
        {5, ymd(2027, 3, 1), 7, {ymd(2027, 3, 6), ymd(2027, 3, 7)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        SCOPED_TRACE(engine::dateText(c.from));
        // The next cycle starts on 3-29 and its fertile days on 4-7, so 19 days from 3-19 end at
        // 4-6, just short of them. Backwards, the cycle before starts on 2-1 and its day 17 is
        // 2-18, so 2-19 is left out. In the last row 3-6 is cycle day 5, which a cycle of five
        // days, 0..4, would not have.
        const auto days = calendar::fertileDays(ymd(2027, 3, 1), c.length, c.from, c.count);
        EXPECT_EQ(days, c.expected);
    }
}

TEST(Calendar, PredictedCyclesReplaceTheirForerunners)
{
    // Learned 29 days from a latest start 2027-3-1: periods of five days,
    // fertile days 10 to 18 of each cycle.
    calendar::Contents first;
    first.uidTag = "19800308-19820501";
    first.learnedLength = 29;
    first.predictions = engine::predictCycles(ymd(2027, 3, 1), 29, ymd(2027, 3, 10));
    const std::vector<Event> events = parse(calendar::calendarBytes(first));
    // Three cycles, each with a period and a fertile span. The starts are 29 days apart: 3-1, then
    // 3-30, 4-28 and 5-27. The first fertile span is 3-30 plus 10 to 18 days, 4-9..4-17, and ends
    // on 4-18 in the file.
    ASSERT_EQ(events.size(), 6u);
    const struct {
        const char *uid, *summary, *start, *end;
    } expected[] = {
        {"predicted-period-1", "预测月经期", "2027-03-30", "2027-04-04"},
        {"predicted-fertile-1", "预测受孕期", "2027-04-09", "2027-04-18"},
        {"predicted-period-2", "预测月经期", "2027-04-28", "2027-05-03"},
        {"predicted-fertile-2", "预测受孕期", "2027-05-08", "2027-05-17"},
        {"predicted-period-3", "预测月经期", "2027-05-27", "2027-06-01"},
        {"predicted-fertile-3", "预测受孕期", "2027-06-06", "2027-06-15"},
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(expected[i].uid);
        // The UID is built from the kind, the cycle's place in the forecast and the tag. It holds
        // no date, which is what lets a later export take over the same events.
        EXPECT_EQ(events[i].uid, std::string(expected[i].uid) + "-19800308-19820501@jiepaixing");
        EXPECT_EQ(events[i].summary, expected[i].summary);
        EXPECT_EQ(events[i].start, expected[i].start);
        EXPECT_EQ(events[i].end, expected[i].end); // the day after the last
        EXPECT_TRUE(events[i].startIsDate && events[i].endIsDate);
        EXPECT_EQ(events[i].description,
                  "按周期记录推算，学习周期 29 天；仅供参考，不能用于避孕。");
    }

    // A later export, after a new start was recorded: other dates, the same
    // UIDs, so a calendar replaces the old predictions.
    calendar::Contents later = first;
    later.learnedLength = 30;
    later.predictions = engine::predictCycles(ymd(2027, 3, 31), 30, ymd(2027, 4, 2));
    const std::vector<Event> again = parse(calendar::calendarBytes(later));
    ASSERT_EQ(again.size(), events.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].uid, events[i].uid);
        // The dates must really have moved, or equal UIDs would prove nothing: the first period is
        // now 3-31 plus 30 days, 4-30 instead of 3-30.
        EXPECT_NE(again[i].start, events[i].start);
    }
    // A cycle too short for fertile days gives its period alone.
    calendar::Contents shortCycle;
    // The last argument asks for a single cycle. With no uidTag set, the UID below has no tag and
    // no hyphen for it either.
    shortCycle.predictions = engine::predictCycles(ymd(2027, 3, 1), 15, ymd(2027, 3, 1), 1);
    const std::vector<Event> alone = parse(calendar::calendarBytes(shortCycle));
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].uid, "predicted-period-1@jiepaixing");
}

TEST(Calendar, AFertileDayIsListedOnce)
{
    // The cycle window's fields hold the diary's latest start and learned
    // length, so their fertile days 4-9..4-17 are the first prediction's:
    // those days come once, as the prediction; 4-8 and 4-18 (another
    // length typed in the fields) keep their own "受孕期".
    calendar::Contents c;
    c.learnedLength = 29;
    c.predictions = engine::predictCycles(ymd(2027, 3, 1), 29, ymd(2027, 3, 10), 1);
    // Eleven days go in, 4-8 to 4-18, of which the nine from 4-9 to 4-17 are covered by the
    // prediction.
    for (Date d = ymd(2027, 4, 8); d <= ymd(2027, 4, 18); d += std::chrono::days(1)) {
        c.fertileDays.push_back(d);
    }
    std::vector<std::string> fertile;
    for (const Event& e : parse(calendar::calendarBytes(c))) {
        // The predicted period is left out, as only fertile events matter here.
        if (e.summary != "预测月经期") fertile.push_back(e.start + " " + e.summary);
    }
    // The order is by kind, not by date: single fertile days come before the predictions, so 4-18
    // precedes 4-9. The prediction is one event over nine days and shows only its start.
    EXPECT_EQ(fertile, (std::vector<std::string>{"2027-04-08 受孕期", "2027-04-18 受孕期",
                                                 "2027-04-09 预测受孕期"}));
}
