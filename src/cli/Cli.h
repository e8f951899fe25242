// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's command line: the good-day list, the pair comparison and
// the menstrual cycle printed as text, CSV or JSON, with no window and no
// display. Every command returns its output instead of printing it, so
// tests run it in-process.

#include "Output.h"
#include "engine/dates.h"

#include <QByteArray>
#include <QStringList>

namespace cli {

// What one run gives back: the bytes for standard output and standard
// error (in the terminal's encoding, terminalEncoding()), and the exit
// status (0 done, 2 refused, 1 failed).
struct Result {
    QByteArray out;
    QByteArray err;
    int status = 0;
};

inline constexpr int kRefused = 2;
inline constexpr int kFailed = 1;

// Where a call of the program goes.
enum class Route {
    Window,      // no command word: the window, Qt's own window options passed on
    CommandLine, // a command word, --help, --version, or a refusal: run()
    Drawing,     // a command that draws (PNG, PDF): drawingCommand(), see below
};

// The route for the arguments: a first argument that is not an option (a
// command word, known or not), --help, -h or --version goes to the command
// line; so does any argument that is not one of Qt's window options (see
// isWindowOption), which run() refuses, so that a mistyped option never
// needs a display. Everything else is the window.
Route route(int argc, const char* const argv[]);
bool isCommandLine(int argc, const char* const argv[]);

// Qt's own options for a program with windows, as QApplication and its
// platform take them ("-platform offscreen", "--style=fusion", "-reverse"):
// both one and two leading dashes, a value either after "=" or as the next
// argument. `valueFollows` is set when the value is the next argument.
bool isWindowOption(const QString& argument, bool* valueFollows = nullptr);

// Calls whose output is drawn (pictures, PDF) need QtGui, which the command
// line does not load: route() sends them to the window's library, which runs
// them under a QGuiApplication on the offscreen platform
// (app/DrawingMain.cpp). `arguments` start with the command word, so a
// command can draw for some formats only ("--format png|pdf") and print the
// others here. The year command draws for --format png and pdf (Year.h).
bool needsDrawing(const QStringList& arguments);

// Runs the command line; `arguments` start with the program name. `today`
// is the current date (the default query date and the year that two-digit
// years are read against).
Result run(const QStringList& arguments, engine::Date today);

// The commands; `arguments` start with the command word.
Result goodDays(const QStringList& arguments, engine::Date today);
Result compare(const QStringList& arguments, engine::Date today);
Result cycle(const QStringList& arguments, engine::Date today);
// The cycle diary: diary, diary add DATE, diary remove DATE.
Result cycleDiary(const QStringList& arguments, engine::Date today);

// Today's local date.
engine::Date localToday();

// Writes a result's bytes to standard output and standard error; its
// status. Standard output that cannot be written (a full disk, an I/O
// error) is a failure: status 1, and the reason on standard error. A reader
// that is gone (a closed pipe, as `| head` leaves it) ends the run as such
// pipes always do: SIGPIPE, or, where that is ignored, status 1 with no
// message.
int finish(const Result& result);

// The program's entry for the command line: a QCoreApplication (no display),
// run() on today's local date, the bytes written out. Returns the status.
int main(int argc, char* argv[]);

} // namespace cli
