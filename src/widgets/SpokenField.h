// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

#include <functional>

class UpDown;

// A one-line box as a screen reader meets it.
//
// A number box stepped by a spinner (stepWith) is one stop for the keyboard:
// a spin box read with its caption and its value ("查多少天? 365"), whose Up
// and Down keys do exactly what the spinner's arrows do, and whose new value
// is spoken after a step or when a handler rewrites it. The spinner leaves
// the Tab order and keeps working with the mouse.
//
// A number box takes what is typed as it stands and applies it only at
// Return or when the keyboard leaves the box (as a date field does): then it
// emits `edited`, and the window runs the box's change handler (takeTyped),
// as it does before any other handler that reads the box. Half a number is
// never computed from: "7" on the way to "75" is not bounded nor refused.
//
// A read-only box may speak other words than it shows (setSpokenText): a row
// of dashes that means "no value" is read as such, not as "11 dash
// characters".
class SpokenField : public QLineEdit {
    Q_OBJECT
public:
    explicit SpokenField(const QString& initial, QWidget* parent = nullptr);

    // The spinner whose steps Up and Down make; it takes no keyboard focus
    // from now on.
    void stepWith(UpDown* spinner);
    UpDown* spinner() const { return spinner_; }

    // A number box: true when the user typed a text that has not been
    // applied yet, which counts as applied from now on.
    bool takeTyped();

    // The words for a shown text; without them a listener hears the text.
    void setSpokenText(std::function<QString(const QString& shown)> spoken);
    QString spokenText() const;

signals:
    // A typed number is to be applied: Return, or the keyboard leaving.
    void edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // A text set by a step or a handler (not typed) is a new value to speak.
    void announceValue();

    UpDown* spinner_ = nullptr;
    std::function<QString(const QString&)> spoken_;
    QString typed_;        // the text of the user's edit, until its change has passed
    bool pending_ = false; // a typed number waits to be applied
};
