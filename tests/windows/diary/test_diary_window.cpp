// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle diary window driven through its controls: what it shows of a
// diary file, adding, changing and deleting records with the file's bytes
// checked, refusals, a second writer, and the chart with its description.
#include "FakeEnvironment.h"
#include "FileBytes.h"
#include "paint/Fonts.h"
#include "widgets/DateConvert.h"
#include "widgets/DateField.h"
#include "windows/diary/DiaryChart.h"
#include "windows/diary/DiaryWindow.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using engine::Date;

namespace {

Date ymd(int y, int m, int d)
{
    return engine::makeDate(y, m, d);
}

const Date kToday = ymd(2027, 3, 10);

// Latest start 2027-3-1, cycles 30, 29, 27, 31, 28: learned 29.
const QByteArray kExample = "2026-10-07\n"
                            "2026-11-04 5\n"
                            "2026-12-05\n"
                            "2027-01-01 - 头疼\n"
                            "2027-01-30\n"
                            "2027-03-01 4 有点累\n";

// A diary window on a fixed today over a diary file of its own.
struct DiaryFixture {
    QTemporaryDir dir;
    QString path = dir.filePath("jiepaixing/cycle-diary.txt");
    FakeDialogs dialogs;
    std::unique_ptr<DiaryWindow> window;

    explicit DiaryFixture(const std::optional<QByteArray>& bytes = std::nullopt,
                          Date today = kToday)
    {
        if (bytes) write(*bytes);
        Environment env = fakeEnvironment(dialogs, today);
        env.diaryPath = path;
        window = std::make_unique<DiaryWindow>(env);
    }
    void write(const QByteArray& bytes) const { QVERIFY(writeBytes(path, bytes)); }
    QByteArray bytes() const { return fileBytes(path); }
    DiaryWindow* operator->() { return window.get(); }
    // Shown and active, as a user has it in front of them.
    void open()
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // The list as it reads, one row per line, cells joined by " | ".
    QStringList rows() const
    {
        QStringList result;
        for (int i = 0; i < window->recordList->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = window->recordList->topLevelItem(i);
            QStringList cells;
            for (int c = 0; c < row->columnCount(); ++c) {
                cells.append(row->text(c));
            }
            result.append(cells.join(" | "));
        }
        return result;
    }
    // A user's pick of a date in the start field, and a click on a button.
    void pick(Date date) { window->startField->setDate(toQDate(date)); }
    static void click(QPushButton* button)
    {
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A click on the row of the list that holds `row`.
    void clickRow(int row)
    {
        QTreeWidget* list = window->recordList;
        const QRect at = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    }
};

unsigned modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

class DiaryWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void showsTheDiaryAndWhatItLearns()
    {
        DiaryFixture f(kExample);
        f.open();
        QCOMPARE(f->windowTitle(), QString("周期记录"));
        QCOMPARE(f.rows(), (QStringList{
                               "2027-3-1 | — | 4 天 | 有点累",
                               "2027-1-30 | 30 天 | — | ",
                               "2027-1-1 | 29 天 | — | 头疼",
                               "2026-12-5 | 27 天 | — | ",
                               "2026-11-4 | 31 天 | 5 天 | ",
                               "2026-10-7 | 28 天 | — | ",
                           }));
        QCOMPARE(f->statisticsLabel->text(), QString("学习周期 29 天（最近 5 个周期的中位数）\n"
                                                     "最短 27 天，最长 31 天，规律（相差 4 天）"));
        QCOMPARE(f->predictionsLabel->text(), QString("2027-3-30，受孕期 2027-4-9 至 2027-4-17\n"
                                                      "2027-4-28，受孕期 2027-5-8 至 2027-5-16\n"
                                                      "2027-5-27，受孕期 2027-6-6 至 2027-6-14"));
        QVERIFY(f->missingStartLabel->isHidden());
        QCOMPARE(f->lengthChart->accessibleDescription(),
                 QString("周期长度柱状图，从早到晚：2026-10-7 起 28 天，2026-11-4 起 31 天，"
                         "2026-12-5 起 27 天，2027-1-1 起 29 天，2027-1-30 起 30 天；"
                         "虚线为学习周期 29 天"));
        // Ready to add today's start, nothing selected.
        QCOMPARE(f->startField->committedDate(), kToday);
        QVERIFY(f->startField->hasFocus());
        QVERIFY(!f->changeButton->isEnabled());
        QVERIFY(!f->deleteButton->isEnabled());
        // The list's keyboard stands on the newest record, not yet selected.
        QCOMPARE(f->recordList->currentItem(), f->recordList->topLevelItem(0));
        QVERIFY(!f->selectedStart());
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void missedCyclesAndAnOldLatestStart()
    {
        // A 98-day cycle is marked and left out; the latest start is more
        // than two learned cycles before today.
        DiaryFixture f(kExample + "2026-07-01\n", ymd(2027, 6, 1));
        QCOMPARE(f.rows().last(), QString("2026-7-1 | 98 天（漏记？未计入） | — | "));
        QCOMPARE(f->statisticsLabel->text(),
                 QString("学习周期 29 天（最近 5 个周期的中位数）\n"
                         "最短 27 天，最长 31 天，规律（相差 4 天）\n"
                         "1 个周期超过 60 天，多半漏记了一次，未计入统计"));
        QVERIFY(f->predictionsLabel->text().startsWith("2027-6-25，"));
        QVERIFY(!f->missingStartLabel->isHidden());
        QCOMPARE(f->missingStartLabel->text(),
                 QString("最近一次记录已超过两个学习周期，可能漏记了较新的一次月经。"));
    }

