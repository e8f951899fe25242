// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>

// An item a screen reader meets in a widget that draws it itself, or beside
// a control (a line of the chart's readout, a notification): no object and
// no children of its own; the widget is its parent, and its window and
// place are the widget's. A subclass gives its words, role and state.
class AccessibleItem : public QAccessibleInterface {
public:
    explicit AccessibleItem(QWidget* host) : host_(host) {}

    QWidget* host() const { return host_; }

    bool isValid() const override { return !host_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;

private:
    QPointer<QWidget> host_;
};
