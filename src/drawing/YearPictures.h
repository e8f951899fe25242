// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lets the command line's year command draw its PNG and PDF with the year
// window's renderer. Called by the drawing entry (DrawingMain.cpp), which
// runs under a QGuiApplication on the offscreen platform.
void installYearPictures();
