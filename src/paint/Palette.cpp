// SPDX-License-Identifier: GPL-3.0-or-later
#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB transfer curve per channel and weights the results into one luminance from 0 to
// 1, which both contrast and lightness build on.
double luminance(const QColor& colour)
{
    auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

} // namespace

double colours::contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Black against white gives 1.05 / 0.05 = 21, in either argument order.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double colours::lightness(const QColor& colour)
{
    const double y = luminance(colour);
    constexpr double epsilon = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    // Both branches give 8 at epsilon, so the curve has no jump.
    return y > epsilon ? 116 * std::cbrt(y) - 16 : kappa * y;
}
