// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The year window: the couple's year at a glance as twelve month grids
// (YearRenderer), with year navigation, hover readouts, keyboard moves and a
// menu that saves, exports and prints the picture. It shows the main
// window's state and calls back into it; it computes nothing itself.
//
// It is not modal: the couple looks from a day in the year to the chart and
// back, and a click on a day brings the main window forward while this one
// stays open beside it.

#include "pictures/YearPicture.h"
#include "windows/common/Environment.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;

// The main window's state the year shows.
struct YearState {
    engine::Date birthdayA; // the effective birthdays
    engine::Date birthdayB;
    std::optional<int> floor; // none while the floor box holds no number
    engine::Date today;
    engine::Date query;
    engine::Date chart;
    std::optional<YearCycle> cycle; // while the cycle overlay is on
    QString couple;                 // the two names or birthdays, for the exports

    friend bool operator==(const YearState&, const YearState&) = default;
};

// The grid of days: shows the picture, moves the keyboard focus between days
// and reports hovers, clicks and Enter. Each day is an accessible item. The
// picture is drawn at the largest scale the widget's size allows, centred.
class YearGrid : public QWidget {
    Q_OBJECT
public:
    explicit YearGrid(QWidget* parent = nullptr);

    void setPicture(YearPicture picture);
    const YearPicture& picture() const { return picture_; }
    // The picture as drawn at the widget's scale and device pixel ratio.
    const QImage& image() const { return image_; }
    // Lets go of the picture and its image while the window is closed;
    // the year, the layout and the keyboard's day stay for setPicture().
    void release();
    const YearLayout& layout() const { return layout_; }

    // The day the keyboard is on (index from 1 January).
    int focusedDay() const { return focused_; }
    void setFocusedDay(int index);
    // The hover readout of a day, from the main window, without the cycle
    // phase: the calendar adds the one its strip shows.
    std::function<QString(engine::Date)> hoverText;
    // What resting on a day shows: the main window's readout with the day's
    // festivals and term, or that the day has no score yet.
    QString toolTipText(int index) const;
    // Where a day's cell stands in the widget, and the day at a point (-1 if none).
    QRect dayRect(int index) const;
    int dayAt(QPoint point) const;
    qreal scale() const { return scale_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void dayActivated(engine::Date day);
    // An arrow key moved past the first or last day of the year.
    void leftYear(engine::Date day);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void fit();
    void announceFocus();
    // The days' accessible items go: their words are no longer the picture's.
    void forgetAccessibleDays();

    YearPicture picture_;
    YearLayout layout_{2000, false};
    QImage image_;
    int focused_ = 0;
    qreal scale_ = 1;
    QPoint offset_; // of the picture in the widget
};

class YearWindow : public QWidget {
    Q_OBJECT
public:
    // `state` reads the main window; `pick` makes a day the chart date;
    // `hoverText` gives the chart's readout for a day.
    YearWindow(const Environment& env, std::function<YearState()> state,
               std::function<void(engine::Date)> pick,
               std::function<QString(engine::Date)> hoverText);

    QPushButton* previousYearButton;
    QLabel* yearLabel;
    QPushButton* nextYearButton;
    YearGrid* grid;
    QMenu* pictureMenu; // 保存图片…, 打印…, 导出PDF…

    int year() const { return year_; }
    // Shows `year` (bounded to the years the program handles).
    void showYear(int year);
    // Redraws when the main window's state changed; nothing otherwise.
    void refresh();
    // Opens on the year of the chart date, with the keyboard on that day.
    void open();

    void savePicture();
    void exportPdf();
    void print();

    // What the exports show for the present state.
    YearPicture exportPicture() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Closed (not only hidden, as when minimised), the window lets go of
    // what it shows; open() makes it anew.
    void closeEvent(QCloseEvent* event) override;

private:
    void rebuild(bool force);
    // A picked day becomes the chart date; a day with no score says so instead.
    void activate(engine::Date day);
    // The first opening: the picture's own size where the screen has room,
    // else as much as it has, centred on it.
    void placeOnScreen();
    void keepOnScreen();
    void guarded(const std::function<void()>& action);
    // Asks where to save (proposing `last`, else the year with `suffix`) and
    // writes what `make` draws of the exported picture there.
    void exportTo(QString& last, const QString& suffix, const QString& filter,
                  QByteArray (*make)(const YearPicture&));

    Environment env_;
    std::function<YearState()> state_;
    std::function<void(engine::Date)> pick_;
    int year_ = 0;
    std::optional<YearState> shown_;
    int shownYear_ = 0;
    bool placed_ = false;
    bool checkFrame_ = false;      // until first activated after placing
    engine::Date followedChart_{}; // the chart date the keyboard was last put on
    QString lastPictureName_;
    QString lastPdfName_;
};
