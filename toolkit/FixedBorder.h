#pragma once

class QWidget;

// Tells an X11 window manager that a top-level window of fixed size offers
// no resizing and no maximising: Qt's own Motif hints always include the
// resize function and the resize handles, even for a fixed-size window.
// Does nothing on other platforms (offscreen tests, Wayland).
void offerNoResize(QWidget* window);
