#pragma once

#include "engine/dates.h"

#include <QString>
#include <QUrl>

#include <functional>

class QDialog;

// Everything a window needs from the outside world. The program hands the
// real desktop; tests hand fakes that record and answer.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The modal box with one OK button, titled with the application's title.
    virtual void message(const QString& text) = 0;
    // The application's error box.
    virtual void error(const QString& text) = 0;
    // A file-save dialog; the chosen path, or empty when cancelled.
    virtual QString saveFileName(const QString& proposedName, const QString& filter) = 0;
    virtual void showModal(QDialog& dialog) = 0;
    virtual void openUrl(const QUrl& url) = 0;
};

struct Environment {
    std::function<engine::Date()> today;
    QString rosterPath;
    Dialogs* dialogs = nullptr;
};
