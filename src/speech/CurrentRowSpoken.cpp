// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurrentRowSpoken.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTimer>

namespace {

class FocusWatch : public QObject {
public:
    explicit FocusWatch(QAbstractItemView* view) : QObject(view), view_(view) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // The zero timer runs this after the focus event has been handled; with `this` as its
            // context, nothing runs once the watch is gone.
            QTimer::singleShot(0, this, [this] { tellCurrentRow(); });
        }
        return false;
    }

private:
    void tellCurrentRow()
    {
        QItemSelectionModel* selection = view_ ? view_->selectionModel() : nullptr;
        // Checked when the timer fires, since the keyboard may have moved on or the view lost its
        // model since the focus event.
        if (!selection || !view_->hasFocus()) {
            return;
        }
        QModelIndex current = selection->currentIndex();
        if (!current.isValid() && selection->hasSelection()) {
            current = selection->selectedIndexes().first();
        }
        if (!current.isValid()) {
            return;
        }
        // Making the current index current again would signal nothing, so it is cleared first.
        // NoUpdate leaves the selection untouched both times.
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }

    QPointer<QAbstractItemView> view_;
};

} // namespace

void speakCurrentRowOnFocus(QAbstractItemView* view)
{
    view->installEventFilter(new FocusWatch(view));
}
