// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One command's options: parsing with QCommandLineParser, the bilingual help
// and usage texts, and the run that turns refusals into exit status 2.

#include "Cli.h"
#include "Output.h"

#include <QCommandLineParser>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace cli {

// A refusal: the message for standard error, with the command's usage after
// it when the command line itself was malformed.
struct Refusal {
    QString message;
    bool withUsage = false;
};

// A failure after the input was accepted (a file that could not be made or
// written): the message for standard error, exit status 1.
struct Failure {
    QString message;
};

// What a command gives: a text, encoded as --encoding asks, or the bytes of
// a file (a picture) as they are.
struct Output {
    Output(QString text) : text(std::move(text)) {}
    static Output fileBytes(QByteArray bytes)
    {
        Output output{QString()};
        output.bytes = std::move(bytes);
        output.binary = true;
        return output;
    }

    QString text;
    QByteArray bytes;
    bool binary = false;
};

// "未知选项 / unknown option '--verison'": an option no command knows, as
// typed.
QString unknownOptionText(const QString& argument);

struct OptionSpec {
    QString name;      // long name without "--"
    QString valueName; // empty for a flag
    QString chinese;
    QString english;
};

class Command {
public:
    // `synopsis`: the usage line after the program name. --format,
    // --output, --encoding and --help are added to every command.
    Command(QString name, QString synopsis, QString summary, QList<OptionSpec> options);

    // Throws a usage refusal for unknown options, missing values and stray
    // arguments. `arguments` start with the command word.
    void parse(const QStringList& arguments);

    bool isSet(const QString& name) const;
    std::optional<QString> value(const QString& name) const;
    // The value of an option the command cannot do without (usage refusal).
    QString required(const QString& name) const;
    // A value that must be one of `choices` (usage refusal otherwise).
    QString choice(const QString& name, const QStringList& choices, const QString& fallback) const;

    Format format() const;
    Encoding encoding() const;
    // The file --output names; nullopt without the option. An empty name is
    // refused.
    std::optional<QString> outputFile() const;

    QString help() const;
    QString usage() const;

    // A note for standard error beside a result that was given all the same
    // (a value bounded into its range); one line each, in the order noted.
    void note(const QString& line) const;
    const QStringList& notes() const { return notes_; }

private:
    QString name_;
    QString synopsis_;
    QString summary_;
    QList<OptionSpec> specs_;
    QCommandLineParser parser_;
    mutable QStringList notes_;
};

// Runs a command: parse, answer --help, then `body`, whose text is encoded
// as asked. The output goes to standard output, or with --output to that
// file, through writeFileBytes (whole or not at all, the old file kept when
// the write fails), leaving standard output empty. Refusals and conversion
// errors become exit status 2, failures status 1, with nothing on standard
// output.
Result runCommand(Command& command, const QStringList& arguments,
                  const std::function<Output(const Command&)>& body);

// The message of a file that could not be written, in Chinese and English on
// one line: "无法写入文件 o.csv：磁盘空间不足 / Cannot create file o.csv: no
// space left on the disk". `path` empty: standard output ("无法写入标准输出：
// … / cannot write to standard output: …").
QString writeFailureText(const QString& path, int errorNumber);

// The program's title and version, as the help window gives them.
QString versionText();

} // namespace cli
