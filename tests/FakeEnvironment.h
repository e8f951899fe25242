#pragma once

#include "engine/engine.h"
#include "ui/Environment.h"

#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QUrl>

#include <QStringList>
#include <functional>

// Dialogs that record what the window showed and answer as a user would.
class FakeDialogs : public Dialogs {
public:
    QStringList messages;
    QStringList errors;
    QString savePath; // the name the "user" confirms; empty cancels
    QString proposedName;
    QString filter;

    void message(const QString& text) override { messages.append(text); }
    void error(const QString& text) override { errors.append(text); }
    QString saveFileName(const QString& proposed, const QString& f) override
    {
        proposedName = proposed;
        filter = f;
        return savePath;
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

// Types a whole text into a box as one user edit.
inline void typeInto(QLineEdit* box, const QString& text)
{
    box->setText(text);
    emit box->textEdited(text);
}
