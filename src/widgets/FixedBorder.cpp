// SPDX-License-Identifier: GPL-3.0-or-later
#include "FixedBorder.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// The Motif window manager hints: which fields are set, the functions the
// window manager offers, the decorations it draws.
constexpr std::uint32_t kHintFunctions = 1;
constexpr std::uint32_t kHintDecorations = 2;
constexpr std::uint32_t kFunctionMove = 4;
constexpr std::uint32_t kFunctionMinimize = 8;
constexpr std::uint32_t kFunctionClose = 32;
constexpr std::uint32_t kDecorBorder = 2;
constexpr std::uint32_t kDecorTitle = 8;
constexpr std::uint32_t kDecorMenu = 16;
constexpr std::uint32_t kDecorMinimize = 32;

// Gives XCB_ATOM_NONE when no reply comes, and setFixedBorder then leaves the window's hints
// alone. Waiting for the reply costs a round trip to the X server.
xcb_atom_t motifHintsAtom(xcb_connection_t* connection)
{
    static const char name[] = "_MOTIF_WM_HINTS";
    // The 0 has the server create the atom if it does not exist yet; the length leaves out the
    // closing null.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, sizeof(name) - 1, name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

// Undoes a minimise the window does not offer: some window managers (openbox)
// keep their buttons whatever the hints say, and a minimised modal window
// would take the whole program out of sight.
class NoMinimise : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->windowState() & Qt::WindowMinimized) {
                // Queued, so that the state changes after the current event has been handled, not
                // from within it. With the window as context, the call is dropped if the window is
                // destroyed first.
                QMetaObject::invokeMethod(
                    window,
                    [window] {
                        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                        window->activateWindow();
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }
};

} // namespace

void setFixedBorder(QWidget* window, TitleBarButtons buttons)
{
    static const char kGuarded[] = "fixedBorderNoMinimise";
    // The property keeps repeated calls from adding a second filter. The filter is the window's
    // child and is deleted with it.
    if (buttons != TitleBarButtons::MinimiseAndClose && !window->property(kGuarded).toBool()) {
        window->setProperty(kGuarded, true);
        window->installEventFilter(new NoMinimise(window));
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window->isWindow()) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    if (!connection) {
        return; // another platform plugin, such as offscreen
    }
    const xcb_atom_t atom = motifHintsAtom(connection);
    if (atom == XCB_ATOM_NONE) {
        return;
    }
    std::uint32_t functions = kFunctionMove;
    std::uint32_t decorations = kDecorBorder | kDecorTitle;
    switch (buttons) {
    case TitleBarButtons::MinimiseAndClose:
        functions |= kFunctionMinimize | kFunctionClose;
        decorations |= kDecorMenu | kDecorMinimize;
        break;
    case TitleBarButtons::CloseOnly:
        functions |= kFunctionClose;
        decorations |= kDecorMenu;
        break;
    case TitleBarButtons::None:
        break;
    }
    // The first word says which fields count: functions and decorations, not the two zeros.
    // CloseOnly, for example, sends 3, 36, 26, 0, 0.
    const std::array<std::uint32_t, 5> hints{kHintFunctions | kHintDecorations, functions,
                                             decorations, 0, 0};
    // winId() creates the native window if there is none yet. Replace mode drops the hints already
    // on the window, so hints written after this call would win.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), atom, atom, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    // xcb buffers its requests; without the flush the change could wait until something else sends
    // the buffer.
    xcb_flush(connection);
}