    void addChangeAndDeleteThroughTheControls()
    {
        const Date today = ymd(2027, 3, 29);
        DiaryFixture f(kExample, today);
        f.open();
        QSignalSpy changed(f.window.get(), &DiaryWindow::diaryChanged);

        // Add today's start with a length typed by keyboard and a note.
        f->periodField->setFocus();
        QTest::keyClick(f->periodField, Qt::Key_Up);
        QTest::keyClick(f->periodField, Qt::Key_Up);
        typeInto(f->noteField, "腰酸");
        f.click(f->addButton);
        QCOMPARE(f.bytes(), kExample + "2027-03-29 2 腰酸\n");
        QCOMPARE(f.rows().first(), QString("2027-3-29 | — | 2 天 | 腰酸"));
        QCOMPARE(f.rows().at(1), QString("2027-3-1 | 28 天 | 4 天 | 有点累"));
        QCOMPARE(f->selectedStart(), std::optional<Date>(today));
        QVERIFY(f->recordList->hasFocus());
        QCOMPARE(f->statusLabel->text(), QString("已记录 2027-3-29。"));
        QCOMPARE(f->recordList->accessibleDescription(), QString("已记录 2027-3-29。"));
        QCOMPARE(changed.count(), 1);

        // Mend 3-1 (no length after all) and take 3-29 back.
        QTest::keyClick(f->recordList, Qt::Key_Down);
        QCOMPARE(f->selectedStart(), std::optional<Date>(ymd(2027, 3, 1)));
        QCOMPARE(f->noteField->text(), QString("有点累"));
        QCOMPARE(f->periodField->value(), 4);
        f->periodField->setValue(0);
        f.click(f->changeButton);
        f.clickRow(0);
        f.click(f->deleteButton);
        QCOMPARE(f.bytes(),
                 QByteArray(kExample).replace("2027-03-01 4 有点累", "2027-03-01 - 有点累"));
        QCOMPARE(f->statusLabel->text(), QString("已删除 2027-3-29 的记录（按“增加”可恢复）。"));
        QVERIFY(!f->selectedStart());
        QVERIFY(!f->deleteButton->isEnabled());
        // The fields still hold it: 增加 brings it back.
        QCOMPARE(f->startField->committedDate(), today);
        QCOMPARE(f->noteField->text(), QString("腰酸"));
        QCOMPARE(changed.count(), 3);

        // A change of date moves the line to its place.
        f.clickRow(5);
        f.pick(ymd(2026, 9, 9));
        f.click(f->changeButton);
        QVERIFY(f.bytes().startsWith("2026-09-09\n2026-11-04 5\n"));
        QCOMPARE(f.rows().last(), QString("2026-9-9 | 56 天 | — | "));
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // Deleting asks first; declined, nothing changes.
    void deletingAsksFirst()
    {
        DiaryFixture f(kExample);
        f.open();
        QSignalSpy changed(f.window.get(), &DiaryWindow::diaryChanged);
        f.clickRow(0);
        f.dialogs.answer = false;
        f.click(f->deleteButton);
        QCOMPARE(f.dialogs.questions, QStringList{"删除 2027-3-1 的记录？ [删除/取消]"});
        QCOMPARE(f.bytes(), kExample);
        QCOMPARE(f->selectedStart(), std::optional<Date>(ymd(2027, 3, 1)));
        QCOMPARE(f.rows().size(), 6);
        QCOMPARE(changed.count(), 0);

        f.dialogs.answer = true;
        f.click(f->deleteButton);
        QCOMPARE(f.dialogs.questions.size(), 2);
        QCOMPARE(f.bytes(), QByteArray(kExample).replace("2027-03-01 4 有点累\n", ""));
        QCOMPARE(f.rows().size(), 5);
        QCOMPARE(changed.count(), 1);
    }

    void refusalsStoreNothing()
    {
        DiaryFixture f(kExample);
        f.open();
        QSignalSpy changed(f.window.get(), &DiaryWindow::diaryChanged);
        struct Case {
            Date start;
            const char* message;
        };
        const Case refused[] = {
            {ymd(2027, 3, 11), "2027-3-11 在今天（2027-3-10）之后，没有记录。"},
            {ymd(2027, 1, 30), "2027-1-30 已经记录过了，不再重复记录。"},
            {ymd(2027, 2, 15),
             "2027-2-15 与已记录的 2027-3-1 只相隔 14 天，多半是同一次月经，没有记录。"},
        };
        const QStringList before = f.rows();
        for (const Case& c : refused) {
            f.dialogs.messages.clear();
            f.pick(c.start);
            f.click(f->addButton);
            QCOMPARE(f.dialogs.messages, QStringList{QString::fromUtf8(c.message)});
            QCOMPARE(f.bytes(), kExample);
            QCOMPARE(f.rows(), before);
            QVERIFY(f->startField->hasFocus());
        }
        // Changing a record onto another's period is refused the same way.
        f.dialogs.messages.clear();
        f.clickRow(1); // 2027-1-30
        f.pick(ymd(2027, 1, 3));
        f.click(f->changeButton);
        QCOMPARE(
            f.dialogs.messages,
            QStringList{"2027-1-3 与已记录的 2027-1-1 只相隔 2 天，多半是同一次月经，没有记录。"});
        QCOMPARE(f.bytes(), kExample);
        QCOMPARE(changed.count(), 0);
    }

    // Dates typed as people type them; every message in Chinese; the status
    // line tells the last outcome, a refusal or a delete not made included;
    // and nothing in the window is loose text a screen reader would read
    // out with the whole window each time a message box closes.
    void typedDatesChineseMessagesAndAQuietWindow()
    {
        DiaryFixture f(kExample);
        f.open();
        // Alt+S to the start field, the date, Alt+A for 增加: as a user
        // at the keyboard goes on after a refusal, nothing else pressed.
        const auto typeStart = [&](const char* text) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            QVERIFY(f->startField->hasFocus());
            QTest::keyClicks(f->startField, text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        };
        typeStart("2026-09-03");
        QTRY_VERIFY(f.bytes().startsWith("2026-09-03\n2026-10-07\n"));
        QCOMPARE(f->statusLabel->text(), QString("已记录 2026-9-3。"));

        // Refused, and said so in the status line too.
        typeStart("2027-1-2");
        const QString refusal(
            "2027-1-2 与已记录的 2027-1-1 只相隔 1 天，多半是同一次月经，没有记录。");
        QTRY_COMPARE(f.dialogs.messages, QStringList{refusal});
        QCOMPARE(f->statusLabel->text(), refusal);

        // The next date typed is the one refused, exactly as typed, and the
        // one after it is taken as typed too.
        typeStart("1968-1-0");
        QTRY_COMPARE(f.dialogs.errors, QStringList{"'1968-1-0' 不是有效的日期"});
        typeStart("2026-8-1");
        QTRY_VERIFY(f.bytes().startsWith("2026-08-01\n2026-09-03\n"));

        // A delete declined says so.
        f.clickRow(0);
        f.dialogs.answer = false;
        f.click(f->deleteButton);
        QCOMPARE(f->statusLabel->text(), QString("没有删除 2027-3-1 的记录。"));
        QVERIFY(f.bytes().startsWith("2026-08-01\n2026-09-03\n"));

        // A text a screen reader would read out by itself is one of several
        // words with nothing it belongs to: there is none.
        for (QLabel* label : f->findChildren<QLabel*>()) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
            const QString words = face->text(QAccessible::Name);
            if (label->isVisible() && words.split(' ', Qt::SkipEmptyParts).size() >= 3) {
                QVERIFY2(!face->relations().isEmpty(), qPrintable(words));
            }
        }
        // Read with their captions; the predictions with the caveat.
        const auto caption = [](QWidget* text) {
            const auto labels =
                QAccessible::queryAccessibleInterface(text)->relations(QAccessible::Label);
            return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
        };
        QCOMPARE(caption(f->statisticsLabel), QString("统计："));
        QCOMPARE(caption(f->predictionsLabel), QString("预测（接下来三次月经开始日）："));
        QVERIFY(f->predictionsLabel->accessibleName().startsWith("2027-"));
        QVERIFY(f->predictionsLabel->accessibleName().endsWith(
            "\n预测只是按日期推算，仅供参考，不能用于避孕或代替医生的建议。"));
    }

