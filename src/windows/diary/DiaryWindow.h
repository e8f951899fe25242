// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The cycle diary window (周期记录): the recorded period starts, newest
// first, each with the cycle it closed; a record is added (today by
// default), changed or deleted and saved at once through the guarded write.
// Beside the list it shows what the engine learns from the records: the
// learned length, shortest and longest, whether the cycles are regular, a
// bar chart of the lengths, and the next three predicted starts with their
// fertile days. It computes nothing itself: the engine and the diary
// library do.
//
// Every refusal (a future date, one already recorded, one within 14 days of
// another) is a message in Chinese and stores nothing. A diary file that
// another window or the command changed meanwhile is not overwritten: the
// window says so and shows what is on disk.

#include "diary/DiaryFile.h"
#include "engine/cycle_history.h"
#include "windows/common/Environment.h"

#include <QDialog>

#include <functional>

class DateField;
class DiaryChart;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

class DiaryWindow : public QDialog {
    Q_OBJECT
public:
    explicit DiaryWindow(const Environment& env, QWidget* parent = nullptr);

    // ---- Controls ---------------------------------------------------------
    QTreeWidget* recordList;   // 开始日期, 周期, 经期, 备注; newest first
    DateField* startField;     // the start to add, or the selected record's
    QSpinBox* periodField;     // the period's length; 0 shows "—": none given
    QLineEdit* noteField;      // a short note
    QPushButton* addButton;    // 增加
    QPushButton* changeButton; // 修改: the selected record takes the fields
    QPushButton* deleteButton; // 删除
    QPushButton* closeButton;  // 关闭
    QLabel* statisticsLabel;   // learned length, shortest, longest, regular, missed
    DiaryChart* lengthChart;   // the lengths as bars
    QLabel* predictionsLabel;  // the next three starts with their fertile days
    QLabel* missingStartLabel; // "a newer start is probably missing"
    QLabel* statusLabel;       // what the last change did

    // ---- Handlers ----------------------------------------------------------
    // Reads the file again and shows it: at construction, and to be run
    // before every later opening. Lines the file holds but that do not
    // count are named in a message.
    void reload();
    void addButtonClicked();
    void changeButtonClicked();
    void deleteButtonClicked();
    // The selected record's values into the fields.
    void recordSelected();

    // ---- Reading the state --------------------------------------------------
    const diary::DiaryDocument& document() const { return document_; }
    const engine::CycleHistory& history() const { return history_; }
    // The selected record's start; none when no record is selected.
    std::optional<engine::Date> selectedStart() const;
    // Selects the record of `start` (none: clears the selection).
    void select(std::optional<engine::Date> start);

    // Runs a user's action: the start field committed first (unless
    // `commitFirst` is false), an error shown in the error box in Chinese.
    void guarded(const std::function<void()>& action, bool commitFirst = true);

signals:
    // A change was saved to the file.
    void diaryChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void connectEvents();
    // Shows the document's records and what the engine makes of them.
    void showDiary();
    // Acts on the outcome of a change: a refusal or a file changed elsewhere
    // in a message; a save shown, told in `done`, with `start` selected.
    void settle(const diary::DiaryDocument::Result& result, const QString& done,
                std::optional<engine::Date> start);
    diary::Record typedRecord();
    void setStatus(const QString& text);
    void updateButtons();

    Environment env_;
    diary::DiaryDocument document_;
    engine::CycleHistory history_;
    bool readable_ = true;
};
