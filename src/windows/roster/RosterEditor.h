// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/common/Environment.h"
#include "windows/common/ErrorText.h"

#include "widgets/DateField.h"
#include <QAbstractListModel>
#include <QByteArray>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListView>
#include <QPushButton>

#include <functional>
#include <optional>

// The roster lines behind the editor's list: the raw bytes of each line as
// the file holds them, shown decoded from GBK. Keeping the bytes means that
// a line the editor did not touch is saved exactly as it was read.
class RosterListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QList<QByteArray>& lines() const { return lines_; }
    void setLines(QList<QByteArray> lines);
    void insertLine(int row, const QByteArray& line);
    void removeLine(int row);

private:
    QList<QByteArray> lines_;
};

// The roster editor: add, change and remove persons and save the roster
// file. Created once by the main window and only hidden when closed; each
// opening reads the file again (startEditing), so that it starts from what is
// on disk even when another window saved meanwhile. Nothing reaches the
// file before 存盘, and 存盘 writes only while the file still holds what the
// editor read. Controls are public fields and handlers public methods, like
// the main window's.
class RosterEditor : public QDialog {
    Q_OBJECT
public:
    // rosterLoad runs the main window's roster load after a save.
    RosterEditor(const Environment& env, std::function<void()> rosterLoad,
                 QWidget* parent = nullptr);

    // ---- Controls ---------------------------------------------------------
    QListView* personList;
    RosterListModel* rosterModel; // what personList shows
    QPushButton* addButton;       // 增加
    QPushButton* changeButton;    // 修改
    QPushButton* deleteButton;    // 删除
    QPushButton* saveButton;      // 存盘, or 确定 while an entry is being changed
    QPushButton* cancelButton;    // 取消
    QLabel *nameCaption, *birthdayCaption;
    QLineEdit* nameBox;       // the name
    DateField* birthdayField; // the birthday

    // Each opening: today in the birthday field, an empty name, and the file
    // read again (one that cannot be read is reported, and the editor keeps
    // the list it holds).
    void startEditing();

    // ---- Handlers ----------------------------------------------------------
    void readRosterAtStart();
    void addButtonClicked();
    void changeButtonClicked();
    void deleteButtonClicked();
    void saveButtonClicked();
    void cancelButtonClicked();
    void nameBoxChanged();
    // Shows the file's lines, the last one selected; without a file the
    // list stays as it is. Run when the editor opens.
    void readRoster();

    // ---- State --------------------------------------------------------------
    int selectedIndex() const; // -1 when nothing is selected
    void select(int index);    // -1 clears the selection

    // Runs a user event's handler, the birthday field committed first unless
    // `commitFirst` is false (取消 needs no date): an error abandons the
    // rest of it and is shown in the error box.
    template <typename Handler> void guarded(Handler&& handler, bool commitFirst = true);

protected:
    void showEvent(QShowEvent* event) override;
    // The only ways out are 存盘 and 取消: neither Escape nor the window
    // manager closes the editor.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The add step with the boxes' contents: the new line's index, or
    // nullopt when the name was refused.
    std::optional<int> addTyped();
    void closeEditor();
    int currentYear() const;
    // A line as a listener hears it, and the words a screen reader speaks
    // after a step changed the list (the keyboard stays in the name box).
    QString shownLine(int index) const;
    void announce(const QString& text);

    Environment env_;
    std::function<void()> rosterLoad_;
    int modifyIndex_ = -1; // the entry 修改 began on, replaced by 确定
    // The file's bytes when the editor last read or wrote it (nullopt: there
    // was no file); 存盘 writes only while the file still holds them.
    std::optional<QByteArray> readBytes_;
};

template <typename Handler> void RosterEditor::guarded(Handler&& handler, bool commitFirst)
{
    try {
        if (commitFirst) {
            birthdayField->commit();
        }
        handler();
    } catch (const std::exception& e) {
        env_.dialogs->error(errorText(e));
    }
}