    // A file that cannot be written is said in Chinese, with the reason.
    void aFailedWriteIsSaidInChinese()
    {
        DiaryFixture f(kExample);
        f.open();
        // A folder where the lock file is to be made: nothing can be written.
        QDir().mkpath(f.path + ".lock/x");
        f.pick(ymd(2026, 8, 1));
        f.click(f->addButton);
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(f.dialogs.errors.first().startsWith("无法写入文件 " + f.path + "："),
                 qPrintable(f.dialogs.errors.first()));
        QCOMPARE(f.bytes(), kExample);
    }

    void aSecondWriterIsNotOverwritten()
    {
        DiaryFixture f(kExample);
        f.open();
        // The command (or another window) adds a start after this one read.
        const QByteArray theirs = kExample + "2026-09-08\n";
        f.write(theirs);
        f.pick(ymd(2026, 8, 1));
        f.click(f->addButton);
        QCOMPARE(f.dialogs.messages,
                 QStringList{"周期记录已在别处被修改，没有保存。现在显示的是文件中的记录。"});
        QCOMPARE(f.bytes(), theirs);
        QCOMPARE(f.rows().last(), QString("2026-9-8 | 29 天 | — | "));
        // Now that it shows what is on disk, the change may be made.
        f.pick(ymd(2026, 8, 1));
        f.click(f->addButton);
        QCOMPARE(f.bytes(), "2026-08-01\n" + theirs);
    }

