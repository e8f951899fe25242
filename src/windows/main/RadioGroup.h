// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QList>

class QRadioButton;

// A group of radio items with one selected index. `itemClicked` follows a
// user's choice of an item other than the selected one, however it was made:
// a click, the arrow keys, or an assistive technology's action on the item.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QStringList& items, QWidget* parent = nullptr);

    int itemIndex() const { return index_; }
    // Sets the selection from code, no signal.
    void setItemIndex(int index);
    QRadioButton* item(int index) const { return buttons_.at(index); }

signals:
    void itemClicked();

private:
    QList<QRadioButton*> buttons_;
    int index_ = -1;
};
