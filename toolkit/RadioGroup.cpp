#include "RadioGroup.h"

#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QStringList& items, QWidget* parent) : QGroupBox(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 4, 4);
    layout->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        buttons_.append(button);
        layout->addWidget(button);
        connect(button, &QRadioButton::clicked, this, [this, i] {
            if (i == index_) {
                return;
            }
            index_ = i;
            emit itemClicked();
        });
    }
}

void RadioGroup::setItemIndex(int index)
{
    index_ = index;
    if (index >= 0 && index < buttons_.size()) {
        buttons_.at(index)->setChecked(true);
    }
}
