// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/dates.h"

#include <QString>
#include <QUrl>

#include <functional>

class QDialog;
class QPrinter;

// Everything a window needs from the outside world. The program hands the
// real desktop; tests hand fakes that record and answer.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The modal box with one OK button, titled with the application's title.
    virtual void message(const QString& text) = 0;
    // The application's error box.
    virtual void error(const QString& text) = 0;
    // A question with two answers, titled with the application's title:
    // true for `yes`; false for `no`, which is the default button and what
    // Escape or closing the box answers.
    virtual bool ask(const QString& text, const QString& yes, const QString& no) = 0;
    // A file-save dialog; the chosen path, or empty when cancelled. With
    // several file types in `filter` (separated by ";;"), a selectedFilter
    // names the type shown first and receives the type the user picked.
    virtual QString saveFileName(const QString& proposedName, const QString& filter,
                                 QString* selectedFilter) = 0;
    // The print dialog for `printer`; true when the user chose to print,
    // with the printer then set up as the user chose.
    virtual bool print(QPrinter& printer) = 0;
    virtual void showModal(QDialog& dialog) = 0;
    virtual void openUrl(const QUrl& url) = 0;
};

struct Environment {
    std::function<engine::Date()> today;
    QString rosterPath;
    // The cycle diary's file, beside the roster; empty: no diary file.
    QString diaryPath;
    Dialogs* dialogs = nullptr;
};
