// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a good-day calendar as the window would for one couple, and beside
// it what each event must read, for a second, independent reader
// (check_ics.py). Usage: ics_sample <calendar.ics> <expected.tsv>
//
// With --predictions, writes two exports of a calendar with predicted
// cycles, the second after a new start was recorded, for a calendar
// program to import one after the other (khal_import.sh):
// calendar_sample --predictions <first.ics> <later.ics>
#include "engine/engine.h"
#include "ics/GoodDayCalendar.h"

#include <QFile>

namespace {

int writePredictions(const char* firstPath, const char* laterPath)
{
    const struct {
        const char* path;
        engine::Date latestStart;
        int learned;
    } exports[] = {{firstPath, engine::makeDate(2027, 3, 1), 29},
                   {laterPath, engine::makeDate(2027, 3, 31), 30}};
    for (const auto& e : exports) {
        calendar::Contents contents;
        contents.goodDays.push_back({engine::makeDate(2027, 4, 1), 90});
        contents.uidTag = "19800308-19820501";
        contents.learnedLength = e.learned;
        contents.predictions =
            engine::predictCycles(e.latestStart, e.learned, engine::makeDate(2027, 4, 2));
        contents.stamp = QDateTime::currentDateTimeUtc();
        QFile file(QString::fromLocal8Bit(e.path));
        if (!file.open(QIODevice::WriteOnly) || file.write(calendar::calendarBytes(contents)) < 0) {
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--predictions") {
        return writePredictions(argv[2], argv[3]);
    }
    if (argc != 3) {
        return 2;
    }
    const engine::Date a = engine::makeDate(1980, 3, 8);
    const engine::Date b = engine::makeDate(1982, 5, 1);
    const engine::Date from = engine::makeDate(2027, 12, 1);
    const int span = 90;
    const auto pair = engine::comparePair(engine::birthdayGap(a, b));

    calendar::Contents contents;
    for (const std::string& entry : engine::goodDayEntries(a, b, from, span, 80)) {
        contents.goodDays.push_back({engine::entryDate(entry, 2027), engine::entryScore(entry)});
    }
    contents.description =
        calendar::goodDayDescription(QString::number(pair.gap), QString::number(pair.fullScore)) +
        "; 备注, 甲方\\乙方: 一行很长的说明文字，用来检查折行是否在字符中间断开。";
    contents.fertileDays = calendar::fertileDays(engine::makeDate(2027, 11, 20), 30, from, span);
    contents.uidTag = "19800308-19820501";
    contents.stamp = QDateTime(QDate(2027, 11, 30), QTime(8, 0), Qt::UTC);

    QFile ics(QString::fromLocal8Bit(argv[1]));
    QFile expected(QString::fromLocal8Bit(argv[2]));
    if (!ics.open(QIODevice::WriteOnly) || !expected.open(QIODevice::WriteOnly)) {
        return 1;
    }
    ics.write(calendar::calendarBytes(contents));
    auto line = [&](engine::Date day, const QString& summary, const QString& description) {
        const QString text = QString::fromStdString(engine::dateText(day)) + '\t' + summary + '\t' +
                             description + '\n';
        expected.write(text.toUtf8());
    };
    for (const calendar::GoodDay& g : contents.goodDays) {
        line(g.day, calendar::goodDaySummary(g.score), contents.description);
    }
    for (const engine::Date day : contents.fertileDays) {
        line(day, calendar::fertileSummary(), QString());
    }
    return 0;
}
