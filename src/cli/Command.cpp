// SPDX-License-Identifier: GPL-3.0-or-later
#include "Command.h"

#include "engine/error.h"
#include "files/Characters.h"
#include "files/FileWriter.h"

#include <QRegularExpression>

#include <algorithm>

namespace cli {

namespace {

const QString kProgram = QStringLiteral("jiepaixing");

// The common options are added after the command's own, and help() lists them in that order.
QList<OptionSpec> withCommonOptions(QList<OptionSpec> options)
{
    // A command with formats or files of its own describes --format or
    // --output itself.
    const auto declares = [&](const char* name) {
        return std::any_of(options.begin(), options.end(),
                           [name](const OptionSpec& o) { return o.name == QLatin1String(name); });
    };
    // QCommandLineParser does not accept a second option of the same name, and help() would list
    // both, so a command's own entry has to suppress the common one.
    if (!declares("format")) {
        options.append({QStringLiteral("format"), QStringLiteral("text|csv|json"),
                        QStringLiteral("输出格式，默认 text"),
                        QStringLiteral("output format, text by default")});
    }
    if (!declares("output")) {
        options.append({QStringLiteral("output"), QStringLiteral("文件"),
                        QStringLiteral("结果写入文件（整个写入或不写），不输出到屏幕"),
                        QStringLiteral("write the result to a file (whole or not at all) "
                                       "instead of standard output")});
    }
    // "encoding" and "help" are added without that test, so a command must not declare either
    // itself.
    options.append({QStringLiteral("encoding"), QStringLiteral("utf-8|gbk"),
                    QStringLiteral("输出编码，默认 utf-8"),
                    QStringLiteral("output encoding, utf-8 by default")});
    options.append({QStringLiteral("help"), QString(), QStringLiteral("显示本帮助"),
                    QStringLiteral("show this help")});
    return options;
}

// Pads to `columns` terminal columns; Chinese characters take two.
QString padded(const QString& text, int columns)
{
    int width = 0;
    for (const QChar c : text) {
        // Counts each UTF-16 unit from 0x1100 up as two columns. "  --output <文件>" is 13 narrow
        // characters and 2 wide ones, 17 columns, so a width of 28 adds 11 spaces.
        width += c.unicode() >= 0x1100 ? 2 : 1;
    }
    // A label that already fills the columns still gets one space, so it never runs into its
    // description.
    return text + QString(std::max(1, columns - width), QLatin1Char(' '));
}

} // namespace

// The parser's options are made from specs_, the same list help() prints, so what is accepted and
// what is described cannot drift apart.
Command::Command(QString name, QString synopsis, QString summary, QList<OptionSpec> options)
    : name_(std::move(name)), synopsis_(std::move(synopsis)), summary_(std::move(summary)),
      specs_(withCommonOptions(std::move(options)))
{
    // "-floor" is --floor, never -f -l -o -o -r.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionSpec& option : specs_) {
        QStringList names{option.name};
        // Both names belong to one option, so isSet("help") is also true for "-h".
        if (option.name == QLatin1String("help")) {
            names.prepend(QStringLiteral("h"));
        }
        // An empty value name makes the option a flag that takes no value. The parser is given the
        // English text alone; the two-language help comes from help().
        parser_.addOption(QCommandLineOption(names, option.english, option.valueName));
    }
}

namespace {

// The argument an unknown option name (as the parser gives it, without its
// dashes or value) was typed as.
QString typedAs(const QStringList& arguments, const QString& name)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After a bare "--" the parser takes everything as positional, so the unknown option must
        // stand before it.
        if (argument == QLatin1String("--")) {
            break;
        }
        QString bare = argument;
        while (bare.startsWith(QLatin1Char('-'))) {
            bare.remove(0, 1);
        }
        // For "-flor=60" the parser reports "flor"; the bare form cut at "=" matches, and "-flor"
        // is returned with the dash as typed and without the value.
        if (argument.startsWith(QLatin1Char('-')) && bare.section(QLatin1Char('='), 0, 0) == name) {
            return argument.section(QLatin1Char('='), 0, 0);
        }
    }
    return QStringLiteral("--") + name;
}

// The parser's other complaints (its texts are English), in both languages.
QString parserErrorText(const QString& error)
{
    // These patterns follow QCommandLineParser's own English wording. A text that matches neither
    // is still shown, as it is, behind a Chinese lead at the end.
    static const QRegularExpression missingValue(QStringLiteral("^Missing value after '(.*)'\\.$"));
    static const QRegularExpression unexpectedValue(
        QStringLiteral("^Unexpected value after '(.*)'\\.$"));
    if (const auto m = missingValue.match(error); m.hasMatch()) {
        return QStringLiteral("%1 缺少值 / missing value after '%1'").arg(m.captured(1));
    }
    if (const auto m = unexpectedValue.match(error); m.hasMatch()) {
        return QStringLiteral("%1 不带值 / unexpected value after '%1'").arg(m.captured(1));
    }
    return QStringLiteral("命令行有误 / ") + error;
}

} // namespace

