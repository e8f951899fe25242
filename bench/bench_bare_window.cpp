// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the window's start-up: a bare Qt window, shown and
// painted once, as small as a Qt Widgets program can be. bench_window starts
// it beside the program's own window and compares time and memory.
#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget window;
    firstPaint::showAndReport(window);
    return 0;
}
