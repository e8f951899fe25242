// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dialogs for a benchmark's windows: nothing is shown, nothing is asked.

#include "windows/common/Environment.h"

#include <QPrinter>
#include <QString>
#include <QUrl>

class SilentDialogs : public Dialogs {
public:
    void message(const QString&) override {}
    void error(const QString&) override {}
    bool ask(const QString&, const QString&, const QString&) override { return false; }
    QString saveFileName(const QString&, const QString&, QString*) override { return {}; }
    bool print(QPrinter&) override { return false; }
    void showModal(QDialog&) override {}
    void openUrl(const QUrl&) override {}
};