    void noFileUntilTheFirstRecord()
    {
        DiaryFixture f;
        QVERIFY(f.rows().isEmpty());
        QCOMPARE(f->statisticsLabel->text(),
                 QString("还没有完整的周期：记下两次相隔不超过 60 天的月经开始日后才能推算。"));
        QCOMPARE(f->predictionsLabel->text(), QString("还没有预测。"));
        QCOMPARE(f->lengthChart->accessibleDescription(),
                 QString("周期长度柱状图：还没有完整的周期"));
        QVERIFY(!QFileInfo::exists(f.dir.filePath("jiepaixing")));
        f.click(f->addButton);
        QCOMPARE(f.rows(), QStringList{"2027-3-10 | — | — | "});
        QCOMPARE(modeOf(f.path), 0600u);
        QCOMPARE(modeOf(f.dir.filePath("jiepaixing")), 0700u);
    }

    void odditiesOfTheFileAreSaid()
    {
        // Lines that do not count are named once, and kept on the next save.
        DiaryFixture f("2027-01-30\nnonsense\n2027-02-02\n");
        QCOMPARE(f.dialogs.messages,
                 QStringList{QString("周期记录文件 %1 中有 2 行没有计入：\n"
                                     "第 2 行无法读取，原样保留：nonsense\n"
                                     "第 3 行没有计入（2027-2-2 与已记录的 2027-1-30 只相隔 3 "
                                     "天，多半是同一次月经），原样保留：2027-02-02")
                                 .arg(f.path)});
        f.click(f->addButton);
        QCOMPARE(f.bytes(), QByteArray("2027-01-30\nnonsense\n2027-02-02\n2027-03-10\n"));

        // A folder in the file's place: said, and nothing can be changed.
        DiaryFixture g;
        QDir().mkpath(g.path);
        g->reload();
        QCOMPARE(g.dialogs.errors, QStringList{"无法读取文件 " + g.path + "：这是一个文件夹"});
        QVERIFY(!g->addButton->isEnabled());
        QCOMPARE(g->statusLabel->text(), QString("周期记录文件无法读取，不能修改。"));
    }

