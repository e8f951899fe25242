#pragma once

// Lets the command line's year command draw its PNG and PDF with the year
// window's renderer, on the offscreen platform.
void installYearPictures();
