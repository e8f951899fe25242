// SPDX-License-Identifier: GPL-3.0-or-later
// The year at a glance: computing a year of scores, its lunar notes, and
// drawing the window's picture, its PNG and its PDF page. Run offscreen.
#include "Report.h"
#include "paint/Fonts.h"
#include "pictures/YearPicture.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    installFontSubstitutions();

    const engine::Date a = engine::makeDate(1990, 3, 8);
    const engine::Date b = engine::makeDate(1992, 11, 20);
    std::vector<engine::YearDay> days;
    days.reserve(366);
    const double scores = medianCpuMs([&] { engine::fillYearDays(days, a, b, 2028, 72); }, 2000);
    // Each call a year not asked for before, so that its month starts are
    // read from ICU; ICU's calendar itself is made once, beforehand.
    (void)lunar::yearNotes(2027);
    int notesYear = 2030;
    const double notes = medianCpuMs([&] { (void)lunar::yearNotes(notesYear++); }, 20);

    YearPicture picture =
        makeYearPicture(2027, a, b, 72, YearCycle{engine::makeDate(2027, 1, 3), 28, {}});
    picture.today = picture.query = picture.chart = engine::makeDate(2027, 8, 20);
    const double window = quietMedianCpuMs([&] { (void)yearImage(picture, false); }, 3, 30);
    const double windowDoubled =
        quietMedianCpuMs([&] { (void)yearImage(picture, false, 2); }, 3, 30);
    setExportTitle(picture, QStringLiteral("甲方生日: 1990-3-8    乙方生日: 1992-11-20"));
    const double exported = quietMedianCpuMs([&] { (void)yearImage(picture, true); }, 3, 30);
    const double png = quietMedianCpuMs([&] { (void)yearPng(picture); }, 3, 20);
    const double pdf = quietMedianCpuMs([&] { (void)yearPdf(picture); }, 3, 20);

    std::printf("year scores (366 day readings): %.4f ms\n", scores);
    std::printf("year lunar notes, a year not seen before (its month starts read from ICU): "
                "%.2f ms\n",
                notes);
    std::printf("year picture, window at 1x: %.2f ms, at 2x: %.2f ms\n", window, windowDoubled);
    std::printf("year PNG picture drawn (with its title): %.2f ms\n", exported);
    std::printf("year PNG file made (drawn and encoded): %.2f ms\n", png);
    std::printf("year PDF page: %.2f ms\n", pdf);
    reportRow("year: 366 day scores", scores * 1000, 10, "us");
    reportRow("year: window picture drawn (1x)", window, 10, "ms");
    reportRow("year: window picture drawn (2x)", windowDoubled, 10, "ms");
    reportRow("year: PNG picture drawn", exported, 10, "ms");
    reportRow("year: PDF page drawn and written", pdf, 10, "ms");
    return 0;
}
