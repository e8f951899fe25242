// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiaryWindow.h"

#include "DiaryChart.h"
#include "diary/DiaryText.h"
#include "paint/Fonts.h"
#include "speech/CurrentRowSpoken.h"
#include "speech/ScreenReader.h"
#include "widgets/DateField.h"
#include "widgets/FixedLayout.h"
#include "windows/common/ErrorText.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <chrono>

using diary::dateText;
using diary::periodText;

namespace {

// The order must match the header labels in buildLayout and the texts of each row in showDiary,
// both of which are given by position.
enum Column { StartColumn, CycleColumn, PeriodColumn, NoteColumn };

// The list keeps each row's start as its day number.
constexpr int kStartRole = Qt::UserRole;

// A caption without its "(&X)", as a screen reader should say it.
QString withoutMnemonic(const QString& text)
{
    // Takes out the bracketed letter key, so "增加(&A)" becomes "增加". The pattern is static and
    // therefore built once.
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    return QString(text).remove(mnemonic);
}

// A caption that names the control after it for screen readers, and gives
// its letter key (Alt+letter) the focus.
QLabel* caption(const QString& text, QWidget* control)
{
    auto* label = new QLabel(text);
    // The buddy is what makes Alt and the caption's letter move the focus to the control.
    label->setBuddy(control);
    // A screen reader names the control by its label: without the "(S)".
    label->setAccessibleName(withoutMnemonic(text));
    // The control's own name loses the full-width colon too: "备注(&N)：" names the field "备注".
    control->setAccessibleName(withoutMnemonic(text).remove(QStringLiteral("：")));
    return label;
}

// A text the keyboard can reach, so that a screen reader reads it.
QLabel* readableText()
{
    auto* label = new QLabel;
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Has to follow the interaction flags: setTextInteractionFlags picks a focus policy itself,
    // and for these flags it would not let Tab reach the label.
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

} // namespace

// The order matters: buildLayout makes the controls that connectEvents wires up, and reload fills
// them. An unreadable file, or one with lines left out, therefore brings up its message while the
// window is still being constructed.
DiaryWindow::DiaryWindow(const Environment& env, QWidget* parent)
    : QDialog(parent), env_(env), document_(env.diaryPath)
{
    setWindowTitle(QStringLiteral("周期记录"));
    setAccessibleName(windowTitle());
    setFont(songti(12));
    buildLayout();
    connectEvents();
    startField->setDateQuietly(env_.today());
    reload();
    startField->setFocus();
}

// The controls are made without a parent. They become children of the window, which then deletes
// them, when their layouts are joined to the main layout near the end.
void DiaryWindow::buildLayout()
{
    recordList = new QTreeWidget;
    recordList->setColumnCount(4);
    recordList->setHeaderLabels({QStringLiteral("开始日期"), QStringLiteral("周期"),
                                 QStringLiteral("经期"), QStringLiteral("备注")});
    recordList->setRootIsDecorated(false);
    recordList->setUniformRowHeights(true);
    recordList->setAllColumnsShowFocus(true);
    recordList->setSelectionMode(QAbstractItemView::SingleSelection);
    recordList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    recordList->header()->setStretchLastSection(true);
    recordList->setColumnWidth(StartColumn, 96);
    recordList->setColumnWidth(CycleColumn, 150);
    recordList->setColumnWidth(PeriodColumn, 52);
    recordList->setMinimumSize(420, 150);

    startField = new DateField;
    startField->setCalendarPopup(true);
    // Passed as a function, so the year is taken from env_.today() when the field asks for it and
    // not fixed when the window is built.
    startField->setCurrentYear(
        [this] { return static_cast<int>(std::chrono::year_month_day(env_.today()).year()); });
    periodField = new QSpinBox;
    // Zero stands for "not given". The spin box shows it as the special text "—", typedRecord
    // turns it into an empty optional, and recordSelected turns that back into zero.
    periodField->setRange(0, diary::kMaxPeriodDays);
    periodField->setSpecialValueText(QStringLiteral("—"));
    periodField->setSuffix(QStringLiteral(" 天"));
    periodField->setToolTip(QStringLiteral("这次月经持续的天数，可不填"));
    noteField = new QLineEdit;
    noteField->setMaxLength(diary::kMaxNoteLength);
    noteField->setToolTip(QStringLiteral("简短备注，可不填"));

    addButton = new QPushButton(QStringLiteral("增加(&A)"));
    changeButton = new QPushButton(QStringLiteral("修改(&M)"));
    deleteButton = new QPushButton(QStringLiteral("删除(&D)"));
    closeButton = new QPushButton(QStringLiteral("关闭"));
    addButton->setToolTip(QStringLiteral("把上面的开始日期记为一次月经"));
    changeButton->setToolTip(QStringLiteral("用上面的内容替换选中的记录"));
    deleteButton->setToolTip(QStringLiteral("删去选中的记录"));
    for (QPushButton* b : {addButton, changeButton, deleteButton, closeButton}) {
        // In a dialog, push buttons are auto-default, and Enter in a field would press one. Here
        // Enter in the start field is meant to commit the date.
        b->setAutoDefault(false);
        b->setAccessibleName(withoutMnemonic(b->text()));
        b->setAccessibleDescription(b->toolTip());
    }

    statisticsLabel = readableText();
    lengthChart = new DiaryChart;
    predictionsLabel = readableText();
    missingStartLabel = readableText();
    QFont bold = missingStartLabel->font();
    bold.setBold(true);
    missingStartLabel->setFont(bold);
    statusLabel = new QLabel;
    statusLabel->setWordWrap(true);

    auto* listCaption = caption(QStringLiteral("记录（最新在前）(&L)："), recordList);
    // Must come after caption(), which has just named the list after its label, "记录（最新在前）".
    recordList->setAccessibleName(QStringLiteral("周期记录"));

    auto* fields = new QFormLayout;
    fields->addRow(caption(QStringLiteral("月经开始日期(&S)："), startField), startField);
    fields->addRow(caption(QStringLiteral("经期天数(&P)："), periodField), periodField);
    fields->addRow(caption(QStringLiteral("备注(&N)："), noteField), noteField);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(changeButton);
    buttons->addWidget(deleteButton);
    auto* editor = new QVBoxLayout;
    editor->addLayout(fields);
    editor->addLayout(buttons);
    editor->addWidget(statusLabel);
    editor->addStretch();

    auto* list = new QVBoxLayout;
    list->addWidget(listCaption);
    list->addWidget(recordList);
    auto* top = new QHBoxLayout;
    top->addLayout(list, 3);
    top->addLayout(editor, 2);

    auto* statisticsCaption = new QLabel(QStringLiteral("统计："));
    auto* predictionsCaption = new QLabel(QStringLiteral("预测（接下来三次月经开始日）："));
    auto* caveat =
        new QLabel(QStringLiteral("预测只是按日期推算，仅供参考，不能用于避孕或代替医生的建议。"));
    caveat->setWordWrap(true);
    // Each text is read with its caption (a screen reader says a label's
    // caption first), the predictions with the caveat. Tied to their
    // captions, and the status to the list it speaks of, they are no loose
    // text that a screen reader reads out with the whole window each time
    // the window comes back (after every message box).
    statisticsCaption->setBuddy(statisticsLabel);
    predictionsCaption->setBuddy(predictionsLabel);
    statusLabel->setBuddy(recordList);
    // showDiary reads this description back to build the label's accessible name, so it has to be
    // in place before the first reload.
    predictionsLabel->setAccessibleDescription(caveat->text());
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(caveat, 1);
    bottom->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(statisticsCaption);
    layout->addWidget(statisticsLabel);
    // The only stretch factor in this layout, so the chart takes the spare height when the window
    // grows.
    layout->addWidget(lengthChart, 1);
    layout->addWidget(predictionsCaption);
    layout->addWidget(predictionsLabel);
    layout->addWidget(missingStartLabel);
    layout->addLayout(bottom);

    // Comes after the layouts, because setTabOrder needs both widgets in the same window. Tab goes
    // through the fields and buttons first, then the list, the texts and chart, and closeButton
    // last.
    setTabOrder(startField, periodField);
    setTabOrder(periodField, noteField);
    setTabOrder(noteField, addButton);
    setTabOrder(addButton, changeButton);
    setTabOrder(changeButton, deleteButton);
    setTabOrder(deleteButton, recordList);
    setTabOrder(recordList, statisticsLabel);
    setTabOrder(statisticsLabel, lengthChart);
    setTabOrder(lengthChart, predictionsLabel);
    setTabOrder(predictionsLabel, missingStartLabel);
    setTabOrder(missingStartLabel, closeButton);
}

// The handlers run inside guarded, since an exception must not pass out of a slot into Qt's event
// loop. closeButton goes straight to accept, so closing does not commit the start field's text.
void DiaryWindow::connectEvents()
{
    connect(addButton, &QPushButton::clicked, this,
            [this] { guarded([this] { addButtonClicked(); }); });
    connect(changeButton, &QPushButton::clicked, this,
            [this] { guarded([this] { changeButtonClicked(); }); });
    // Deleting and selecting a record put the record into the fields: what
    // the start field shows is not read first.
    connect(deleteButton, &QPushButton::clicked, this,
            [this] { guarded([this] { deleteButtonClicked(); }, false); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(recordList, &QTreeWidget::itemSelectionChanged, this,
            [this] { guarded([this] { recordSelected(); }, false); });
    // The list comes in on the newest record (or the selected one), which a
    // screen reader is told.
    speakCurrentRowOnFocus(recordList);
    // Enter or the focus leaving the start field commits what it shows.
    connect(startField, &DateField::edited, this, [this] { guarded([] {}); });
}

// With commitFirst, the text in the start field is applied before the action reads it. If it makes
// no date, the action does not run and nothing is saved; the user gets the message instead.
// Failures of the action itself end in the outer catch as well.
void DiaryWindow::guarded(const std::function<void()>& action, bool commitFirst)
{
    // The window's messages are Chinese, its failures' too.
    try {
        try {
            if (commitFirst) startField->commit();
        } catch (const engine::Error&) {
            // Replaces the field's own error with a Chinese one that quotes the text as typed. The
            // outer catch below shows it like other errors.
            throw engine::Error(
                QStringLiteral("'%1' 不是有效的日期").arg(startField->text()).toStdString());
        }
        action();
    } catch (const std::exception& e) {
        env_.dialogs->error(chineseErrorText(e));
    }
}

// Loads the file and redraws the window from it. After a failed load the window stays open with
// adding, changing and deleting switched off; lines that could not be counted are only reported,
// and editing stays possible.
void DiaryWindow::reload()
{
    // Without a path there is nowhere to save, so the editing buttons stay off even if load raises
    // no error.
    readable_ = !env_.diaryPath.isEmpty();
    try {
        document_.load(env_.today());
    } catch (const std::exception& e) {
        readable_ = false;
        // The window is redrawn and its status set before the message box opens, so the buttons
        // are already off behind it. showDiary reads readable_ through updateButtons, hence the
        // assignment first.
        showDiary();
        setStatus(QStringLiteral("周期记录文件无法读取，不能修改。"));
        env_.dialogs->error(chineseErrorText(e));
        return;
    }
    showDiary();
    setStatus(QString());
    const QList<diary::Message>& problems = document_.diary().problems();
    if (!problems.isEmpty()) {
        QStringList lines{QStringLiteral("周期记录文件 %1 中有 %2 行没有计入：")
                              .arg(document_.path())
                              .arg(problems.size())};
        for (const diary::Message& p : problems) {
            lines.append(p.chinese);
        }
        env_.dialogs->message(lines.join(QLatin1Char('\n')));
    }
}

// Rebuilds what the window shows from document_ and today's date: the list, the statistics, the
// chart, the predictions and the buttons. It leaves the entry fields alone, so what the user typed
// survives a redraw.
void DiaryWindow::showDiary()
{
    // Remembered by date, not by row: clear() below deletes the rows, and a record added or
    // removed shifts the positions.
    const std::optional<engine::Date> selected = selectedStart();
    const diary::CycleDiary& diary = document_.diary();
    history_ = engine::cycleHistory(diary.starts(), env_.today());

    {
        // Keeps recordSelected from running while the list is half built. It ends with this block;
        // select() has a blocker of its own.
        const QSignalBlocker blocker(recordList);
        recordList->clear();
        QList<QTreeWidgetItem*> rows;
        rows.reserve(static_cast<qsizetype>(history_.cycles.size()));
        for (const engine::DiaryCycle& cycle : history_.cycles) {
            // history_ was just computed from this diary's own starts, so each cycle leads back to
            // its record. record is used below on that ground; a cycle without a record must not
            // enter this loop.
            const diary::Record* record = diary.find(cycle.start);
            auto* row = new QTreeWidgetItem(
                QStringList{dateText(cycle.start), diary::cycleLengthText(cycle),
                            periodText(record->periodDays), record->note});
            // Stored as days since 1970-01-01, so 1 January 2024 is 19723. selectedStart and
            // select work with this number and never have to parse the date shown.
            row->setData(StartColumn, kStartRole,
                         static_cast<qlonglong>(cycle.start.time_since_epoch().count()));
            // What a screen reader says of each cell, which it reads without
            // the column's heading: the heading with it, and words for "—".
            row->setData(CycleColumn, Qt::AccessibleTextRole,
                         cycle.length ? QStringLiteral("周期 ") + diary::cycleLengthText(cycle)
                                      : QStringLiteral("周期未结束"));
            row->setData(PeriodColumn, Qt::AccessibleTextRole,
                         record->periodDays
                             ? QStringLiteral("经期 ") + periodText(record->periodDays)
                             : QStringLiteral("经期未填"));
            if (!record->note.isEmpty()) {
                row->setData(NoteColumn, Qt::AccessibleTextRole,
                             QStringLiteral("备注 ") + record->note);
            }
            rows.append(row);
        }
        recordList->addTopLevelItems(rows);
    }
    // Selects the same date again if its record is still there; otherwise no row is selected and
    // the newest becomes the current one.
    select(selected);

    QStringList statistics;
    if (const auto& s = history_.statistics) {
        statistics << diary::learnedText(*s) << diary::spreadText(*s);
    } else {
        statistics << diary::noStatisticsText();
    }
    // Added with or without statistics, since a diary can hold missed cycles before there is
    // anything to learn from.
    if (const QString missed = diary::missedText(history_); !missed.isEmpty()) {
        statistics << missed;
    }
    statisticsLabel->setText(statistics.join(QLatin1Char('\n')));
    lengthChart->setHistory(history_);

    QStringList predictions;
    for (const engine::CyclePrediction& p : history_.predictions) {
        predictions << diary::predictionText(p);
    }
    predictionsLabel->setText(predictions.isEmpty() ? QStringLiteral("还没有预测。")
                                                    : predictions.join(QLatin1Char('\n')));
    // A reader does not speak a label's description: the caveat is said
    // after the predictions.
    predictionsLabel->setAccessibleName(predictionsLabel->text() + QLatin1Char('\n') +
                                        predictionsLabel->accessibleDescription());
    missingStartLabel->setText(diary::newerStartMissingText());
    missingStartLabel->setVisible(history_.newerStartMissing);
    updateButtons();
}

// Goes by the selection, not by the current row. select() can make the newest row current without
// selecting it, and this then returns nothing.
std::optional<engine::Date> DiaryWindow::selectedStart() const
{
    const QList<QTreeWidgetItem*> rows = recordList->selectedItems();
    if (rows.isEmpty()) return std::nullopt;
    return engine::Date(
        std::chrono::days(rows.first()->data(StartColumn, kStartRole).toLongLong()));
}

// Moves the selection without running recordSelected, which would overwrite the entry fields.
// Because the signal is blocked, both ways out have to call updateButtons themselves.
void DiaryWindow::select(std::optional<engine::Date> start)
{
    const QSignalBlocker blocker(recordList);
    recordList->clearSelection();
    // Without a start the condition fails at once and the loop is skipped.
    for (int i = 0; start && i < recordList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = recordList->topLevelItem(i);
        if (row->data(StartColumn, kStartRole).toLongLong() == start->time_since_epoch().count()) {
            recordList->setCurrentItem(row);
            row->setSelected(true);
            recordList->scrollToItem(row);
            updateButtons();
            return;
        }
    }
    // Nothing selected: the keyboard starts on the newest record, which a
    // screen reader then reads when the list takes the focus.
    if (recordList->topLevelItemCount() > 0) {
        // NoUpdate moves only the current row and selects nothing, so changing and deleting stay
        // disabled until the user picks a record.
        recordList->setCurrentItem(recordList->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    }
    updateButtons();
}

void DiaryWindow::updateButtons()
{
    // Adding needs only a readable diary; changing and deleting also need a selected record to
    // work on.
    const bool selected = !recordList->selectedItems().isEmpty();
    addButton->setEnabled(readable_);
    changeButton->setEnabled(readable_ && selected);
    deleteButton->setEnabled(readable_ && selected);
}

// Copies the selected record into the entry fields, replacing what was typed there. It runs when
// the user selects a row, and deleteButtonClicked calls it directly before removing a record.
void DiaryWindow::recordSelected()
{
    // Done before the early returns, so that losing the selection also switches the buttons off.
    updateButtons();
    const std::optional<engine::Date> start = selectedStart();
    if (!start) return;
    const diary::Record* record = document_.diary().find(*start);
    if (!record) return;
    startField->setDateQuietly(record->start);
    periodField->setValue(record->periodDays.value_or(0));
    noteField->setText(record->note);
}

// Reads the committed date, not the raw text. Adding and changing go through guarded with
// commitFirst, so a date just typed is already applied here.
diary::Record DiaryWindow::typedRecord()
{
    const int period = periodField->value();
    return {startField->committedDate(), period > 0 ? std::optional<int>(period) : std::nullopt,
            noteField->text()};
}

// Puts the text both in the label and in the list's description; an empty text clears both.
void DiaryWindow::setStatus(const QString& text)
{
    statusLabel->setText(text);
    // The list is where the focus stands after a change; its description
    // is read out when it changes.
    if (recordList->accessibleDescription() != text) recordList->setAccessibleDescription(text);
}

// The common end of adding, changing and deleting. Only a saved result gets past the switch, moves
// the selection to start and emits diaryChanged. `done` is worded by the callers before the
// outcome is known, so it is used only there.
void DiaryWindow::settle(const diary::DiaryDocument::Result& result, const QString& done,
                         std::optional<engine::Date> start)
{
    using Outcome = diary::DiaryDocument::Outcome;
    switch (result.outcome) {
    case Outcome::Refused:
        // A refusal leaves the list and the fields as they are, so the user can correct the entry
        // and press the button again.
        setStatus(result.message.chinese);
        env_.dialogs->message(result.message.chinese);
        // Back to the date refused, selected whole for another to be typed.
        startField->setFocus();
        startField->selectAll();
        return;
    case Outcome::ChangedElsewhere:
        // The list is redrawn from document_ before the message, so the user sees the current
        // records behind it. The requested change is not reported as done, and the typed fields
        // stay for another try.
        showDiary();
        setStatus(result.message.chinese);
        env_.dialogs->message(result.message.chinese);
        recordList->setFocus();
        return;
    case Outcome::Saved:
        break;
    }
    // The redraw comes first, because select() can only find a new record once its row exists. The
    // status is set before the list takes the focus, so its description is already up to date
    // then.
    showDiary();
    select(start);
    setStatus(done);
    recordList->setFocus();
    // Said after the record the list comes to.
    screenReader::announce(recordList, done);
    // Emitted last, when the window already shows the saved state.
    emit diaryChanged();
}

void DiaryWindow::addButtonClicked()
{
    // Taken once, so the date saved, the date in the status text and the row selected afterwards
    // are the same.
    const diary::Record record = typedRecord();
    settle(document_.add(record, env_.today()),
           QStringLiteral("已记录 %1。").arg(dateText(record.start)), record.start);
}

void DiaryWindow::changeButtonClicked()
{
    const std::optional<engine::Date> start = selectedStart();
    if (!start) return;
    const diary::Record record = typedRecord();
    // The old start finds the record to replace, while record.start may be a different day. Moving
    // a record from 5 to 6 March looks up the 5th, then reports and selects the 6th.
    settle(document_.change(*start, record, env_.today()),
           QStringLiteral("已修改 %1 的记录。").arg(dateText(record.start)), record.start);
}

void DiaryWindow::deleteButtonClicked()
{
    // Held as a value of its own, because the row it comes from is gone once settle has redrawn
    // the list.
    const std::optional<engine::Date> start = selectedStart();
    if (!start) return;
    // Health data is not lost to a stray click.
    if (!env_.dialogs->ask(QStringLiteral("删除 %1 的记录？").arg(dateText(*start)),
                           QStringLiteral("删除"), QStringLiteral("取消"))) {
        // Cancelling changes neither the diary nor the fields; the status and the announcement
        // confirm that to someone who cannot see the list.
        setStatus(QStringLiteral("没有删除 %1 的记录。").arg(dateText(*start)));
        screenReader::announce(recordList, statusLabel->text());
        return;
    }
    // The fields keep the deleted record, so that 增加 brings it back.
    recordSelected();
    // No start is passed on, as the record no longer exists: select() then leaves the list on its
    // newest row with nothing selected.
    settle(document_.remove(*start, env_.today()),
           QStringLiteral("已删除 %1 的记录（按“增加”可恢复）。").arg(dateText(*start)),
           std::nullopt);
}

void DiaryWindow::showEvent(QShowEvent* event)
{
    // Runs each time the window is shown, so it follows an owner that has moved. The parent may be
    // a control inside a window, hence window(); without a parent the position is left to the
    // system.
    if (const QWidget* owner = parentWidget()) {
        widgets::centreOn(*this, *owner->window());
    }
    QDialog::showEvent(event);
}
