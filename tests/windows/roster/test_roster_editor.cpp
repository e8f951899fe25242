// SPDX-License-Identifier: GPL-3.0-or-later
// The roster in the windows: the main window's roster load and person picks,
// and the roster editor driven through its buttons, with the file's bytes
// checked after 存盘.
#include "FileBytes.h"
#include "WindowFixture.h"
#include "paint/Fonts.h"
#include "paint/Palette.h"
#include "windows/roster/RosterEditor.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using engine::Date;

namespace {

const Date kToday = ymd(2026, 12, 15);

QByteArray gbk(const QString& text)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

// A main window whose roster file lives in a folder of its own.
struct RosterWindow {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<WindowFixture> w;

    // The file's bytes, or no file at all.
    explicit RosterWindow(const std::optional<QByteArray>& bytes = std::nullopt)
    {
        path = dir.filePath("Rirozu.nam");
        if (bytes) {
            write(*bytes);
        }
        w = std::make_unique<WindowFixture>(kToday, path);
    }
    void write(const QByteArray& bytes) const { QVERIFY(writeBytes(path, bytes)); }
    QByteArray bytes() const { return fileBytes(path); }
    MainWindow* operator->() { return w->form.get(); }
    RosterEditor& editor() { return *w->form->rosterEditor; }
    FakeDialogs& dialogs() { return w->dialogs; }
};

QStringList names(const QComboBox* picker)
{
    QStringList result;
    for (int i = 0; i < picker->count(); ++i) {
        result.append(picker->itemText(i));
    }
    return result;
}

QStringList shown(const RosterEditor& editor)
{
    QStringList result;
    for (int i = 0; i < editor.rosterModel->rowCount(); ++i) {
        result.append(editor.rosterModel->index(i).data().toString());
    }
    return result;
}

// The five buttons, 增加 to 取消, as ✓ or –, then saveButton's caption.
QString buttons(const RosterEditor& e)
{
    QString result;
    for (const QPushButton* b :
         {e.addButton, e.changeButton, e.deleteButton, e.saveButton, e.cancelButton}) {
        result += b->isEnabled() ? QChar(u'✓') : QChar(u'–');
    }
    return result + ' ' + e.saveButton->text();
}

const QString kReady = "✓✓✓✓✓ 存盘";
const QString kEmpty = "✓–––✓ 存盘";
const QString kEmptied = "✓––✓✓ 存盘";
const QString kModify = "–––✓– 确定";

// A user typing a name and setting the birthday box.
void type(RosterEditor& e, const QString& name, Date birthday = kToday)
{
    typeInto(e.nameBox, name);
    e.birthdayField->setDate(toQDate(birthday));
}

// A user choosing a picker's entry from its list.
// A click on entry `index` of the picker's drop-down list.
void choose(QComboBox* picker, int index)
{
    picker->showPopup();
    QAbstractItemView* list = picker->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex entry = list->model()->index(index, 0);
    list->scrollTo(entry);
    const QPoint at = list->visualRect(entry).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(!list->isVisible());
}

// The line the editor writes for a name of ASCII or Chinese characters.
QByteArray line(const QString& name, const char* date)
{
    QByteArray bytes = gbk(name);
    bytes.append(13 - bytes.size(), ' ');
    return bytes + date;
}

} // namespace

class RosterUiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void rosterLoad_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<Date>("birthdayA");
        QTest::addColumn<QString>("toggleA");
        QTest::addColumn<QString>("pickerA");
        QTest::addColumn<Date>("birthdayB");
        QTest::addColumn<QString>("toggleB");
        QTest::addColumn<QString>("pickerB");
        QTest::addColumn<QStringList>("errors");
        const QStringList none;
        QTest::newRow("empty file") << QByteArray() << none << kToday << "甲方"
                                    << "甲方生日" << kToday << "乙方"
                                    << "乙方生日" << none;
        QTest::newRow("one line") << line("Mother", "1978-11-23\r\n") << QStringList{"Mother"}
                                  << ymd(1978, 11, 23) << "Mother"
                                  << "Mother" << kToday << "乙方"
                                  << "乙方生日" << none;
        QTest::newRow("two lines, LF, last unterminated")
            << line("张三丰", "1975-3-8\n") + line("  Li", "01-12-31")
            << QStringList{"张三丰", "  Li"} << ymd(1975, 3, 8) << "张三丰"
            << "张三丰" << ymd(2001, 12, 31) << "  Li"
            << "  Li" << none;
        QTest::newRow("13-byte name, no padding")
            << QByteArray("ABCDEFGHIJKLM2000-1-1\r\n") << QStringList{"ABCDEFGHIJKLM"}
            << ymd(2000, 1, 1) << "ABCDEFGHIJKLM"
            << "ABCDEFGHIJKLM" << kToday << "乙方"
            << "乙方生日" << none;
        QTest::newRow("line 1 short: nothing applied")
            << QByteArray("nobody\r\n") + line("Mother", "1978-11-23\r\n")
            << QStringList{"nobody", "Mother"} << kToday << "甲方"
            << "甲方生日" << kToday << "乙方"
            << "乙方生日" << QStringList{"'' is not a valid date and time"};
        QTest::newRow("line 2 bad: party A applied")
            << line("Mother", "1978-11-23\r\n") + line("X", "1978-13-1\r\n") + "third\r\n"
            << QStringList{"Mother", "X", "third"} << ymd(1978, 11, 23) << "Mother"
            << "Mother" << kToday << "乙方"
            << "乙方生日" << QStringList{"'1978-13-1' is not a valid date and time"};
        QTest::newRow("line 2 huge: reported by its beginning")
            << line("Mother", "1978-11-23\r\n") + QByteArray(100000, '7') + "\r\n"
            << QStringList{"Mother", QString(13, '7')} << ymd(1978, 11, 23) << "Mother"
            << "Mother" << kToday << "乙方"
            << "乙方生日"
            << QStringList{"'" + QString(64, '7') + "…' is not a valid date and time"};
    }

    void rosterLoad()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, names);
        QFETCH(Date, birthdayA);
        QFETCH(QString, toggleA);
        QFETCH(QString, pickerA);
        QFETCH(Date, birthdayB);
        QFETCH(QString, toggleB);
        QFETCH(QString, pickerB);
        QFETCH(QStringList, errors);
        RosterWindow r(file);
        QCOMPARE(::names(r->personAPicker), names);
        QCOMPARE(::names(r->personBPicker), names);
        QCOMPARE(r->birthdayA(), birthdayA);
        QCOMPARE(r->effectiveBirthdayA, birthdayA);
        QCOMPARE(r->displayACheck->text(), toggleA);
        QCOMPARE(r->personAPicker->currentText(), pickerA);
        QCOMPARE(r->birthdayB(), birthdayB);
        QCOMPARE(r->displayBCheck->text(), toggleB);
        QCOMPARE(r->personBPicker->currentText(), pickerB);
        // Party B stays off and its effective birthday follows party A.
        QVERIFY(!r->partyBCheck->isChecked());
        QCOMPARE(r->effectiveBirthdayB, birthdayA);
        QCOMPARE(r.dialogs().errors, errors);
        QVERIFY(r.dialogs().messages.isEmpty());
        // Reading never changes the file.
        QCOMPARE(r.bytes(), file);
        // The editor shows the same lines, the last one selected.
        QCOMPARE(r.editor().rosterModel->rowCount(), names.size());
        QCOMPARE(r.editor().selectedIndex(), names.size() - 1);
        QCOMPARE(buttons(r.editor()), names.isEmpty() ? kEmpty : kReady);
    }

    void noRosterFile()
    {
        RosterWindow r;
        QCOMPARE(r->personAPicker->count(), 0);
        QCOMPARE(r->personAPicker->currentText(), QString("甲方生日"));
        QCOMPARE(r->personBPicker->currentText(), QString("乙方生日"));
        QCOMPARE(r->birthdayA(), kToday);
        QVERIFY(r.dialogs().errors.isEmpty() && r.dialogs().messages.isEmpty());
        QCOMPARE(buttons(r.editor()), kEmpty);
        QCOMPARE(r.bytes(), QByteArray("<missing>"));
        QCOMPARE(r->personAPicker->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(r->personBPicker->toolTip(), QString("请选择姓名"));
    }

    void unreadableRoster()
    {
        // A folder where the file should be: reported by the main window and
        // by the editor, and the window still opens without a roster.
        QTemporaryDir dir;
        const QString path = dir.filePath("Rirozu.nam");
        QVERIFY(QDir().mkdir(path));
        WindowFixture w(kToday, path);
        const QString report = "Cannot open file " + path;
        QCOMPARE(w.dialogs.errors, QStringList({report, report}));
        QCOMPARE(w->personAPicker->count(), 0);
        QCOMPARE(w->birthdayA(), kToday);
        QCOMPARE(buttons(*w->rosterEditor), kEmpty);
        // 取消 cannot read it either: the error is shown once and the
        // editor closes, since 取消 must always lead out.
        w->rosterEditor->show();
        type(*w->rosterEditor, "Ann");
        w->rosterEditor->addButton->click();
        w->rosterEditor->cancelButton->click();
        QCOMPARE(w.dialogs.errors, QStringList({report, report, report}));
        QVERIFY(!w->rosterEditor->isVisible());
    }

    void fieldsMeanWhatTheyShow()
    {
        // A two-digit year typed into the editor's birthday is read with the
        // century window when a button reads it, and saved as shown.
        RosterWindow r(line("Old", "1850-1-1\r\n"));
        RosterEditor& e = r.editor();
        // A birthday before 1900 is the party's birthday as the file says.
        QCOMPARE(r->birthdayA(), ymd(1850, 1, 1));
        QCOMPARE(r->effectiveBirthdayA, ymd(1850, 1, 1));
        e.show();
        typeInto(e.nameBox, "Bob");
        e.birthdayField->setDateQuietly(ymd(2026, 12, 15));
        e.birthdayField->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(e.birthdayField, "85");
        e.addButton->click();
        QCOMPARE(e.birthdayField->text(), QString("1985-12-15"));
        // 修改 then 确定 on the old line changes nothing.
        e.select(0);
        e.changeButton->click();
        e.saveButton->click();
        e.saveButton->click();
        QCOMPARE(r.bytes(), line("Old", "1850-1-1\r\n") + line("Bob", "1985-12-15\r\n"));
        QVERIFY(r.dialogs().errors.isEmpty());

        // A text that makes no date is refused and nothing is added.
        e.show();
        typeInto(e.nameBox, "Ann");
        e.birthdayField->setDateQuietly(ymd(2024, 2, 29));
        e.birthdayField->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(e.birthdayField, "23");
        e.addButton->click();
        QCOMPARE(r.dialogs().errors, QStringList{"'23-2-29' is not a valid date and time"});
        QCOMPARE(e.rosterModel->rowCount(), 2);
    }

    void rosterLoadWithPartyASwitchedOff()
    {
        RosterWindow r(line("A", "1970-1-1\r\n") + line("B", "1985-6-7\r\n"));
        r->partyACheck->click(); // party A off: B alone
        const QString score = r->fullScoreBox->text();
        const QString combined = r->combinedPercentLabel->text();
        QCOMPARE(r->effectiveBirthdayA, r->effectiveBirthdayB);
        r.dialogs().whileOpen = [&](QDialog&) { r.editor().saveButton->click(); };
        r->rosterButton->click();
        QCOMPARE(r->birthdayA(), ymd(1970, 1, 1)); // the field shows line 1
        QCOMPARE(r->effectiveBirthdayA, r->effectiveBirthdayB);
        QCOMPARE(r->fullScoreBox->text(), score);
        QCOMPARE(r->combinedPercentLabel->text(), combined);
    }

    void unexpectedErrorsHaveAChineseText()
    {
        // A roster path that is a device reads as no file at all, and an
        // exception the program did not expect never shows its name.
        QTemporaryDir dir;
        const QString path = dir.filePath("Rirozu.nam");
        QVERIFY(QFile::link("/dev/zero", path));
        WindowFixture w(kToday, path);
        QCOMPARE(w.dialogs.errors,
                 QStringList({"Cannot open file " + path, "Cannot open file " + path}));
        w.dialogs.errors.clear();
        w->guarded([] { throw std::bad_alloc(); });
        w->rosterEditor->guarded([] { throw std::logic_error("std::logic_error"); });
        QCOMPARE(w.dialogs.errors,
                 QStringList({"内存不足，操作没有完成。", "程序出现了意外的错误，操作没有完成。"}));
    }

    void followsARosterItsFirstSaveMade()
    {
        // On a first run the roster's folder does not exist yet: the window's
        // first save makes it, and from then on it follows another program's.
        QTemporaryDir dir;
        const QString path = dir.filePath("data/Rirozu.nam");
        WindowFixture one(kToday, path);
        one.dialogs.whileOpen = [&](QDialog&) {
            type(*one->rosterEditor, "甲某", ymd(1980, 1, 2));
            one->rosterEditor->addButton->click();
            one->rosterEditor->saveButton->click();
        };
        one->rosterButton->click();
        QCOMPARE(names(one->personAPicker), QStringList({"甲某"}));

        WindowFixture two(kToday, path);
        two.dialogs.whileOpen = [&](QDialog&) {
            type(*two->rosterEditor, "乙某", ymd(1990, 3, 4));
            two->rosterEditor->addButton->click();
            two->rosterEditor->saveButton->click();
        };
        two->rosterButton->click();
        QTRY_COMPARE(names(one->personAPicker), QStringList({"甲某", "乙某"}));
    }

    void twoWindowsShareOneRoster()
    {
        // Two programs on one roster: each editor saves only over the file it
        // read, so neither person is lost.
        RosterWindow one(line("A", "1970-1-1\r\n"));
        WindowFixture two(kToday, one.path);
        RosterEditor& firstEditor = one.editor();
        RosterEditor& secondEditor = *two->rosterEditor;
        one.dialogs().whileOpen = [&](QDialog&) {
            type(firstEditor, "甲某", ymd(1980, 1, 2));
            firstEditor.addButton->click();
            firstEditor.saveButton->click();
        };
        one->rosterButton->click();
        QCOMPARE(one.bytes(), line("A", "1970-1-1\r\n") + line("甲某", "1980-1-2\r\n"));

        // The second editor read the file before the first one saved.
        type(secondEditor, "乙某", ymd(1990, 3, 4));
        secondEditor.addButton->click();
        secondEditor.saveButton->click();
        QCOMPARE(one.bytes(), line("A", "1970-1-1\r\n") + line("甲某", "1980-1-2\r\n"));
        QCOMPARE(two.dialogs.messages.size(), 1);
        QVERIFY(two.dialogs.messages[0].startsWith("名单已在别处被修改"));
        QCOMPARE(shown(secondEditor),
                 QStringList({"A            1970-1-1", "甲某         1980-1-2"}));
        // Done again on the file's lines, the save keeps both.
        type(secondEditor, "乙某", ymd(1990, 3, 4));
        secondEditor.addButton->click();
        secondEditor.saveButton->click();
        QCOMPARE(one.bytes(), line("A", "1970-1-1\r\n") + line("甲某", "1980-1-2\r\n") +
                                  line("乙某", "1990-3-4\r\n"));
        QCOMPARE(names(two->personAPicker), QStringList({"A", "甲某", "乙某"}));
        // The first window's pickers follow the file without a save of its
        // own, and its birthdays stay as they are.
        const QDate birthdayA = one->birthdayAField->date();
        QTRY_COMPARE(names(one->personAPicker), QStringList({"A", "甲某", "乙某"}));
        QCOMPARE(names(one->personBPicker), QStringList({"A", "甲某", "乙某"}));
        QCOMPARE(one->birthdayAField->date(), birthdayA);

        // Opening an editor reads the file again: the first one now starts
        // from all three lines and its save keeps them.
        one.dialogs().whileOpen = [&](QDialog&) {
            QCOMPARE(firstEditor.rosterModel->rowCount(), 3);
            firstEditor.saveButton->click();
        };
        one->rosterButton->click();
        QCOMPARE(one.dialogs().messages.size(), 0);
        QCOMPARE(names(one->personBPicker), QStringList({"A", "甲某", "乙某"}));
    }

    void linesKeptByteForByte()
    {
        // Invalid GBK, a stray control byte, a huge line: shown as far as
        // they read, and saved back exactly as they were.
        const QByteArray file = line("Mother", "1978-11-23\r\n") + line("Li", "1980-6-1\r\n") +
                                "\x81\x20\xff" + "bad\r\n" + QByteArray(100000, 'x') + "\r\n" +
                                "\t\r\n";
        RosterWindow r(file);
        QCOMPARE(r.dialogs().errors, QStringList{});
        QCOMPARE(r->personAPicker->count(), 5);
        QCOMPARE(r->personAPicker->itemText(3), QString(13, 'x'));
        QVERIFY(shown(r.editor())[3].size() < 1000);
        r.editor().show();
        r.editor().saveButton->click();
        QCOMPARE(r.bytes(), file);
        QVERIFY(!r.editor().isVisible());
    }

    void personPicks()
    {
        RosterWindow r(line("Li", "1975-3-8\r\n") + line("Ann", "1980-6-1\r\n") +
                       line("Li", "1990-2-3\r\n") + line("Bad", "1990-2-30\r\n"));
        r->show();
        QApplication::setActiveWindow(r.w->form.get());
        QVERIFY(QTest::qWaitForWindowActive(r.w->form.get()));
        r.w->click(r->partyBCheck); // pair mode
        QVERIFY(r->personBPicker->isEnabled());
        QCOMPARE(r->effectiveBirthdayB, ymd(1980, 6, 1)); // switching B on applies line 2
        const Date effectiveA = r->effectiveBirthdayA;

        // Party B picks the second "Li": B's birthday, effective birthday and
        // caption change; A stays; the picker shows its prompt again.
        choose(r->personBPicker, 2);
        QCOMPARE(r->birthdayB(), ymd(1990, 2, 3));
        QCOMPARE(r->effectiveBirthdayB, ymd(1990, 2, 3));
        QCOMPARE(r->displayBCheck->text(), QString("Li"));
        QCOMPARE(r->personBPicker->currentText(), QString("乙方生日"));
        QCOMPARE(r->effectiveBirthdayA, effectiveA);
        QCOMPARE(r->displayACheck->text(), QString("Li"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(r->birthdayBField));

        // The first "Li" sets its own birthday.
        choose(r->personBPicker, 0);
        QCOMPARE(r->birthdayB(), ymd(1975, 3, 8));

        // A line that does not read changes nothing but shows the error.
        choose(r->personAPicker, 3);
        QCOMPARE(r.dialogs().errors, QStringList{"'1990-2-30' is not a valid date and time"});
        QCOMPARE(r->birthdayA(), ymd(1975, 3, 8));
        QCOMPARE(r->displayACheck->text(), QString("Li"));

        // Typing: a name typed in full picks that person, anything else
        // picks no one.
        typeInto(r->personAPicker->lineEdit(), "Ann");
        QCOMPARE(r->birthdayA(), ymd(1980, 6, 1));
        QCOMPARE(r->displayACheck->text(), QString("Ann"));
        typeInto(r->personAPicker->lineEdit(), "An");
        QCOMPARE(r->birthdayA(), ymd(1980, 6, 1));
        QCOMPARE(r->displayACheck->text(), QString("Ann"));
        QCOMPARE(r.dialogs().errors.size(), 1);

        // A birthday set by hand brings the party's plain words back.
        r.w->pickDate(r->birthdayAField, ymd(1985, 1, 1));
        QCOMPARE(r->displayACheck->text(), QString("甲方"));
        QCOMPARE(r->personAPicker->currentText(), QString("甲方生日"));

        // A reload with party B on shows line 2's birthday in B's picker, but
        // the computation keeps B's effective birthday until B changes.
        const Date effectiveB = r->effectiveBirthdayB;
        r.write(line("Zoe", "1960-1-2\r\n") + line("Yan", "1961-3-4\r\n"));
        r->loadRoster();
        QCOMPARE(r->birthdayA(), ymd(1960, 1, 2));
        QCOMPARE(r->birthdayB(), ymd(1961, 3, 4));
        QCOMPARE(r->displayBCheck->text(), QString("Yan"));
        QCOMPARE(r->effectiveBirthdayB, effectiveB);
    }

    // Reached by Tab, the list tells a screen reader the person it stands
    // on, not only how many it holds: it makes that row current again once
    // it has the focus, which is what Qt tells a reader (a view with the
    // focus reports its new current row as focused).
    void listSaysItsPersonWhenReached()
    {
        RosterWindow r(line("Mother", "1978-11-23\r\n") + line("Father", "1975-3-8\r\n") +
                       line("Child", "2005-6-1\r\n"));
        RosterEditor& editor = r.editor();
        editor.show();
        QApplication::setActiveWindow(&editor);
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        QCOMPARE(editor.selectedIndex(), 2);
        QSignalSpy current(editor.personList->selectionModel(),
                           &QItemSelectionModel::currentChanged);
        // From the name box: the birthday's year, month and day, then the list.
        editor.nameBox->setFocus();
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor.personList));
        QTRY_VERIFY(!current.isEmpty());
        QCOMPARE(current.last().at(0).toModelIndex(), editor.rosterModel->index(2));
        QCOMPARE(editor.personList->currentIndex().data().toString().simplified(),
                 QString("Child 2005-6-1"));
        QCOMPARE(editor.selectedIndex(), 2); // the selection as it was
        editor.hide();
    }

    void openedFromToolBarAndMenu()
    {
        RosterWindow r(line("Li", "1975-3-8\r\n"));
        RosterEditor* editor = r->rosterEditor;
        QVERIFY(editor && !editor->isVisible());
        QCOMPARE(editor->parentWidget(), static_cast<QWidget*>(r.w->form.get()));
        QStringList seen;
        r.dialogs().whileOpen = [&](QDialog& dialog) {
            QCOMPARE(&dialog, static_cast<QDialog*>(editor));
            seen.append(editor->nameBox->text() + "|" +
                        editor->birthdayField->date().toString("yyyy-M-d"));
            type(*editor, "typed", ymd(1999, 1, 1));
        };
        r->rosterButton->click();
        r->rosterAction->trigger();
        QCOMPARE(r.dialogs().modals, (QList<QDialog*>{editor, editor}));
        // Each opening starts with an empty name and today; the buttons carry over.
        QCOMPARE(seen, QStringList({"|2026-12-15", "|2026-12-15"}));
        QCOMPARE(buttons(*editor), "✓–––✓ 存盘");
        QCOMPARE(r->rosterButton->toolTip(), QString("人员管理 (Ctrl+R)"));
        QCOMPARE(r->rosterAction->text(), QString("人员管理"));
    }

    void editorStates()
    {
        RosterWindow r;
        RosterEditor& e = r.editor();
        e.show();
        QCOMPARE(buttons(e), kEmpty);
        type(e, "Mother", ymd(1978, 11, 23)); // typing in the empty state changes nothing
        QCOMPARE(buttons(e), kEmpty);

        // 增加 with nothing selected: first entry, selected.
        e.addButton->click();
        QCOMPARE(shown(e), QStringList{"Mother       1978-11-23"});
        QCOMPARE(e.selectedIndex(), 0);
        QCOMPARE(buttons(e), kReady);
        QVERIFY(e.nameBox->text().isEmpty());

        // Typing in the ready state leaves 增加 and 取消; erasing enables nothing.
        type(e, "  张三丰", ymd(1975, 3, 8));
        QCOMPARE(buttons(e), "✓–––✓ 存盘");
        typeInto(e.nameBox, "");
        QCOMPARE(buttons(e), "✓–––✓ 存盘");
        type(e, "  张三丰", ymd(1975, 3, 8));
        e.addButton->click();
        QCOMPARE(buttons(e), kReady);

        // 增加 goes right after the selected entry.
        e.select(0);
        type(e, "Li", ymd(1999, 12, 31));
        e.addButton->click();
        QCOMPARE(shown(e), QStringList({"Mother       1978-11-23", "Li           1999-12-31",
                                        "  张三丰     1975-3-8"}));
        QCOMPARE(e.selectedIndex(), 1);

        // 修改: the boxes show the entry; typing in modify mode changes nothing.
        e.changeButton->click();
        QCOMPARE(buttons(e), kModify);
        QCOMPARE(e.nameBox->text(), QString("Li"));
        QCOMPARE(e.birthdayField->date(), QDate(1999, 12, 31));
        QCOMPARE(shown(e).size(), 3);
        type(e, "Lee", ymd(2000, 1, 1));
        QCOMPARE(buttons(e), kModify);
        // Even if another entry gets selected meanwhile, 确定 replaces the
        // one being changed.
        e.select(2);
        e.saveButton->click();
        QCOMPARE(shown(e), QStringList({"Mother       1978-11-23", "Lee          2000-1-1",
                                        "  张三丰     1975-3-8"}));
        QCOMPARE(e.selectedIndex(), 1);
        QCOMPARE(buttons(e), kReady);

        // 确定 with an emptied name: refused, the entry stays, back to ready.
        e.changeButton->click();
        typeInto(e.nameBox, "   ");
        e.saveButton->click();
        QCOMPARE(r.dialogs().messages, QStringList{"请输入姓名！"});
        QCOMPARE(shown(e)[1], QString("Lee          2000-1-1"));
        QCOMPARE(e.selectedIndex(), 1);
        QCOMPARE(buttons(e), kReady);

        // 删除 of the first selects the former second.
        e.select(0);
        e.deleteButton->click();
        QCOMPARE(e.selectedIndex(), 0);
        QCOMPARE(shown(e)[0], QString("Lee          2000-1-1"));
        QCOMPARE(r.bytes(), QByteArray("<missing>")); // nothing reaches the file before 存盘

        // 存盘: exact bytes, the editor closes, the main window reloads.
        e.saveButton->click();
        QCOMPARE(r.bytes(),
                 QByteArray("Lee          2000-1-1\r\n") + gbk("  张三丰") + "     1975-3-8\r\n");
        QVERIFY(!e.isVisible());
        QCOMPARE(names(r->personAPicker), QStringList({"Lee", "  张三丰"}));
        QCOMPARE(r->birthdayA(), ymd(2000, 1, 1));
        QCOMPARE(r->displayBCheck->text(), QString("  张三丰"));
        QCOMPARE(r.dialogs().errors, QStringList{});

        // 删除 of the last selects the new last; of the only one, nothing.
        e.show();
        e.select(1);
        e.deleteButton->click();
        QCOMPARE(e.selectedIndex(), 0);
        e.deleteButton->click();
        QCOMPARE(e.selectedIndex(), -1);
        QCOMPARE(buttons(e), kEmptied);
        type(e, "x");
        QCOMPARE(buttons(e), kEmptied);
        typeInto(e.nameBox, "");
        // An emptied roster saves as an empty file; 存盘 then waits for 增加.
        e.saveButton->click();
        QCOMPARE(r.bytes(), QByteArray());
        QCOMPARE(buttons(e), kEmpty);
        QVERIFY(!e.isVisible());
        // The pickers lose their entries; the last applied birthday stays.
        QCOMPARE(r->personAPicker->count(), 0);
        QCOMPARE(r->birthdayA(), ymd(2000, 1, 1));
    }

    void cancel()
    {
        RosterWindow r(line("A", "1970-1-1\r\n") + line("B", "1971-1-1\r\n"));
        RosterEditor& e = r.editor();

        // Ready state: unsaved additions are dropped and the editor closes.
        e.show();
        type(e, "C");
        e.addButton->click();
        e.cancelButton->click();
        QVERIFY(!e.isVisible());
        QCOMPARE(shown(e).size(), 2);
        QCOMPARE(e.selectedIndex(), 1);
        QCOMPARE(buttons(e), kReady);

        // Typing state: reverted, name emptied, stays open and ready.
        e.show();
        e.select(0);
        e.deleteButton->click();
        type(e, "D");
        e.cancelButton->click();
        QVERIFY(e.isVisible());
        QCOMPARE(shown(e).size(), 2);
        QVERIFY(e.nameBox->text().isEmpty());
        QCOMPARE(buttons(e), kReady);

        // Every entry deleted while the file holds lines: restored, stays open.
        e.deleteButton->click();
        e.deleteButton->click();
        QCOMPARE(buttons(e), kEmptied);
        e.cancelButton->click();
        QVERIFY(e.isVisible());
        QCOMPARE(shown(e).size(), 2);
        QCOMPARE(buttons(e), kReady);
        QCOMPARE(r.bytes(), line("A", "1970-1-1\r\n") + line("B", "1971-1-1\r\n"));

        // Without a file the list is kept for the next opening.
        QVERIFY(QFile::remove(r.path));
        type(e, "E");
        e.addButton->click();
        e.cancelButton->click();
        QVERIFY(!e.isVisible());
        QCOMPARE(shown(e).size(), 3);
        // With an empty list it closes whatever the state.
        e.show();
        for (int i = 0; i < 3; ++i) {
            e.deleteButton->click();
        }
        e.cancelButton->click();
        QVERIFY(!e.isVisible());
        QCOMPARE(buttons(e), kEmpty);

        // A birthday that makes no date does not hold the editor: 取消
        // leaves without the date error. (A year typed over 2024-2-29 makes
        // a day that does not exist.)
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.birthdayField->setDateQuietly(engine::makeDate(2024, 2, 29));
        e.birthdayField->setFocus();
        e.birthdayField->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(e.birthdayField, "23");
        e.cancelButton->click();
        QVERIFY(!e.isVisible());
        QVERIFY(r.dialogs().errors.isEmpty());
    }

    void refusedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "请输入姓名！";
        QTest::newRow("blanks") << "   "
                                << "请输入姓名！";
        QTest::newRow("tab") << "\t"
                             << "请输入姓名！";
        // The character is named, with its code for a font that lacks it.
        QTest::newRow("emoji") << "Li😀"
                               << "姓名中有无法保存的字符“😀”（U+1F600）！";
        QTest::newRow("CJK extension A") << "王䶮"
                                         << "姓名中有无法保存的字符“䶮”（U+4DAE）！";
        QTest::newRow("CJK extension B") << "𠮷田"
                                         << "姓名中有无法保存的字符“𠮷”（U+20BB7）！";
        QTest::newRow("outside GBK past the cut") << "ABCDEFGHIJKLMN\u0800"
                                                  << "姓名中有无法保存的字符“\u0800”（U+0800）！";
    }

    void refusedNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        RosterWindow r(line("A", "1970-1-1\r\n"));
        RosterEditor& e = r.editor();
        e.show();
        type(e, name);
        e.addButton->click();
        QCOMPARE(r.dialogs().messages, QStringList{message});
        QCOMPARE(shown(e), QStringList{"A            1970-1-1"});
        QCOMPARE(e.nameBox->text(), name); // nothing typed is lost
    }

    void nameCutInsideACharacter()
    {
        // Twelve ASCII bytes and a Chinese character: the character would be
        // cut in half, so it is left out and its place padded.
        RosterWindow r;
        RosterEditor& e = r.editor();
        type(e, "ABCDEFGHIJKL张", ymd(1980, 5, 6));
        e.addButton->click();
        e.saveButton->click();
        QCOMPARE(r.bytes(), QByteArray("ABCDEFGHIJKL 1980-5-6\r\n"));
        QCOMPARE(names(r->personAPicker), QStringList{"ABCDEFGHIJKL"});
    }

    void failedSave()
    {
        // The roster's folder cannot be made: a file stands in its place.
        QTemporaryDir dir;
        QFile blocker(dir.filePath("data"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString path = dir.filePath("data/Rirozu.nam");
        WindowFixture w(kToday, path);
        RosterEditor& e = *w->rosterEditor;
        e.show();
        type(e, "Ann", ymd(1980, 6, 1));
        e.addButton->click();
        e.saveButton->click();
        QCOMPARE(w.dialogs.errors, QStringList{"Cannot create file " + path +
                                               QStringLiteral("\n路径中有一项不是文件夹")});
        QVERIFY(e.isVisible());
        QCOMPARE(shown(e), QStringList{"Ann          1980-6-1"});
        QCOMPARE(buttons(e), kReady);
        QCOMPARE(w->personAPicker->count(), 0); // the main window is not reloaded
        QCOMPARE(w->birthdayA(), kToday);
    }

    void modifyWithUnreadableBirthday()
    {
        RosterWindow r(line("A", "1970-1-1\r\n") + "B\r\n");
        r.dialogs().errors.clear();
        RosterEditor& e = r.editor();
        e.show();
        e.birthdayField->setDate(QDate(1988, 8, 8));
        e.changeButton->click(); // on "B", the last entry
        QCOMPARE(r.dialogs().errors, QStringList{"'' is not a valid date and time"});
        QCOMPARE(buttons(e), kModify);
        QCOMPARE(e.nameBox->text(), QString("B"));
        e.saveButton->click();
        QCOMPARE(shown(e)[1], QString("B            1988-8-8"));
        QCOMPARE(buttons(e), kReady);
    }

    void editorShape()
    {
        RosterWindow r;
        RosterEditor& e = r.editor();
        QCOMPARE(e.windowTitle(), QString("节拍星---人员管理:"));
        QCOMPARE(e.size(), QSize(271, 189));
        QCOMPARE(e.minimumSize(), e.maximumSize());
        const Qt::WindowFlags flags = e.windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(e.personList->geometry(), QRect(54, 6, 214, 151));
        QCOMPARE(e.nameBox->geometry(), QRect(54, 162, 76, 22));
        QCOMPARE(e.birthdayField->geometry(), QRect(168, 162, 100, 22));
        QCOMPARE(e.saveButton->geometry(), QRect(3, 99, 46, 25));
        QCOMPARE(e.birthdayField->toolTip(), QString("请输入阳历生日"));
        QCOMPARE(e.personList->palette().color(QPalette::Base), colours::teal);
        QCOMPARE(e.personList->palette().color(QPalette::Text), colours::white);
        for (const QPushButton* b :
             {e.addButton, e.changeButton, e.deleteButton, e.saveButton, e.cancelButton}) {
            QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
        }
        // Padded lines line up: two ASCII characters take one Chinese one's width.
        const QFontMetrics metrics(e.personList->font());
        QCOMPARE(metrics.horizontalAdvance("Li"), metrics.horizontalAdvance("张"));
        QCOMPARE(metrics.horizontalAdvance("张三丰       "),
                 metrics.horizontalAdvance("Mother       "));

        // Neither Escape nor a close request from the desktop closes it.
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QTest::keyClick(&e, Qt::Key_Escape);
        QVERIFY(e.isVisible());
        e.close();
        QVERIFY(e.isVisible());
        // Nor does Enter in the name box press a button.
        type(e, "Ann");
        QTest::keyClick(e.nameBox, Qt::Key_Return);
        QCOMPARE(e.rosterModel->rowCount(), 0);
        QVERIFY(r.dialogs().messages.isEmpty());
    }
};

QTEST_MAIN(RosterUiTest)
#include "test_roster_editor.moc"
