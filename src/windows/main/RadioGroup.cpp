// SPDX-License-Identifier: GPL-3.0-or-later
#include "RadioGroup.h"

#include <QRadioButton>
#include <QVBoxLayout>

// Stacks one radio button per item and keeps the chosen index, emitting itemClicked only when a
// button turns on that is not already the chosen one.
RadioGroup::RadioGroup(const QStringList& items, QWidget* parent) : QGroupBox(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 4, 4);
    layout->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        buttons_.append(button);
        layout->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this, i](bool on) {
            // A change toggles two buttons; the one going off is ignored.
            if (!on || i == index_) {
                return;
            }
            index_ = i;
            emit itemClicked();
        });
    }
}

void RadioGroup::setItemIndex(int index)
{
    // The index first: the item's toggle then finds it chosen already.
    index_ = index;
    // An index out of range, such as -1, is stored but leaves the buttons unchanged.
    if (index >= 0 && index < buttons_.size()) {
        buttons_.at(index)->setChecked(true);
    }
}
