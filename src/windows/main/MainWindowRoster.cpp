// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of the roster: the roster load, the person pickers
// and the opening of the roster editor.
#include "MainWindow.h"
#include "windows/roster/RosterEditor.h"

#include "roster/RosterFile.h"
#include "roster/RosterLine.h"
#include "speech/ScreenReader.h"
#include "widgets/DateConvert.h"
#include "widgets/DateField.h"
#include "widgets/InputSource.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QListView>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTimer>

namespace {

// The names a person picker offers, held in a model of their own so that a
// roster of any length goes in with one reset instead of a signal per entry.
QStringListModel* personNames(QComboBox* picker)
{
    auto* model = qobject_cast<QStringListModel*>(picker->model());
    if (!model) {
        model = new QStringListModel(picker);
        picker->setModel(model);
        // Every row is one line of the same font: the list need not measure
        // each of them before it opens.
        if (auto* list = qobject_cast<QListView*>(picker->view())) {
            list->setUniformItemSizes(true);
        }
    }
    return model;
}

// Replaces a picker's entries, leaving its text and selecting nothing.
void setPersonNames(QComboBox* picker, const QStringList& names)
{
    const QSignalBlocker blocker(picker);
    const QString text = picker->currentText();
    personNames(picker)->setStringList(names);
    picker->setCurrentIndex(-1);
    picker->setEditText(text);
}

// Selects a picker's entry, its name then standing in the text field.
void selectPerson(QComboBox* picker, int index)
{
    const QSignalBlocker blocker(picker);
    picker->setCurrentIndex(index);
    picker->setEditText(picker->itemText(index));
    picker->lineEdit()->setCursorPosition(0);
}

// The entry a picker has selected: the current entry while the text field
// shows its name; after a typed edit, the entry whose name was typed in
// full; otherwise none (-1).
int selectedPerson(const QComboBox* picker)
{
    const QString text = picker->currentText();
    const int current = picker->currentIndex();
    if (current >= 0 && picker->itemText(current) == text) {
        return current;
    }
    return picker->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

void MainWindow::loadRoster()
{
    if (std::optional<QList<QByteArray>> loaded = roster::loadRosterFile(env_.rosterPath)) {
        rosterLines = std::move(*loaded);
    }
    QStringList names;
    names.reserve(rosterLines.size());
    for (const QByteArray& line : rosterLines) {
        names.append(roster::lineName(line));
    }
    setPersonNames(personAPicker, names);
    setPersonNames(personBPicker, names);
    const int year = currentYear();
    if (!rosterLines.isEmpty()) {
        setPickerDate(birthdayAField, roster::lineBirthdayShortError(rosterLines[0], year));
        birthdayAFieldChanged();
        displayACheck->setText(names[0]);
        selectPerson(personAPicker, 0);
    }
    if (rosterLines.size() >= 2) {
        // Party B's birthday is set but its handler does not run: the
        // computation keeps party B's effective birthday until B changes.
        setPickerDate(birthdayBField, roster::lineBirthdayShortError(rosterLines[1], year));
        displayBCheck->setText(names[1]);
        selectPerson(personBPicker, 1);
    }
}

// A person chosen in a picker: the party's birthday becomes the person's, the
// birthday handler runs, and the display toggle shows the person's name. A
// birthday that does not read leaves the party as it was. Then the keyboard
// goes to the birthday, unless the pick was made from the keyboard: it stays
// in the picker, whose text the handler has set back to the party's prompt,
// and a screen reader hears the person picked.
void MainWindow::personPick(QComboBox* picker, DateField* birthday, QCheckBox* toggle,
                            void (MainWindow::*birthdayHandler)())
{
    const int index = selectedPerson(picker);
    if (index >= 0 && index < rosterLines.size()) {
        const QString name = picker->itemText(index);
        setPickerDate(birthday, roster::lineBirthdayShortError(rosterLines[index], currentYear()));
        (this->*birthdayHandler)();
        toggle->setText(name);
        if (inputSource::keyboard()) {
            screenReader::announce(
                picker, QStringLiteral("%1 %2").arg(name, QString::fromStdString(engine::dateText(
                                                              toDate(birthday->date())))));
        }
    }
    if (!inputSource::keyboard()) {
        birthday->setFocus();
    }
}

void MainWindow::personAPickerChanged()
{
    personPick(personAPicker, birthdayAField, displayACheck, &MainWindow::birthdayAFieldChanged);
}

void MainWindow::personBPickerChanged()
{
    personPick(personBPicker, birthdayBField, displayBCheck, &MainWindow::birthdayBFieldChanged);
}

void MainWindow::rosterButtonClicked()
{
    rosterEditor->startEditing();
    env_.dialogs->showModal(*rosterEditor);
    // A first save may have made the roster's folder and file: watch them.
    rewatchRoster();
}

void MainWindow::rosterActionTriggered()
{
    rosterButtonClicked();
}

void MainWindow::watchRoster()
{
    if (env_.rosterPath.isEmpty()) {
        return;
    }
    rosterWatcher_ = new QFileSystemWatcher(this);
    rewatchRoster();
    // One save touches the folder several times (its lock, the new file,
    // the rename, the lock's removal): the changes of a moment are read once.
    auto* settle = new QTimer(this);
    settle->setSingleShot(true);
    settle->setInterval(50);
    connect(settle, &QTimer::timeout, this, [this] {
        rewatchRoster();
        refreshPersonPickers();
    });
    const auto changed = [settle] { settle->start(); };
    connect(rosterWatcher_, &QFileSystemWatcher::fileChanged, settle, changed);
    connect(rosterWatcher_, &QFileSystemWatcher::directoryChanged, settle, changed);
}

void MainWindow::rewatchRoster()
{
    if (!rosterWatcher_) {
        return;
    }
    // A save replaces the file by a new one, which the watch on the old one
    // does not see: the folder's watch notices it and the file is watched anew.
    const QFileInfo file(env_.rosterPath);
    const QString path = file.absoluteFilePath();
    const QString folder = file.absolutePath();
    if (QFileInfo::exists(folder) && !rosterWatcher_->directories().contains(folder)) {
        rosterWatcher_->addPath(folder);
    }
    if (QFileInfo::exists(path) && !rosterWatcher_->files().contains(path)) {
        rosterWatcher_->addPath(path);
    }
}

void MainWindow::refreshPersonPickers()
{
    std::optional<QList<QByteArray>> loaded;
    try {
        loaded = roster::loadRosterFile(env_.rosterPath);
    } catch (const std::exception&) {
        return; // the next roster load or the editor reports an unreadable file
    }
    if (!loaded || *loaded == rosterLines) {
        return;
    }
    rosterLines = std::move(*loaded);
    QStringList names;
    names.reserve(rosterLines.size());
    for (const QByteArray& line : rosterLines) {
        names.append(roster::lineName(line));
    }
    // Each picker keeps its text, and the entry of the name it shows stays
    // selected where the new roster still holds it.
    for (QComboBox* picker : {personAPicker, personBPicker}) {
        const QString text = picker->currentText();
        setPersonNames(picker, names);
        const int index = picker->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0) {
            selectPerson(picker, index);
        }
    }
}
