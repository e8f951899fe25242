// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/common/Environment.h"

// The desktop's own dialogs, as the running program uses them.
class QtDialogs : public Dialogs {
public:
    void message(const QString& text) override;
    void error(const QString& text) override;
    bool ask(const QString& text, const QString& yes, const QString& no) override;
    QString saveFileName(const QString& proposedName, const QString& filter,
                         QString* selectedFilter) override;
    bool print(QPrinter& printer) override;
    void showModal(QDialog& dialog) override;
    void openUrl(const QUrl& url) override;
};

// The real environment: today's local date, the roster file in the user's
// application data folder, the desktop dialogs.
Environment desktopEnvironment();