QString unknownOptionText(const QString& argument)
{
    return QStringLiteral("未知选项 / unknown option '%1'").arg(argument);
}

void Command::parse(const QStringList& arguments)
{
    if (!parser_.parse(arguments)) {
        // Unknown names are asked for before the general error text, so that the refusal can quote
        // the option as it was typed. Only the first one is named.
        const QStringList unknown = parser_.unknownOptionNames();
        if (!unknown.isEmpty()) {
            throw Refusal{unknownOptionText(typedAs(arguments, unknown.first())), true};
        }
        throw Refusal{parserErrorText(parser_.errorText()), true};
    }
    // The command word at index 0 is not among these; any other word without a dash that is not an
    // option's value is refused.
    const QStringList stray = parser_.positionalArguments();
    if (!stray.isEmpty()) {
        throw Refusal{QStringLiteral("多余的参数 / unexpected argument '%1'").arg(stray.first()),
                      true};
    }
}

bool Command::isSet(const QString& name) const
{
    return parser_.isSet(name);
}

// Keeps an absent option apart from one given an empty value ("--output="), which outputFile()
// relies on. If an option is repeated, the last value counts.
std::optional<QString> Command::value(const QString& name) const
{
    if (!parser_.isSet(name)) {
        return std::nullopt;
    }
    return parser_.value(name);
}

QString Command::required(const QString& name) const
{
    // Tests only that the option was given; an empty value passes and is left to the caller.
    if (!parser_.isSet(name)) {
        throw Refusal{QStringLiteral("缺少 --%1 / missing --%1").arg(name), true};
    }
    return parser_.value(name);
}

QString Command::choice(const QString& name, const QStringList& choices,
                        const QString& fallback) const
{
    if (!parser_.isSet(name)) {
        return fallback;
    }
    const QString given = parser_.value(name);
    for (const QString& c : choices) {
        if (given.compare(c, Qt::CaseInsensitive) == 0) {
            // Returns the spelling from the list, not the typed one: "--format CSV" gives "csv",
            // so callers can compare exactly.
            return c;
        }
    }
    // The three texts are filled in by one arg() call, so a "%2" in what the user typed stays as
    // it is and is not replaced in turn.
    throw Refusal{QStringLiteral("'%1' 不是 --%2 的可选值（%3）/ '%1' is not a value of --%2 (%3)")
                      .arg(given, name, choices.join(QStringLiteral(", "))),
                  true};
}

// Knows only these three. A command that declares further formats has to ask choice() with its own
// list, since any other word is refused here.
Format Command::format() const
{
    const QString f =
        choice(QStringLiteral("format"),
               {QStringLiteral("text"), QStringLiteral("csv"), QStringLiteral("json")},
               QStringLiteral("text"));
    return f == QLatin1String("csv")    ? Format::Csv
           : f == QLatin1String("json") ? Format::Json
                                        : Format::Text;
}

Encoding Command::encoding() const
{
    // "utf8" is a second spelling of the default; everything except "gbk" ends as UTF-8.
    const QString e =
        choice(QStringLiteral("encoding"),
               {QStringLiteral("utf-8"), QStringLiteral("utf8"), QStringLiteral("gbk")},
               QStringLiteral("utf-8"));
    return e == QLatin1String("gbk") ? Encoding::Gbk : Encoding::Utf8;
}

std::optional<QString> Command::outputFile() const
{
    const std::optional<QString> file = value(QStringLiteral("output"));
    if (file && file->isEmpty()) {
        throw Refusal{QStringLiteral("--output 需要文件名 / --output needs a file name"), true};
    }
    return file;
}

QString Command::usage() const
{
    return QStringLiteral("用法 / Usage: %1 %2 %3\n详见 / See: %1 %2 --help\n")
        .arg(kProgram, name_, synopsis_);
}

// Const because a command's body receives the command as const. runCommand() prints the notes on
// standard error after a success and before a Failure's message, but drops them on a refusal.
void Command::note(const QString& line) const
{
    notes_.append(line);
}

QString Command::help() const
{
    QString text = QStringLiteral("用法 / Usage: %1 %2 %3\n\n%4\n\n选项 / Options:\n")
                       .arg(kProgram, name_, synopsis_, summary_);
    for (const OptionSpec& option : specs_) {
        QString names = option.name == QLatin1String("help") ? QStringLiteral("  -h, --help")
                                                             : QStringLiteral("  --") + option.name;
        if (!option.valueName.isEmpty()) {
            names += QStringLiteral(" <%1>").arg(option.valueName);
        }
        // The column width is counted for a terminal, so value names in Chinese still line up with
        // the others.
        text += padded(names, 28) + option.chinese + QStringLiteral(" / ") + option.english +
                QLatin1Char('\n');
    }
    return text;
}

