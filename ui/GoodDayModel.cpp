#include "GoodDayModel.h"

#include "engine/engine.h"
#include "lunar/lunar.h"

GoodDayModel::GoodDayModel(std::function<int()> currentYear, QObject* parent)
    : QStringListModel(parent), currentYear_(std::move(currentYear))
{
}

QVariant GoodDayModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::ToolTipRole) {
        return QStringListModel::data(index, role);
    }
    const QString entry = QStringListModel::data(index, Qt::DisplayRole).toString();
    try {
        const engine::Date day = engine::entryDate(entry.toStdString(), currentYear_());
        return QString::fromStdString(lunar::fullDateText(day));
    } catch (const engine::Error&) {
        return {}; // an entry that does not read has no tooltip
    }
}
