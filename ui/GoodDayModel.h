#pragma once

#include <QStringListModel>

#include <functional>

// The good-day list's entries. Each entry also answers a tooltip with its
// date as a Chinese reader reads it: the civil date, the weekday and the
// lunar date ("2027年8月8日 星期日 · 农历丁未年七月初七"). The tooltip is
// worked out when asked for, so a rebuild of the list costs nothing more.
class GoodDayModel : public QStringListModel {
    Q_OBJECT
public:
    GoodDayModel(std::function<int()> currentYear, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::function<int()> currentYear_;
};
