#include "YearPictures.h"

#include "cli/Year.h"
#include "toolkit/Fonts.h"
#include "ui/YearRenderer.h"

#include <QGuiApplication>

namespace {

QByteArray drawYear(const cli::YearPictureRequest& request)
{
    YearPicture picture =
        makeYearPicture(request.year, request.birthdayA, request.birthdayB, request.floor);
    setExportTitle(picture, request.couple);
    return request.pdf ? yearPdf(picture) : yearPng(picture);
}

// Fonts and painting need a QGuiApplication; the offscreen platform needs no
// display, so the command works the same on a server.
QCoreApplication* paintingApplication(int& argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* app = new QGuiApplication(argc, argv);
    installFontSubstitutions();
    return app;
}

} // namespace

void installYearPictures()
{
    cli::setYearPictures({&drawYear, &paintingApplication});
}
