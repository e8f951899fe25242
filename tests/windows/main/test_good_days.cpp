// SPDX-License-Identifier: GPL-3.0-or-later
// The good-day list: picking an entry, the two orders and the export.
#include "FileBytes.h"
#include "WindowFixture.h"
#include "widgets/UpDown.h"

#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using engine::Date;

namespace {

const Date kToday = ymd(2026, 12, 15);

// A user's choice of list entry `index`.
void pick(WindowFixture& w, int index)
{
    w->goodDayList->setCurrentIndex(index);
    emit w->goodDayList->activated(index);
}

QByteArray crlfLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLatin1() + "\r\n";
    }
    return bytes;
}

} // namespace

class GoodDaysTest : public QObject {
    Q_OBJECT

private slots:
    void pickMovesTheChartWithoutRebuilding()
    {
        WindowFixture w;
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        typeInto(w->floorBox, "80");
        const QStringList list = w.entries();
        QVERIFY(list.size() >= 3);

        pick(w, 2);
        QCOMPARE(w->chartDate, engine::entryDate(list[2].toStdString(), 2026));
        QCOMPARE(w->queryDate(), kToday);
        QCOMPARE(w->goodDayIndex(), 2);
        QCOMPARE(w.entries(), list);
        QCOMPARE(w->scoreBox->text(), list[2].section(' ', 0, 0));
        QVERIFY(!w->listFreeze);
        QVERIFY(w->floorSpinner->hasFocus());

        // The query date's own entry: the chart returns to the query date,
        // yet the list is neither cleared nor refilled.
        w->floorBox->setText("99");
        pick(w, 0);
        QCOMPARE(w->chartDate, kToday);
        QCOMPARE(w.entries(), list);
        QCOMPARE(w->goodDayIndex(), 0);
    }

    void editedFieldOnlyMovesFocus()
    {
        WindowFixture w;
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        w->forwardButtonPressed();
        w->forwardButtonReleased();
        w->spanBox->setText("x"); // a redraw would now fail
        w->goodDayList->setFocus();
        w->goodDayList->setEditText("12");
        emit w->goodDayList->lineEdit()->textEdited("12");
        QVERIFY(w.dialogs.errors.isEmpty());
        QCOMPARE(w->chartDate, kToday + std::chrono::days(1));
        QVERIFY(w->floorSpinner->hasFocus());
    }

    void unreadableEntryIsReportedOnce()
    {
        WindowFixture w;
        std::vector<std::string> entries;
        for (const QString& entry : w->goodDayEntries()) {
            entries.push_back(entry.toStdString());
        }
        entries[0] = "64  2002-13-45";
        showEntries(*w, entries);
        pick(w, 0);
        QCOMPARE(w.dialogs.errors, QStringList{"'2002-13-45' is not a valid date and time"});
        QCOMPARE(w->chartDate, kToday);
        QVERIFY(!w->listFreeze);
    }

    void scoreAndDateOrder()
    {
        WindowFixture w;
        typeInto(w->floorBox, "80");
        w->floorBox->setText("0"); // every day listed from the next rebuild on
        w->spanBox->setText("999");
        w->forwardButtonPressed();
        w->forwardButtonReleased();
        QVERIFY(w->chartDate != kToday);

        w->orderGroup->item(0)->click();
        QCOMPARE(w->chartDate, kToday);
        const QStringList byScore = w.entries();
        QCOMPARE(byScore.size(), 999);
        QStringList sorted = byScore;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(byScore, sorted);
        QCOMPARE(w->goodDayIndex(), 0);
        // A one-digit score stands right before the two-digit scores that
        // begin with its digit: 87 ... 9 ... 95.
        auto firstWith = [&](const QString& prefix) {
            return std::find_if(byScore.begin(), byScore.end(),
                                [&](const QString& e) { return e.startsWith(prefix); }) -
                   byScore.begin();
        };
        const auto nine = firstWith("9  ");
        QVERIFY(nine < byScore.size());
        QVERIFY(firstWith("8") < nine);
        QVERIFY(nine < firstWith("90"));

        // A click on the item already selected changes nothing.
        w->forwardButtonPressed();
        w->forwardButtonReleased();
        w->orderGroup->item(0)->click();
        QCOMPARE(w->chartDate, kToday + std::chrono::days(1));

        w->orderGroup->item(1)->click();
        QCOMPARE(w->chartDate, kToday);
        QCOMPARE(w.entries(), scanEntries(kToday, kToday, kToday, 999, 0));
    }

