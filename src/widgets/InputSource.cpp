// SPDX-License-Identifier: GPL-3.0-or-later
#include "InputSource.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace inputSource {

namespace {

bool fromKeyboard = false;

// A menu opened from the keyboard shows its first item selected, which a
// screen reader speaks; one opened with the mouse shows none, as menus do.
// Selected a moment after the menu opens: on X11 the opening also sends the
// reader word that the window beneath became active again, and a reader
// that hears this after the item speaks the window's name over it.
constexpr int kSelectFirstAfterMs = 250;

void selectFirst(QMenu* menu)
{
    QTimer::singleShot(kSelectFirstAfterMs, menu, [menu = QPointer<QMenu>(menu)] {
        if (!menu || !menu->isVisible() || menu->activeAction()) {
            return;
        }
        for (QAction* action : menu->actions()) {
            if (action->isEnabled() && action->isVisible() && !action->isSeparator()) {
                menu->setActiveAction(action);
                return;
            }
        }
    });
}

class Watcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            // Until the next mouse button: a key's handling may run through
            // a short event loop of Qt's own (a drop-down list flashes the
            // entry picked with Enter before it reports the pick).
            fromKeyboard = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            fromKeyboard = false;
            break;
        case QEvent::Show:
            if (auto* menu = qobject_cast<QMenu*>(watched); menu && fromKeyboard) {
                selectFirst(menu);
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void watch()
{
    static const bool watching = [] {
        auto* watcher = new Watcher;
        watcher->setParent(qApp);
        qApp->installEventFilter(watcher);
        return true;
    }();
    (void)watching;
}

bool keyboard()
{
    return fromKeyboard;
}

} // namespace inputSource
