// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fonts.h"

#include <QStringList>

// Registers fallback families that Qt tries in order when 宋体 is not installed, and builds fonts of
// that family sized in pixels, so their size does not depend on the screen's DPI.
void installFontSubstitutions()
{
    const QStringList standIns{QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei Mono"),
                               QStringLiteral("WenQuanYi Zen Hei"),
                               QStringLiteral("Noto Sans Mono CJK SC"),
                               QStringLiteral("Noto Sans CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), standIns);
}

QFont songti(int pixelSize)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(pixelSize);
    return font;
}
