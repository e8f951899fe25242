// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

// The good-day list's entries, kept as the scan writes them ("81  2027-1-30",
// UTF-8 like any text the list may hold) and turned into display text only
// for the rows the list asks for, so that a rebuild of a long list makes no
// strings of its own. Each entry also answers a tooltip with its date as a
// Chinese reader reads it: the civil date, the weekday and the lunar date
// ("2027年8月8日 星期日 · 农历丁未年七月初七"), worked out when asked for.
class GoodDayModel : public QAbstractListModel {
    Q_OBJECT
public:
    GoodDayModel(std::function<int()> currentYear, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Shows `entries` in place of the present ones, which `entries` receives
    // back so that its storage serves the next scan.
    void swapEntries(std::vector<std::string>& entries);
    QStringList entries() const;

private:
    std::function<int()> currentYear_;
    std::vector<std::string> entries_;
};
