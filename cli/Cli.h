#pragma once

// The program's command line: the good-day list, the pair comparison and
// the menstrual cycle printed as text, CSV or JSON, with no window and no
// display. Every command returns its output instead of printing it, so
// tests run it in-process.

#include "engine/dates.h"

#include <QByteArray>
#include <QStringList>

namespace cli {

// What one run gives back: the bytes for standard output and standard
// error, and the exit status (0 done, 2 refused, 1 failed).
struct Result {
    QByteArray out;
    QByteArray err;
    int status = 0;
};

inline constexpr int kRefused = 2;
inline constexpr int kFailed = 1;

// True when the arguments ask for the command line rather than the window:
// a first argument that is a command word (anything not starting with "-"),
// or --help, -h, --version.
bool isCommandLine(int argc, const char* const argv[]);

// Runs the command line; `arguments` start with the program name. `today`
// is the current date (the default query date and the year that two-digit
// years are read against).
Result run(const QStringList& arguments, engine::Date today);

// The commands; `arguments` start with the command word.
Result goodDays(const QStringList& arguments, engine::Date today);
Result compare(const QStringList& arguments, engine::Date today);
Result cycle(const QStringList& arguments, engine::Date today);

// The program's entry for the command line: a QCoreApplication (no display),
// run() on today's local date, the bytes written out. Returns the status.
int main(int argc, char* argv[]);

} // namespace cli
