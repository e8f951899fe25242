// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The diary's bar chart: the lengths of the recent cycles side by side,
// oldest at the left, with the learned length as a dashed line across, so
// that a glance shows how even the cycles run. Missed cycles (over 60 days)
// stand hatched in grey and are cut at the top. The colours come from the
// widget's palette, so the chart reads on dark palettes too.

#include "engine/cycle_history.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;
class QPalette;

// One bar: a cycle and where it stands.
struct DiaryBar {
    engine::DiaryCycle cycle;
    QRect rect;       // the bar itself
    QRect valueRect;  // its length above it
    QRect dateRect;   // its start under the baseline
    bool cut = false; // taller than the chart: cut at the top
};

// Where the bars stand in a chart of `size`.
class DiaryChartLayout {
public:
    // The most cycles shown: the newest ones.
    static constexpr int kMaxBars = 12;
    static constexpr int kMargin = 6;
    static constexpr int kTextHeight = 16;
    // The height the bars are scaled to: the longest shown cycle that is not
    // missed (a missed one may be cut), and at least this.
    static constexpr int kLeastScale = 35;

    DiaryChartLayout(const engine::CycleHistory& history, QSize size);

    // The cycles the bars stand for: the newest kMaxBars complete or
    // missed ones, oldest first.
    static std::vector<engine::DiaryCycle> shownCycles(const engine::CycleHistory& history);

    const std::vector<DiaryBar>& bars() const { return bars_; }
    // The learned length's line, none without statistics.
    std::optional<int> learnedY() const { return learnedY_; }
    int baseline() const { return baseline_; }
    int scale() const { return scale_; }

private:
    std::vector<DiaryBar> bars_;
    std::optional<int> learnedY_;
    int baseline_ = 0;
    int scale_ = kLeastScale;
};

// Draws the chart into `rect` of the painter's device.
void drawDiaryChart(QPainter& painter, const QRect& rect, const engine::CycleHistory& history,
                    const QPalette& palette);

// The chart in words, for a screen reader: each bar's start and length,
// oldest first, and the learned length.
QString diaryChartDescription(const engine::CycleHistory& history);

// The widget that shows the chart; it takes the keyboard focus so that a
// screen reader reaches its description.
class DiaryChart : public QWidget {
    Q_OBJECT
public:
    explicit DiaryChart(QWidget* parent = nullptr);

    void setHistory(const engine::CycleHistory& history);
    const engine::CycleHistory& history() const { return history_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    engine::CycleHistory history_;
};
