// SPDX-License-Identifier: GPL-3.0-or-later
// diary: the recorded period starts with the cycles they closed, the learned
// cycle and the predictions; "diary add DATE" and "diary remove DATE" change
// the diary file under the rules the diary window follows.
#include "Cli.h"
#include "Command.h"
#include "Values.h"
#include "diary/DiaryFile.h"
#include "diary/DiaryText.h"
#include "engine/engine.h"
#include "files/Characters.h"
#include "files/FileWriter.h"

namespace cli {

namespace {

// What the run does with the diary. It is settled from the words after "diary" before any option
// is parsed, because it decides which options exist and whether a date is needed.
enum class Action { Show, Add, Remove };

// An unknown length becomes null rather than 0, so a JSON reader can tell "no length" from a
// number.
QString jsonDays(const std::optional<int>& days)
{
    return days ? QString::number(*days) : QStringLiteral("null");
}

QString jsonBool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The CSV counterpart of jsonDays: an absent number leaves its cell empty.
QString optionalNumber(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QString();
}

// Finds the stored record behind a computed cycle, for the period length and note that the history
// does not carry. The result of find is dereferenced unchecked, so start must be one of d's own
// starts; that holds while the history passed along was computed from the same diary.
const diary::Record& recordOf(const diary::CycleDiary& d, engine::Date start)
{
    return *d.find(start);
}

// Built from the history alone, so period lengths and notes do not appear in the JSON.
// checkNotesFitTheEncoding relies on this when it skips JSON; adding notes here would mean
// changing that check too.
QString jsonText(const engine::CycleHistory& h)
{
    QStringList records;
    for (const engine::DiaryCycle& c : h.cycles) {
        records.append(jsonObject({{QStringLiteral("start"), jsonString(isoText(c.start))},
                                   {QStringLiteral("cycle"), jsonDays(c.length)},
                                   {QStringLiteral("missed"), jsonBool(c.missed)}}));
    }
    QStringList predictions;
    for (const engine::CyclePrediction& p : h.predictions) {
        // The fertile days are a two-element array of first and last date, or null when the
        // prediction has none.
        const QString fertile = p.fertile ? QStringLiteral("[%1, %2]")
                                                .arg(jsonString(isoText(p.fertile->first)),
                                                     jsonString(isoText(p.fertile->last)))
                                          : QStringLiteral("null");
        predictions.append(jsonObject({{QStringLiteral("start"), jsonString(isoText(p.start))},
                                       {QStringLiteral("fertile"), fertile}}));
    }
    // Without statistics the four keys stay and hold null, so the object has the same shape for
    // every diary.
    const auto& s = h.statistics;
    const QString none = QStringLiteral("null");
    return QStringLiteral("{\"records\": ") + jsonArray(records) +
           QStringLiteral(", \"learned_length\": ") +
           (s ? QString::number(s->learnedLength) : none) + QStringLiteral(", \"shortest\": ") +
           (s ? QString::number(s->shortest) : none) + QStringLiteral(", \"longest\": ") +
           (s ? QString::number(s->longest) : none) + QStringLiteral(", \"regular\": ") +
           (s ? jsonBool(s->regular) : none) + QStringLiteral(", \"predictions\": ") +
           jsonArray(predictions) + QStringLiteral("}\n");
}

// One table: the records, the predictions and one row of statistics, told
// apart by their first column.
QString csvText(const diary::CycleDiary& d, const engine::CycleHistory& h)
{
    // Every row below must have these twelve cells in this order. A record fills the first six, a
    // prediction cells 1, 2, 7 and 8, and the statistics row cell 1 and the last four; the empty
    // cells keep the columns aligned. A new column needs a cell in all three kinds of row.
    QString out =
        csvLine({QStringLiteral("kind"), QStringLiteral("date"), QStringLiteral("cycle"),
                 QStringLiteral("missed"), QStringLiteral("period"), QStringLiteral("note"),
                 QStringLiteral("fertile_first"), QStringLiteral("fertile_last"),
                 QStringLiteral("learned_length"), QStringLiteral("shortest"),
                 QStringLiteral("longest"), QStringLiteral("regular")});
    for (const engine::DiaryCycle& c : h.cycles) {
        const diary::Record& r = recordOf(d, c.start);
        out += csvLine({QStringLiteral("record"),
                        isoText(c.start),
                        optionalNumber(c.length),
                        flag(c.missed),
                        optionalNumber(r.periodDays),
                        r.note,
                        {},
                        {},
                        {},
                        {},
                        {},
                        {}});
    }
    for (const engine::CyclePrediction& p : h.predictions) {
        out += csvLine({QStringLiteral("prediction"),
                        isoText(p.start),
                        {},
                        {},
                        {},
                        {},
                        p.fertile ? isoText(p.fertile->first) : QString(),
                        p.fertile ? isoText(p.fertile->last) : QString(),
                        {},
                        {},
                        {},
                        {}});
    }
    // Without statistics the row is left out altogether, where the JSON writes nulls.
    if (const auto& s = h.statistics) {
        out += csvLine({QStringLiteral("statistics"),
                        {},
                        {},
                        {},
                        {},
                        {},
                        {},
                        {},
                        QString::number(s->learnedLength),
                        QString::number(s->shortest),
                        QString::number(s->longest),
                        flag(s->regular)});
    }
    return out;
}

// Writes the records, the statistics or a line saying there are none, the missed-cycle remark, the
// predictions and last the remark about a missing newer start. The wording comes from the diary
// text helpers; the two remarks appear when they apply.
QString plainText(const diary::CycleDiary& d, const engine::CycleHistory& h)
{
    QString out;
    // The column heading is written only if rows follow it; an empty diary gets a sentence
    // instead, and the loop below then adds nothing.
    if (h.cycles.empty()) {
        out += QStringLiteral("没有记录\n");
    } else {
        out += QStringLiteral("开始日期\t周期\t经期\t备注\n");
    }
    for (const engine::DiaryCycle& c : h.cycles) {
        const diary::Record& r = recordOf(d, c.start);
        out += diary::dateText(c.start) + QLatin1Char('\t') + diary::cycleLengthText(c) +
               QLatin1Char('\t') + diary::periodText(r.periodDays) + QLatin1Char('\t') + r.note +
               QLatin1Char('\n');
    }
    if (const auto& s = h.statistics) {
        out +=
            diary::learnedText(*s) + QLatin1Char('\n') + diary::spreadText(*s) + QLatin1Char('\n');
    } else {
        out += diary::noStatisticsText() + QLatin1Char('\n');
    }
    if (const QString missed = diary::missedText(h); !missed.isEmpty()) {
        out += missed + QLatin1Char('\n');
    }
    for (const engine::CyclePrediction& p : h.predictions) {
        out += QStringLiteral("预测\t") + diary::predictionText(p) + QLatin1Char('\n');
    }
    // This remark is given in the text format alone; the CSV and JSON do not carry it.
    if (h.newerStartMissing) {
        out += diary::newerStartMissingText() + QLatin1Char('\n');
    }
    return out;
}

// Computes the history afresh from the starts of the diary it is given, so after an add or remove
// the cycles, statistics and predictions already reflect the change.
QString formatted(const Command& c, const diary::CycleDiary& d, engine::Date today)
{
    const engine::CycleHistory h = engine::cycleHistory(d.starts(), today);
    switch (c.format()) {
    case Format::Text:
        return plainText(d, h);
    case Format::Csv:
        return csvText(d, h);
    case Format::Json:
        break;
    }
    return jsonText(h);
}

// The period length of `diary add --period`: 1 to 14 days.
std::optional<int> periodOption(const Command& c)
{
    const auto text = c.value(QStringLiteral("period"));
    if (!text) return std::nullopt;
    const int days = engine::readInt(text->toStdString());
    // Both ends are allowed: 1 and 14 pass, 0 and 15 are refused. The value is refused, not
    // bounded, so a mistyped length is never stored. The single arg() call fills both %1 places in
    // the message.
    if (days < 1 || days > diary::kMaxPeriodDays) {
        throw Refusal{QStringLiteral("经期天数须为 1～%1 天 / --period must be 1..%1 days")
                          .arg(diary::kMaxPeriodDays)};
    }
    return days;
}

// With --encoding gbk, a note GBK has no code for is named with its
// record's date (the text and CSV carry the notes, the JSON does not). For a
// change, `diary` is the diary as the change would leave it, checked before
// anything is written: a run that fails leaves the file as it was.
void checkNotesFitTheEncoding(const Command& c, const diary::CycleDiary& diary, bool changing)
{
    // Other encodings and the JSON format need no check, and returning here keeps a note from
    // blocking output that would not contain it.
    if (c.encoding() != Encoding::Gbk || c.format() == Format::Json) return;
    for (const diary::Record& r : diary.records()) {
        const std::optional<QString> character = firstCharacterOutsideGbk(r.note);
        if (!character) continue;
        // Stops at the first note that does not fit. All five texts go into one arg() call, which
        // replaces the places in a single pass; chained calls could take a percent sign and digit
        // inside an inserted text for another place.
        throw Failure{
            QStringLiteral("%1 的备注中的%2在 GBK 中没有编码，无法以 GBK 输出%3 / the note of %1 "
                           "holds %4, which GBK has no code for%5")
                .arg(diary::dateText(r.start), namedCharacter(*character),
                     changing ? QStringLiteral("；周期记录未改动") : QString(),
                     namedCharacterInEnglish(*character),
                     changing ? QStringLiteral("; the diary is left unchanged") : QString())};
    }
}

// Runs one change of the document: a refusal is status 2 with the file
// untouched, a file changed meanwhile or a failed write status 1.
void change(diary::DiaryDocument& document, Action action, const diary::Record& record,
            const Command& c, engine::Date today)
{
    // A copy to rehearse the change on: the encoding check needs the resulting notes, and the
    // document itself must stay as it is until that check has passed.
    diary::CycleDiary after = document.diary();
    // add and remove return something that tests true when they refuse, hence the negation. A
    // refused change skips the encoding check and goes on to the document, which reports the
    // refusal with its message, so the refusal takes precedence over an encoding failure.
    const bool accepted =
        !(action == Action::Add ? after.add(record, today) : after.remove(record.start));
    if (accepted) checkNotesFitTheEncoding(c, after, true);
    diary::DiaryDocument::Result result{};
    try {
        result = action == Action::Add ? document.add(record, today)
                                       : document.remove(record.start, today);
    } catch (const FileWriteError& error) {
        throw Failure{writeFailureText(error.path(), error.errorNumber())};
    }
    // Saved is the one outcome that returns; the other two throw. The caller can therefore print
    // the diary after this call knowing that the change was stored.
    switch (result.outcome) {
    case diary::DiaryDocument::Outcome::Saved:
        return;
    case diary::DiaryDocument::Outcome::Refused:
        throw Refusal{result.message.bilingual()};
    case diary::DiaryDocument::Outcome::ChangedElsewhere:
        throw Failure{result.message.bilingual()};
    }
}

// The body of all three diary commands. The order matters: the date is checked before the file is
// read, the file is loaded before its problems are noted, and the change or the encoding check
// comes before the output is formatted, so a failing run ends before any diary text is produced.
QString diaryText(const Command& c, Action action, const QString& dateArgument, engine::Date today)
{
    if (action != Action::Show && dateArgument.isEmpty()) {
        throw Refusal{QStringLiteral("缺少日期 / missing DATE"), true};
    }
    // Empty for a plain listing, set for a change; further down, whether it holds a date is what
    // decides between changing the diary and just checking it.
    const std::optional<engine::Date> start =
        action == Action::Show ? std::nullopt
                               : std::optional<engine::Date>(dateValue(dateArgument, today));
    diary::DiaryDocument document(
        c.value(QStringLiteral("diary")).value_or(diary::defaultDiaryPath()));
    try {
        document.load(today);
    } catch (const engine::Error& e) {
        throw Failure{QStringLiteral("无法读取周期记录 / cannot read the diary: ") +
                      QString::fromUtf8(e.what())};
    }
    // Problems found while loading do not stop the run: they become notes beside the result. They
    // are collected before a change is applied, so they describe the file as it was read.
    for (const diary::Message& problem : document.diary().problems()) {
        c.note(problem.bilingual());
    }
    if (start) {
        // A removal is identified by its start date alone, so its other fields stay blank. For an
        // addition, periodOption may throw here, which is still before anything is written.
        const diary::Record record =
            action == Action::Add
                ? diary::Record{*start, periodOption(c),
                                c.value(QStringLiteral("note")).value_or(QString())}
                : diary::Record{*start, std::nullopt, QString()};
        change(document, action, record, c, today);
    } else {
        // A listing writes nothing to the diary, so the last argument is false and the message
        // leaves out the words about an unchanged diary.
        checkNotesFitTheEncoding(c, document.diary(), false);
    }
    return formatted(c, document.diary(), today);
}

// Builds the parser for one action. Since --period and --note are declared for add alone, "diary
// remove" with --note is refused as an unknown option; diaryText likewise reads those two for add
// only, so both must be given the same action.
Command diaryCommand(Action action)
{
    QList<OptionSpec> options;
    QString name = QStringLiteral("diary");
    QString synopsis;
    QString summary;
    if (action == Action::Show) {
        synopsis = QStringLiteral("[add|remove 日期] [--diary 文件] [--format text|csv|json] "
                                  "[--output 文件] [--encoding utf-8|gbk]");
        summary = QStringLiteral(
            "周期记录：记下的月经开始日、每个周期的天数、学习周期和接下来三次的预测。\n"
            "The cycle diary: the recorded period starts, each cycle's length, the learned "
            "cycle and the next three predictions.\n"
            "  diary add 日期 [--period 天数] [--note 备注]   记下一次月经开始日 / record a "
            "period start\n"
            "  diary remove 日期                          删去一条记录 / remove a record");
    } else if (action == Action::Add) {
        name = QStringLiteral("diary add");
        synopsis =
            QStringLiteral("日期 [--period 天数] [--note 备注] [--diary 文件] "
                           "[--format text|csv|json] [--output 文件] [--encoding utf-8|gbk]");
        summary = QStringLiteral("记下一次月经开始日，然后列出周期记录。\n"
                                 "Records a period start, then prints the diary.");
        options.append({QStringLiteral("period"), QStringLiteral("天数"),
                        QStringLiteral("经期天数，1～14"),
                        QStringLiteral("the period's length in days, 1..14")});
        options.append({QStringLiteral("note"), QStringLiteral("备注"), QStringLiteral("简短备注"),
                        QStringLiteral("a short note")});
    } else {
        name = QStringLiteral("diary remove");
        synopsis = QStringLiteral("日期 [--diary 文件] [--format text|csv|json] [--output 文件] "
                                  "[--encoding utf-8|gbk]");
        summary = QStringLiteral("删去一条记录，然后列出周期记录。\n"
                                 "Removes a record, then prints the diary.");
    }
    options.append({QStringLiteral("diary"), QStringLiteral("文件"),
                    QStringLiteral("周期记录文件，默认 ~/.local/share/jiepaixing/cycle-diary.txt"),
                    QStringLiteral("the diary file, ~/.local/share/jiepaixing/cycle-diary.txt "
                                   "by default")});
    // Returned as a temporary, which is built directly in the caller's variable. Command holds a
    // QCommandLineParser, which cannot be copied, so returning a named local Command instead would
    // not compile.
    return Command(name, synopsis, summary, options);
}

} // namespace

Result cycleDiary(const QStringList& arguments, engine::Date today)
{
    // "diary add DATE …" and "diary remove DATE …": the word and the date
    // stand right after "diary"; the options follow.
    Action action = Action::Show;
    // A working copy from which the action word and the date are taken out, leaving "diary" and
    // the options for the parser. For example, diary add 2024-05-01 --note x becomes diary --note
    // x, with 2024-05-01 kept in dateArgument. Any other word after "diary" stays in the list and
    // is refused as a stray argument.
    QStringList rest = arguments;
    QString dateArgument;
    if (rest.size() > 1 &&
        (rest[1] == QLatin1String("add") || rest[1] == QLatin1String("remove"))) {
        action = rest[1] == QLatin1String("add") ? Action::Add : Action::Remove;
        rest.removeAt(1);
        // A word starting with "-" is an option, not the date, so dateArgument stays empty. That
        // is not refused here: "diary add --help" must still reach runCommand, which answers
        // --help before the body runs and finds the date missing. A date placed after the options
        // is not picked up and counts as a stray argument.
        if (rest.size() > 1 && !rest[1].startsWith(QLatin1Char('-'))) {
            dateArgument = rest.takeAt(1);
        }
    }
    Command command = diaryCommand(action);
    // The body captures the action and date by reference, which holds because runCommand uses it
    // during this call, while the locals still exist.
    return runCommand(command, rest,
                      [&](const Command& c) { return diaryText(c, action, dateArgument, today); });
}

} // namespace cli
