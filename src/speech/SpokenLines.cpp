// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpokenLines.h"

#include "AccessibleItem.h"
#include "ScreenReader.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// The hosts read as lines, for the accessibility factory.
std::map<const QObject*, SpokenLines*>& hosts()
{
    static std::map<const QObject*, SpokenLines*> instance;
    return instance;
}

// One line, an item the reader's focus moves to.
class LineItem : public AccessibleItem {
public:
    LineItem(SpokenLines* lines, QWidget* host, int index)
        : AccessibleItem(host), lines_(lines), index_(index)
    {
    }

    bool isValid() const override
    {
        // The index is checked at each call, since a new set of lines can be shorter than the one
        // this item was made for.
        return AccessibleItem::isValid() && lines_ && index_ < lines_->lines().size();
    }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid()) {
            return {};
        }
        return lines_->lines().at(index_);
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.focused = isValid() && host()->hasFocus() && lines_->current() == index_;
        return s;
    }

private:
    QPointer<SpokenLines> lines_;
    int index_;
};

// The host: its own name and description, the lines as its children.
class HostAccessible : public QAccessibleWidget {
public:
    HostAccessible(QWidget* host, SpokenLines* lines)
        : QAccessibleWidget(host, lines->role()), lines_(lines)
    {
    }

    int childCount() const override
    {
        // Counting the children is what makes the lines, if they are not yet made.
        return lines_ ? static_cast<int>(lines_->lines().size()) : 0;
    }
    QAccessibleInterface* child(int index) const override
    {
        return lines_ ? lines_->item(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return lines_ ? lines_->indexOfItem(child) : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override
    {
        return lines_ && widget()->hasFocus() ? lines_->item(lines_->current()) : nullptr;
    }

private:
    QPointer<SpokenLines> lines_;
};

QAccessibleInterface* hostFactory(const QString&, QObject* object)
{
    // Looked up by object, not by class name; nullptr for any other object leaves it to Qt's other
    // factories. The cast below holds because the constructor enters only widgets.
    const auto found = hosts().find(object);
    if (found == hosts().end()) {
        return nullptr;
    }
    return new HostAccessible(static_cast<QWidget*>(object), found->second);
}

} // namespace

SpokenLines::SpokenLines(QWidget* host, QAccessible::Role role, std::function<QStringList()> lines)
    : QObject(host), host_(host), role_(role), makeLines_(std::move(lines))
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(hostFactory);
        return true;
    }();
    (void)factoryInstalled;
    // Qt keeps an interface once it has made one, so the host has to be entered here before
    // anything asks for its interface.
    hosts()[host] = this;
}

SpokenLines::~SpokenLines()
{
    // As a child of the host, this object may be destroyed during the host's own destruction:
    // host_ serves here only as the key.
    hosts().erase(host_);
    dropItems();
}

void SpokenLines::setLines(std::function<QStringList()> lines)
{
    makeLines_ = std::move(lines);
    changed(false);
}

QStringList SpokenLines::lines() const
{
    // The optional tells "not made yet" from "made and empty", so an empty list is not made again
    // at every call.
    if (!lines_) {
        lines_ = makeLines_ ? makeLines_() : QStringList();
    }
    return *lines_;
}

void SpokenLines::changed(bool newSubject)
{
    // Lines and items go before the announcement, which reads the new lines and leads the reader
    // to a new item. Without a new subject current_ keeps its place and nothing is spoken.
    lines_.reset();
    // The reader may keep the words of an item it has read: changed words
    // come in new items.
    dropItems();
    if (newSubject) {
        current_ = 0;
        announce();
    }
}

bool SpokenLines::move(int step)
{
    const int next = current_ + step;
    // With three lines and current_ at 2, a step of +1 gives 3: refused, and current_ stays at 2.
    if (next < 0 || next >= lines().size()) {
        return false;
    }
    current_ = next;
    announce();
    return true;
}

void SpokenLines::fromTheTop()
{
    // Set at once, not in the timer, so that a reader asking for the focused child before then
    // already gets the first line.
    current_ = 0;
    announceSoon();
}

void SpokenLines::announce()
{
    // After changed(false) with fewer lines, current_ can lie past the end; nothing is sent then.
    if (!host_->hasFocus() || current_ >= lines().size()) {
        return;
    }
    QAccessibleEvent event(host_, QAccessible::Focus);
    // The event names the host and a child index; Qt finds the item through HostAccessible::child,
    // and so through item().
    event.setChild(current_);
    screenReader::send(event);
}

void SpokenLines::announceSoon()
{
    // Focus and current_ are read when the timer fires, so a move made meanwhile decides the line
    // spoken.
    QTimer::singleShot(0, this, [this] { announce(); });
}

QAccessibleInterface* SpokenLines::item(int index) const
{
    if (index < 0 || index >= lines().size()) {
        return nullptr;
    }
    auto found = items_.find(index);
    if (found == items_.end()) {
        // Made on first request, then owned by Qt's accessibility registry under its id. The same
        // index gives the same item until dropItems, which lets indexOfItem compare pointers.
        auto* line = new LineItem(const_cast<SpokenLines*>(this), host_, index);
        found = items_.emplace(index, QAccessible::registerAccessibleInterface(line)).first;
    }
    return QAccessible::accessibleInterface(found->second);
}

int SpokenLines::indexOfItem(const QAccessibleInterface* item) const
{
    for (const auto& [index, id] : items_) {
        if (QAccessible::accessibleInterface(id) == item) {
            return index;
        }
    }
    return -1;
}

void SpokenLines::dropItems()
{
    for (const auto& [index, id] : items_) {
        // Deleting by id destroys the item itself, so no pointer got from item() may be used after
        // this.
        QAccessible::deleteAccessibleInterface(id);
    }
    items_.clear();
}