    // A screen reader reads a row's cells without their headings: each
    // cell says what it is, and words stand for the dashes.
    void rowsSayWhatEachCellIs()
    {
        DiaryFixture f(kExample);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(f->recordList);
        QVERIFY(list && list->tableInterface());
        auto row = [&](int r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c) {
                QAccessibleInterface* cell = list->tableInterface()->cellAt(r, c);
                cells << (cell ? cell->text(QAccessible::Name) : "<none>");
            }
            return cells.join(" | ");
        };
        QCOMPARE(row(0), QString("2027-3-1 | 周期未结束 | 经期 4 天 | 备注 有点累"));
        QCOMPARE(row(2), QString("2027-1-1 | 周期 29 天 | 经期未填 | 备注 头疼"));
        QCOMPARE(row(3), QString("2026-12-5 | 周期 27 天 | 经期未填 | "));
    }

    void everyControlNamedAndReachedByTab()
    {
        DiaryFixture f(kExample);
        f.open();
        f.clickRow(0); // 修改 and 删除 enabled
        f->startField->setFocus();
        // Tab steps through the date's parts before it leaves the field.
        QStringList visited;
        QWidget* last = nullptr;
        for (int i = 0; i < 40 && visited.size() < 12; ++i) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            // A box's inner line edit stands for the box.
            QWidget* control = qobject_cast<QAbstractSpinBox*>(focused->parentWidget())
                                   ? focused->parentWidget()
                                   : focused;
            if (control != last) {
                QString name = control->accessibleName();
                if (qobject_cast<QLabel*>(control)) {
                    // A text is named by its caption.
                    const auto labels = QAccessible::queryAccessibleInterface(control)->relations(
                        QAccessible::Label);
                    name = labels.isEmpty() ? QString("text")
                                            : labels.first().first->text(QAccessible::Name);
                }
                visited.append(name);
                last = control;
            }
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QCOMPARE(visited, (QStringList{"月经开始日期", "经期天数", "备注", "增加", "修改", "删除",
                                       "周期记录", "统计：", "周期长度柱状图",
                                       "预测（接下来三次月经开始日）：", "关闭", "月经开始日期"}));
    }