    void exportWritesTheListAsShown()
    {
        WindowFixture w;
        QTemporaryDir dir;
        const QString path = dir.filePath("好日子.txt");
        typeInto(w->spanBox, "30");
        typeInto(w->floorBox, "80");
        w->orderGroup->item(0)->click();
        const QStringList list = w.entries();
        QVERIFY(list.size() >= 2);

        w.dialogs.savePath = path;
        w->saveButton->click();
        QCOMPARE(w.dialogs.proposedName, QString("好日子.txt"));
        QCOMPARE(w.dialogs.filter, QString("文本文件 (*.txt);;日历文件 (*.ics)"));
        QCOMPARE(fileBytes(path), crlfLines(list));

        // Saving again replaces the file once the user says so, and the
        // dialog proposes the name last chosen.
        typeInto(w->spanBox, "3");
        w->saveButton->click();
        QCOMPARE(w.dialogs.questions,
                 QStringList{"“好日子.txt”已经存在。要替换它吗？ [替换/取消]"});
        QCOMPARE(w.dialogs.proposedName, path);
        QCOMPARE(fileBytes(path), crlfLines(w.entries()));

        // Cancelled: nothing happens.
        w.dialogs.savePath.clear();
        w->saveButton->click();
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    // Ctrl+S and Return on the name proposed replace the file saved last
    // time only when the user says so: the question's default keeps it and
    // the dialog comes again, so that another name can be given.
    void savingOverAFileAsksFirst()
    {
        WindowFixture w;
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QTemporaryDir dir;
        const QString path = dir.filePath("好日子.txt");
        const auto save = [&] { QTest::keyClick(w.form.get(), Qt::Key_S, Qt::ControlModifier); };
        w.dialogs.savePath = path;
        save();
        QCOMPARE(fileBytes(path), crlfLines(w.entries()));
        QVERIFY(w.dialogs.questions.isEmpty()); // a new file: nothing to ask

        QVERIFY(writeBytes(path, "mine"));
        w.dialogs.answer = false;                // "取消", as Enter answers
        w.dialogs.savePaths = {path, QString()}; // the dialog again, then cancelled
        save();
        const QString question = "“好日子.txt”已经存在。要替换它吗？ [替换/取消]";
        QCOMPARE(w.dialogs.questions, QStringList{question});
        QCOMPARE(w.dialogs.proposedName, path);
        QCOMPARE(fileBytes(path), QByteArray("mine"));

        w.dialogs.answer = true;
        save();
        QCOMPARE(w.dialogs.questions.size(), 2);
        QCOMPARE(fileBytes(path), crlfLines(w.entries()));

        // A calendar named without its suffix: asked about the file with it.
        const QString calendar = dir.filePath("日历.ics");
        QVERIFY(writeBytes(calendar, "mine"));
        w.dialogs.answer = false;
        w.dialogs.pickedFilter = "日历文件 (*.ics)";
        w.dialogs.savePaths = {dir.filePath("日历"), QString()};
        save();
        QCOMPARE(w.dialogs.questions.last(),
                 QString("“日历.ics”已经存在。要替换它吗？ [替换/取消]"));
        QCOMPARE(fileBytes(calendar), QByteArray("mine"));
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    void exportThatCannotBeCreated()
    {
        WindowFixture w;
        QTemporaryDir dir;
        QFile blocker(dir.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("keep");
        blocker.close();
        const QString path = dir.filePath("not-a-folder/好日子.txt");
        w.dialogs.savePath = path;
        w->saveButton->click();
        QCOMPARE(w.dialogs.errors,
                 QStringList{"无法写入文件 " + path + QStringLiteral("：路径中有一项不是文件夹")});
        QCOMPARE(fileBytes(dir.filePath("not-a-folder")), QByteArray("keep"));
    }

    void exportIsGbk()
    {
        // The export writes through the same GBK writer as any text file.
        QTemporaryDir dir;
        const QString path = dir.filePath("gbk.txt");
        WindowFixture w;
        w.dialogs.savePath = path;
        showEntries(*w, {"好日子", "85  2002-10-10"});
        w->saveButton->click();
        QCOMPARE(fileBytes(path), QByteArray("\xba\xc3\xc8\xd5\xd7\xd3\r\n85  2002-10-10\r\n"));
    }
};

QTEST_MAIN(GoodDaysTest)
#include "test_good_days.moc"
