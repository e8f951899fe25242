// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The year command: every day of a year with the couple's score and whether
// it is a good day, as CSV or JSON (QtCore only), or as the year window's
// picture in a PNG or PDF file. The picture is drawn by the program's GUI
// side, which registers itself here; the command line alone cannot draw.

#include "Cli.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace cli {

// What the picture shows.
struct YearPictureRequest {
    int year = 0;
    engine::Date birthdayA{};
    engine::Date birthdayB{};
    int floor = 0;
    QString couple; // "甲方生日: 1990-3-8    乙方生日: 1992-11-20"
    bool pdf = false;
    // The days marked as the window marks them (each where it falls in the year).
    engine::Date today{};
    std::optional<engine::Date> query;
    std::optional<engine::Date> chart;
};

// Draws the picture into a file's bytes; empty when they cannot be made.
// Filled in by the window's library, which runs the drawing commands under a
// QGuiApplication (cli::needsDrawing).
using YearDrawing = QByteArray (*)(const YearPictureRequest& request);
void setYearDrawing(YearDrawing drawing);

// True when the arguments (starting with the command word) ask for a
// picture: year --format png or pdf.
bool needsYearPicture(const QStringList& arguments);

Result year(const QStringList& arguments, engine::Date today);

} // namespace cli
