#pragma once

#include "engine/engine.h"
#include "ui/Environment.h"

#include <QLineEdit>
#include <QStringList>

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
    void showModal(QDialog&) override {}
    void openUrl(const QUrl&) override {}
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
