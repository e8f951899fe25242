// SPDX-License-Identifier: GPL-3.0-or-later
#include "YearPictures.h"

#include "cli/Year.h"
#include "pictures/YearPicture.h"

namespace {

// Fills a year picture from the command line's request and renders it as PDF or PNG bytes.
// installYearPictures() hands this function to cli, so it must run before a drawing is asked for.
QByteArray drawYear(const cli::YearPictureRequest& request)
{
    YearPicture picture =
        makeYearPicture(request.year, request.birthdayA, request.birthdayB, request.floor);
    picture.today = request.today;
    picture.query = request.query;
    picture.chart = request.chart;
    setExportTitle(picture, request.couple);
    return request.pdf ? yearPdf(picture) : yearPng(picture);
}

} // namespace

void installYearPictures()
{
    cli::setYearDrawing(&drawYear);
}
