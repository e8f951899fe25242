// SPDX-License-Identifier: GPL-3.0-or-later
#include "GoodDayModel.h"

#include "engine/engine.h"
#include "lunar/lunar.h"

namespace {

QString displayText(const std::string& entry)
{
    return QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()));
}

} // namespace

GoodDayModel::GoodDayModel(std::function<int()> currentYear, QObject* parent)
    : QAbstractListModel(parent), currentYear_(std::move(currentYear))
{
}

int GoodDayModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is one of the rows, and the rows of a list have no children.
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant GoodDayModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const std::string& entry = entries_[static_cast<std::size_t>(index.row())];
    // An editable combo box reads its items through the edit role, so both roles give the same
    // text.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return displayText(entry);
    }
    if (role != Qt::ToolTipRole) {
        return {};
    }
    try {
        // The year is asked for at each tooltip rather than stored in the model.
        const engine::Date day = engine::entryDate(entry, currentYear_());
        return QString::fromStdString(lunar::fullDateText(day));
    } catch (const engine::Error&) {
        return {}; // an entry that does not read has no tooltip
    }
}

void GoodDayModel::swapEntries(std::vector<std::string>& entries)
{
    // The swap may change the number of rows and their texts, so it stands between the reset
    // calls: views drop their old indexes and read the rows again.
    beginResetModel();
    entries_.swap(entries);
    endResetModel();
}

QStringList GoodDayModel::entries() const
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(entries_.size()));
    for (const std::string& entry : entries_) {
        list.append(displayText(entry));
    }
    return list;
}
