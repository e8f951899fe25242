// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeEnvironment.h"
#include "widgets/DateConvert.h"
#include "windows/main/ChartImage.h"
#include "windows/main/GoodDayModel.h"
#include "windows/main/HoldButton.h"
#include "windows/main/MainWindow.h"
#include "windows/main/RadioGroup.h"

#include <QDateEdit>

#include <memory>
#include <string>
#include <vector>

inline engine::Date ymd(int y, int m, int d)
{
    return engine::makeDate(y, m, d);
}

// The entries a rebuild must list, as the list holds them.
inline QStringList scanEntries(engine::Date a, engine::Date b, engine::Date chart, int span,
                               int floor)
{
    QStringList list;
    for (const auto& e : engine::goodDayEntries(a, b, chart, span, floor)) {
        list.append(QString::fromStdString(e));
    }
    return list;
}

// Puts texts of the test's choosing in the good-day list, as if the list
// held them: entries that do not read, or non-ASCII text.
inline void showEntries(MainWindow& form, std::vector<std::string> entries)
{
    auto* model = qobject_cast<GoodDayModel*>(form.goodDayList->model());
    Q_ASSERT(model);
    model->swapEntries(entries);
}

// A main window on a fixed today with recording dialogs; without a roster
// path there is no roster file, without a diary path no cycle diary.
struct WindowFixture {
    FakeDialogs dialogs;
    std::unique_ptr<MainWindow> form;

    explicit WindowFixture(engine::Date today = ymd(2026, 12, 15),
                           const QString& rosterPath = QString(),
                           const QString& diaryPath = QString())
        : form(std::make_unique<MainWindow>(
              withDiary(fakeEnvironment(dialogs, today, rosterPath), diaryPath)))
    {
    }
    static Environment withDiary(Environment env, const QString& diaryPath)
    {
        env.diaryPath = diaryPath;
        return env;
    }

    MainWindow& operator*() { return *form; }
    MainWindow* operator->() { return form.get(); }

    // A user's change of a date picker.
    void pickDate(QDateEdit* picker, engine::Date date) { picker->setDate(toQDate(date)); }
    // A user's click on a check box.
    void click(QCheckBox* box) { box->click(); }
    QStringList entries() const { return form->goodDayEntries(); }
};
