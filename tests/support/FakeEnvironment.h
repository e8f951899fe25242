// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/engine.h"
#include "widgets/SpokenField.h"
#include "windows/common/Environment.h"

#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QPrinter>
#include <QUrl>

#include <QStringList>
#include <functional>

// Dialogs that record what the window showed and answer as a user would.
class FakeDialogs : public Dialogs {
public:
    QStringList messages;
    QStringList errors;
    QString savePath;      // the name the "user" confirms; empty cancels
    QStringList savePaths; // names for the next dialogs, in turn, before savePath
    QString proposedName;
    QString filter;
    QString shownFilter;  // the file type the dialog showed first
    QString pickedFilter; // the file type the "user" picks; empty keeps the one shown

    void message(const QString& text) override { messages.append(text); }
    void error(const QString& text) override { errors.append(text); }
    // Each question as "text [yes/no]"; `answer` is the "user's" reply.
    QStringList questions;
    bool answer = true;
    bool ask(const QString& text, const QString& yes, const QString& no) override
    {
        questions.append(QStringLiteral("%1 [%2/%3]").arg(text, yes, no));
        return answer;
    }
    QString saveFileName(const QString& proposed, const QString& f, QString* selected) override
    {
        proposedName = proposed;
        filter = f;
        shownFilter = selected ? *selected : QString();
        if (selected && !pickedFilter.isEmpty()) {
            *selected = pickedFilter;
        }
        return savePaths.isEmpty() ? savePath : savePaths.takeFirst();
    }
    // The print dialog: whilePrinting acts as the user (e.g. prints to a
    // file); printAccepted is the answer.
    int printDialogs = 0;
    bool printAccepted = false;
    std::function<void(QPrinter&)> whilePrinting;
    bool print(QPrinter& printer) override
    {
        ++printDialogs;
        if (whilePrinting) {
            whilePrinting(printer);
        }
        return printAccepted;
    }
    // Each window shown modally; whileOpen acts as the user while it is open.
    QList<QDialog*> modals;
    std::function<void(QDialog&)> whileOpen;
    QList<QUrl> urls;

    void showModal(QDialog& dialog) override
    {
        modals.append(&dialog);
        if (whileOpen) {
            whileOpen(dialog);
        }
    }
    void openUrl(const QUrl& url) override { urls.append(url); }
};

inline Environment fakeEnvironment(FakeDialogs& dialogs, engine::Date today,
                                   const QString& rosterPath = QString())
{
    Environment env;
    env.today = [today] { return today; };
    env.rosterPath = rosterPath;
    env.dialogs = &dialogs;
    return env;
}

// Types a whole text into a box as one user edit. A number box applies
// what was typed as at Return.
inline void typeInto(QLineEdit* box, const QString& text)
{
    box->setText(text);
    emit box->textEdited(text);
    if (auto* number = qobject_cast<SpokenField*>(box); number && number->spinner()) {
        emit number->edited();
    }
}