namespace {

// The notes of a run, one line each.
QString notesText(const Command& command)
{
    QString notes;
    for (const QString& line : command.notes()) {
        notes += line + QLatin1Char('\n');
    }
    return notes;
}

} // namespace

QString writeFailureText(const QString& path, int errorNumber)
{
    // An empty path stands for standard output, as cli::finish() passes it.
    if (path.isEmpty()) {
        return QStringLiteral("无法写入标准输出：%1 / cannot write to standard output: %2")
            .arg(QString::fromUtf8(writeFailureReason(errorNumber)),
                 QString::fromUtf8(writeFailureReasonInEnglish(errorNumber)));
    }
    return QStringLiteral("无法写入文件 %1：%2 / Cannot create file %1: %3")
        .arg(path, QString::fromUtf8(writeFailureReason(errorNumber)),
             QString::fromUtf8(writeFailureReasonInEnglish(errorNumber)));
}

namespace {

// Why a text cannot be written in GBK: the character GBK has no code for
// (a command that prints what the user typed names it better itself, as the
// diary does), or that there is no GBK here at all.
QString gbkFailureText(const QString& text)
{
    const std::optional<QString> character = firstCharacterOutsideGbk(text);
    if (!character) {
        return QStringLiteral("无法以 GBK 编码输出 / GBK output is not available here");
    }
    return QStringLiteral("输出中的%1在 GBK 中没有编码 / the output holds %2, which GBK has no "
                          "code for")
        .arg(namedCharacter(*character), namedCharacterInEnglish(*character));
}

} // namespace

// Turns each way a command can end into a Result: a Failure gives status 1, a Refusal or an
// engine::Error status 2, all three with empty output. Exceptions of other types pass through to
// the caller.
Result runCommand(Command& command, const QStringList& arguments,
                  const std::function<Output(const Command&)>& body)
{
    // Messages are for the terminal, in its encoding; --encoding is the
    // output's.
    const auto result = [](QByteArray out, const QString& err, int status) {
        return Result{std::move(out), encodedLoosely(err, terminalEncoding()), status};
    };
    try {
        command.parse(arguments);
        // Read before the help is answered because the help is written in this encoding too; a
        // wrong --encoding is therefore refused even next to --help.
        const Encoding encoding = command.encoding();
        // Answered before the body runs, so "--help" works without the options the body would
        // require.
        if (command.isSet(QStringLiteral("help"))) {
            return result(encodedLoosely(command.help(), encoding), QString(), 0);
        }
        // Asked before the body, so an empty file name is refused before any work is done.
        const std::optional<QString> file = command.outputFile();
        const Output output = body(command);
        QByteArray bytes = output.bytes;
        // Binary output goes out byte for byte, and --encoding has no effect on it.
        if (!output.binary) {
            // Strict, unlike the loose encoding of messages: one character without a code fails
            // the whole run. This happens before the file is touched, so an existing one stays as
            // it was.
            const std::optional<QByteArray> text = encoded(output.text, encoding);
            if (!text) {
                throw Failure{gbkFailureText(output.text)};
            }
            bytes = *text;
        }
        if (file) {
            try {
                writeFileBytes(*file, bytes);
            } catch (const FileWriteError& error) {
                // Rethrown as a Failure, which the outer handlers turn into status 1 with the
                // notes kept and the reason in both languages.
                throw Failure{writeFailureText(error.path(), error.errorNumber())};
            }
            // With --output nothing goes to standard output; notes still reach standard error.
            return result({}, notesText(command), 0);
        }
        return result(bytes, notesText(command), 0);
    } catch (const Failure& failure) {
        return result({}, notesText(command) + failure.message + QLatin1Char('\n'), kFailed);
    } catch (const Refusal& refusal) {
        QString message = refusal.message + QLatin1Char('\n');
        // Usage is added only where the command line itself was at fault and the thrower asked for
        // it.
        if (refusal.withUsage) {
            message += command.usage();
        }
        // An engine::Error, handled next, counts as refused input as well, but is shown without
        // usage.
        return result({}, message, kRefused);
    } catch (const engine::Error& error) {
        return result(
            {}, QStringLiteral("输入有误 / ") + QString::fromUtf8(error.what()) + QLatin1Char('\n'),
            kRefused);
    }
}

QString versionText()
{
    return QStringLiteral("节拍星 (jiepaixing) 3.32\n");
}

} // namespace cli
