#pragma once

#include <QColor>

// The colour names of the layouts.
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
// The tooltip background (clInfoBk) as the desktop shows it.
inline const QColor infoBk(255, 255, 225);
} // namespace colours
