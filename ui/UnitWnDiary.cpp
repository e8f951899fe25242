// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle window's side of the cycle diary: the button that opens the
// diary window, and the learned values that ticking the calculation switch
// puts in the fields once the diary holds a complete cycle.
#include "DiaryWindow.h"
#include "Unit1.h"
#include "UnitWn.h"

#include "toolkit/UpDown.h"
#include "toolkit/Widgets.h"

#include <QKeySequence>
#include <QShortcut>

void CycleWindow::buildDiaryControls()
{
    // Under the delivery row, beside the fields it speaks of.
    LearnedNote = widgets::label(this, QString(), 13, 90, QColor());
    LearnedNote->setFixedWidth(205);
    // Below the legend, under the button that closes.
    DiaryButton = new QPushButton(QStringLiteral("周期记录…"), this);
    DiaryButton->setGeometry(185, 126, 80, 24);
    DiaryButton->setCursor(Qt::PointingHandCursor);
    DiaryButton->setAutoDefault(false);
    DiaryButton->setToolTip(QStringLiteral("周期记录 (%1)")
                                .arg(DiaryWindow::keys().toString(QKeySequence::NativeText)));
    DiaryButton->setAccessibleName(QStringLiteral("周期记录"));
    DiaryButton->setAccessibleDescription(DiaryButton->toolTip());
    connect(DiaryButton, &QPushButton::clicked, this,
            [this] { main_.guarded([this] { DiaryButtonClick(); }); });
    auto* shortcut = new QShortcut(DiaryWindow::keys(), this);
    connect(shortcut, &QShortcut::activated, DiaryButton, &QPushButton::click);
}

void CycleWindow::DiaryButtonClick()
{
    main_.openDiaryWindow(*this);
}

std::optional<CycleWindow::DiaryValues> CycleWindow::diaryValues()
{
    diaryUnreadable_ = false;
    std::vector<engine::Date> starts;
    try {
        starts = main_.diaryStarts();
    } catch (const engine::Error&) {
        // The fields keep their own values; the diary window says why.
        diaryUnreadable_ = true;
        return std::nullopt;
    }
    const engine::CycleHistory history = engine::cycleHistory(std::move(starts), env_.today());
    if (!history.statistics) {
        return std::nullopt;
    }
    const int learned = history.statistics->learnedLength;
    return DiaryValues{history.cycles.front().start, learned, engine::boundCycleLength(learned)};
}

void CycleWindow::showLearnedNote(const std::optional<DiaryValues>& values)
{
    QString note;
    if (values && values->length == values->learned) {
        note = QStringLiteral("按记录：%1 天").arg(values->length);
    } else if (values) {
        note = QStringLiteral("按记录：%1 天，已取 %2 天").arg(values->learned).arg(values->length);
    } else if (diaryUnreadable_) {
        note = QStringLiteral("周期记录文件无法读取");
    }
    LearnedNote->setText(note);
    LearnedNote->setAccessibleName(note);
    // Read with the fields it fills.
    for (QWidget* field : std::initializer_list<QWidget*>{Edit1, DateTimePicker1}) {
        field->setAccessibleDescription(note);
    }
}

bool CycleWindow::takeDiaryValues()
{
    applied_ = diaryValues();
    showLearnedNote(applied_);
    if (!applied_) {
        return false;
    }
    setPickerDate(DateTimePicker1, applied_->start);
    setLengthText(QString::number(applied_->length));
    return true;
}

void CycleWindow::forgetDiaryValues()
{
    applied_.reset();
    diaryUnreadable_ = false;
    showLearnedNote(std::nullopt);
}

bool CycleWindow::followDiary()
{
    if (!CheckBox2->isChecked()) {
        return false;
    }
    const bool untouched = applied_ && lastPeriodStart() == applied_->start &&
                           Edit1->text() == QString::number(applied_->length);
    const std::optional<DiaryValues> fresh = diaryValues();
    showLearnedNote(fresh);
    if (!fresh) {
        applied_.reset();
        return false;
    }
    if (!untouched || *fresh == *applied_) {
        return false;
    }
    applied_ = fresh;
    setPickerDate(DateTimePicker1, fresh->start);
    setLengthText(QString::number(fresh->length));
    if (CheckBox1->isChecked()) {
        showDeliveryDate();
    }
    return true;
}
