// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include <array>

// The colour names of the layouts. Every colour a window shows comes from
// here.
namespace colours {
inline const QColor navy(0, 0, 128);
inline const QColor teal(0, 128, 128);
inline const QColor aqua(0, 255, 255);
inline const QColor yellow(255, 255, 0);
inline const QColor fuchsia(255, 0, 255);
inline const QColor blue(0, 0, 255);
inline const QColor lime(0, 255, 0);
inline const QColor olive(128, 128, 0);
inline const QColor red(255, 0, 0);
inline const QColor green(0, 128, 0);
inline const QColor white(255, 255, 255);
inline const QColor purple(128, 0, 128);
// The face of buttons and dialogs (clBtnFace) as the desktop shows it.
inline const QColor btnFace(240, 240, 240);
// The tooltip background (clInfoBk) as the desktop shows it: the comparison
// boxes and the chart's day labels.
inline const QColor infoBk(255, 255, 225);

// A party's curves and legend swatches: intellectual, physical, emotional.
inline const std::array<QColor, 3> partyA{aqua, yellow, fuchsia};
inline const std::array<QColor, 3> partyB{blue, lime, olive};
// The cycle band and its legend: menstruation, safe and fertile days, in the
// order of engine::CyclePhase.
inline const std::array<QColor, 3> cyclePhases{fuchsia, aqua, green};

// The WCAG contrast ratio of two colours (1 to 21), from their relative
// luminance in sRGB.
double contrast(const QColor& a, const QColor& b);
// The CIE lightness L* of a colour (0 black to 100 white), from the same
// relative luminance: equal steps of it look equally far apart.
double lightness(const QColor& colour);
} // namespace colours
