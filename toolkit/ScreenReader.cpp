#include "ScreenReader.h"

#include <QAccessible>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace screenReader {

namespace {

std::function<void(QAccessibleEvent&)>& listener()
{
    static std::function<void(QAccessibleEvent&)> instance;
    return instance;
}

// A notification that appears beside a control for the moment it is read.
// It belongs to no widget: the reader finds its window through the control.
class Notification : public QAccessibleInterface {
public:
    Notification(QWidget* near, QString text) : near_(near), text_(std::move(text)) {}

    bool isValid() const override { return !near_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return near_ ? near_->window()->windowHandle() : nullptr; }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return near_ ? QAccessible::queryAccessibleInterface(near_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? text_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        return near_ ? QRect(near_->mapToGlobal(QPoint(0, 0)), near_->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> near_;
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
    QTimer::singleShot(0, near, [near = QPointer<QWidget>(near), text] {
        if (!near) {
            return;
        }
        if (shown != 0) {
            QAccessible::deleteAccessibleInterface(shown);
        }
        auto* item = new Notification(near, text);
        shown = QAccessible::registerAccessibleInterface(item);
        QAccessibleEvent event(item, QAccessible::ObjectShow);
        send(event);
    });
}

} // namespace screenReader
