#include "InputSource.h"

#include <QApplication>
#include <QEvent>

namespace inputSource {

namespace {

bool fromKeyboard = false;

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