    void lettersReachTheFields()
    {
        // Alt and the underlined letter of each caption or button.
        DiaryFixture f(kExample, ymd(2027, 3, 29));
        f.open();
        f->closeButton->setFocus();
        const std::pair<Qt::Key, QWidget*> keys[] = {
            {Qt::Key_S, f->startField},
            {Qt::Key_P, f->periodField},
            {Qt::Key_N, f->noteField},
            {Qt::Key_L, f->recordList},
        };
        for (const auto& [key, control] : keys) {
            QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
            QVERIFY2(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(control->accessibleName()));
        }
        // The list comes in on the newest record without selecting it, so
        // the fields keep what was typed.
        QCOMPARE(f->recordList->currentItem(), f->recordList->topLevelItem(0));
        QVERIFY(!f->selectedStart());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(f.rows().first(),
                     QString("2027-3-29 | — | — | ")); // a mnemonic clicks after a moment
    }

    void chartBarsFollowTheLengths()
    {
        // Cycles 28, 98 (missed), 35 from the oldest: learned length
        // (28 + 35) / 2 = 31.5, rounded up to 32.
        const QByteArray file = "2026-06-01\n2026-06-29\n2026-10-05\n2026-11-09\n";
        DiaryFixture f(file);
        const engine::CycleHistory& h = f->history();
        const DiaryChartLayout layout(h, QSize(520, 170));
        QCOMPARE(layout.bars().size(), std::size_t(3));
        QCOMPARE(layout.scale(), 35);
        const int plot =
            layout.baseline() - DiaryChartLayout::kMargin - DiaryChartLayout::kTextHeight;
        const DiaryBar& first = layout.bars()[0];
        const DiaryBar& missed = layout.bars()[1];
        const DiaryBar& last = layout.bars()[2];
        QCOMPARE(first.rect.height(), 28 * plot / 35);
        QCOMPARE(last.rect.height(), plot);
        QVERIFY(missed.cut && missed.cycle.missed);
        QCOMPARE(missed.rect.height(), plot);
        QCOMPARE(first.rect.bottom(), layout.baseline() - 1);
        QVERIFY(first.rect.left() < missed.rect.left() && missed.rect.left() < last.rect.left());
        QCOMPARE(*layout.learnedY(), layout.baseline() - 32 * plot / 35);

        // Drawn in the palette's colours: a dark palette gives dark paper.
        QPalette dark;
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Highlight, QColor(80, 140, 255));
        dark.setColor(QPalette::Mid, QColor(90, 90, 90));
        QImage image(520, 170, QImage::Format_RGB32);
        QPainter painter(&image);
        drawDiaryChart(painter, image.rect(), h, dark);
        painter.end();
        QCOMPARE(image.pixelColor(2, 2), QColor(30, 30, 30));
        QCOMPARE(image.pixelColor(first.rect.center()), QColor(80, 140, 255));
        QCOMPARE(image.pixelColor(last.rect.center().x(), last.rect.bottom()),
                 QColor(80, 140, 255));
        // The missed bar is hatched: both the grey and the ink show in it.
        QSet<QRgb> inMissed;
        for (int y = missed.rect.bottom() - 10; y < missed.rect.bottom(); ++y) {
            for (int x = missed.rect.left(); x <= missed.rect.right(); ++x) {
                inMissed.insert(image.pixel(x, y));
            }
        }
        QVERIFY(inMissed.contains(QColor(90, 90, 90).rgb()));
        QVERIFY(inMissed.contains(QColor(230, 230, 230).rgb()));
    }
};

QTEST_MAIN(DiaryWindowTest)
#include "test_diary_window.moc"
