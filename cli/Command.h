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

struct OptionSpec {
    QString name;      // long name without "--"
    QString valueName; // empty for a flag
    QString chinese;
    QString english;
};

class Command {
public:
    // `synopsis`: the usage line after the program name. --format, --encoding
    // and --help are added to every command.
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
// as asked. Refusals and conversion errors become exit status 2, failures
// status 1, with nothing on standard output.
Result runCommand(Command& command, const QStringList& arguments,
                  const std::function<QString(const Command&)>& body);

// The program's title and version, as the help window gives them.
QString versionText();

} // namespace cli
