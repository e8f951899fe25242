#include "Command.h"

#include "engine/error.h"

#include <algorithm>

namespace cli {

namespace {

const QString kProgram = QStringLiteral("jiepaixing");

QList<OptionSpec> withCommonOptions(QList<OptionSpec> options)
{
    // A command with formats of its own describes --format itself.
    const bool ownFormat = std::any_of(options.begin(), options.end(), [](const OptionSpec& o) {
        return o.name == QLatin1String("format");
    });
    if (!ownFormat) {
        options.append({QStringLiteral("format"), QStringLiteral("text|csv|json"),
                        QStringLiteral("输出格式，默认 text"),
                        QStringLiteral("output format, text by default")});
    }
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
        width += c.unicode() >= 0x1100 ? 2 : 1;
    }
    return text + QString(std::max(1, columns - width), QLatin1Char(' '));
}

} // namespace

Command::Command(QString name, QString synopsis, QString summary, QList<OptionSpec> options)
    : name_(std::move(name)), synopsis_(std::move(synopsis)), summary_(std::move(summary)),
      specs_(withCommonOptions(std::move(options)))
{
    for (const OptionSpec& option : specs_) {
        QStringList names{option.name};
        if (option.name == QLatin1String("help")) {
            names.prepend(QStringLiteral("h"));
        }
        parser_.addOption(QCommandLineOption(names, option.english, option.valueName));
    }
}

void Command::parse(const QStringList& arguments)
{
    if (!parser_.parse(arguments)) {
        throw Refusal{parser_.errorText(), true};
    }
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

std::optional<QString> Command::value(const QString& name) const
{
    if (!parser_.isSet(name)) {
        return std::nullopt;
    }
    return parser_.value(name);
}

QString Command::required(const QString& name) const
{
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
            return c;
        }
    }
    throw Refusal{QStringLiteral("'%1' 不是 --%2 的可选值（%3）/ '%1' is not a value of --%2 (%3)")
                      .arg(given, name, choices.join(QStringLiteral(", "))),
                  true};
}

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
    const QString e =
        choice(QStringLiteral("encoding"),
               {QStringLiteral("utf-8"), QStringLiteral("utf8"), QStringLiteral("gbk")},
               QStringLiteral("utf-8"));
    return e == QLatin1String("gbk") ? Encoding::Gbk : Encoding::Utf8;
}

QString Command::usage() const
{
    return QStringLiteral("用法 / Usage: %1 %2 %3\n详见 / See: %1 %2 --help\n")
        .arg(kProgram, name_, synopsis_);
}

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

Result runCommand(Command& command, const QStringList& arguments,
                  const std::function<QString(const Command&)>& body)
{
    Encoding encoding = Encoding::Utf8;
    try {
        command.parse(arguments);
        encoding = command.encoding();
        const QString text = command.isSet(QStringLiteral("help")) ? command.help() : body(command);
        const std::optional<QByteArray> bytes = encoded(text, encoding);
        if (!bytes) {
            return {
                {},
                QStringLiteral("无法以 GBK 编码输出 / GBK output is not available here\n").toUtf8(),
                kFailed};
        }
        return {*bytes, encodedLoosely(notesText(command), encoding), 0};
    } catch (const Failure& failure) {
        return {{},
                encodedLoosely(notesText(command) + failure.message + QLatin1Char('\n'), encoding),
                kFailed};
    } catch (const Refusal& refusal) {
        QString message = refusal.message + QLatin1Char('\n');
        if (refusal.withUsage) {
            message += command.usage();
        }
        return {{}, encodedLoosely(message, encoding), kRefused};
    } catch (const engine::Error& error) {
        return {{},
                encodedLoosely(QString::fromUtf8(error.what()) + QLatin1Char('\n'), encoding),
                kRefused};
    }
}

QString versionText()
{
    return QStringLiteral("节拍星 (jiepaixing) 3.32\n");
}

} // namespace cli
