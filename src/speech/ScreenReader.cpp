// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenReader.h"

#include "AccessibleItem.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace screenReader {

namespace {

std::function<void(QAccessibleEvent&)>& listener()
{
    static std::function<void(QAccessibleEvent&)> instance;
    return instance;
}

// A notification that appears beside a control for the moment it is read.
class Notification : public AccessibleItem {
public:
    Notification(QWidget* near, QString text) : AccessibleItem(near), text_(std::move(text)) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? text_ : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QString text_;
};

// The notification last shown: kept until the next one, so that the reader
// can still ask for its words after the event.
QAccessible::Id shown = 0;

} // namespace

void send(QAccessibleEvent& event)
{
    if (listener()) {
        listener()(event);
    }
    QAccessible::updateAccessibility(&event);
}

void setListener(std::function<void(QAccessibleEvent&)> newListener)
{
    listener() = std::move(newListener);
}

void announce(QWidget* near, const QString& text)
{
    // What one action has to say is said at once: words announced before
    // the first of them went out join it, rather than cutting it off.
    static QPointer<QWidget> host;
    static QStringList pending;
    const bool first = pending.isEmpty();
    pending.append(text);
    if (!first) {
        return;
    }
    // Shown in the window rather than beside the control: a reader that
    // presents what a notification stands in would read the control again.
    host = near ? near->window() : nullptr;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        const QString words = pending.join(QStringLiteral("，"));
        pending.clear();
        if (!host) {
            return;
        }
        if (shown != 0) {
            QAccessible::deleteAccessibleInterface(shown);
        }
        auto* item = new Notification(host, words);
        shown = QAccessible::registerAccessibleInterface(item);
        QAccessibleEvent event(item, QAccessible::ObjectShow);
        send(event);
    });
}

} // namespace screenReader
