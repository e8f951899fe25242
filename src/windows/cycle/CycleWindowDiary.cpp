// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle window's side of the cycle diary: the button that opens the
// diary window, and the learned values that ticking the calculation switch
// puts in the fields once the diary holds a complete cycle.
#include "CycleWindow.h"
#include "windows/common/WindowKeys.h"
#include "windows/main/MainWindow.h"

#include "widgets/FixedLayout.h"
#include "widgets/UpDown.h"

#include <QKeySequence>
#include <QShortcut>

void CycleWindow::buildDiaryControls()
{
    // Under the delivery row, beside the fields it speaks of.
    learnedNote = widgets::label(this, QString(), 13, 90, QColor());
    learnedNote->setFixedWidth(205);
    // Below the legend, under the button that closes.
    diaryButton = new QPushButton(QStringLiteral("周期记录…"), this);
    diaryButton->setGeometry(185, 126, 80, 24);
    diaryButton->setCursor(Qt::PointingHandCursor);
    diaryButton->setAutoDefault(false);
    diaryButton->setToolTip(
        QStringLiteral("周期记录 (%1)").arg(diaryWindowKeys().toString(QKeySequence::NativeText)));
    diaryButton->setAccessibleName(QStringLiteral("周期记录"));
    diaryButton->setAccessibleDescription(diaryButton->toolTip());
    connect(diaryButton, &QPushButton::clicked, this,
            [this] { main_.guarded([this] { diaryButtonClicked(); }); });
    auto* shortcut = new QShortcut(diaryWindowKeys(), this);
    connect(shortcut, &QShortcut::activated, diaryButton, &QPushButton::click);
}

void CycleWindow::diaryButtonClicked()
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
    learnedNote->setText(note);
    learnedNote->setAccessibleName(note);
    // Read with the fields it fills.
    for (QWidget* field : std::initializer_list<QWidget*>{lengthBox, lastPeriodField}) {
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
    setPickerDate(lastPeriodField, applied_->start);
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
    if (!calculateCheck->isChecked()) {
        return false;
    }
    const bool untouched = applied_ && lastPeriodStart() == applied_->start &&
                           lengthBox->text() == QString::number(applied_->length);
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
    setPickerDate(lastPeriodField, fresh->start);
    setLengthText(QString::number(fresh->length));
    if (deliveryCheck->isChecked()) {
        showDeliveryDate();
    }
    return true;
}
