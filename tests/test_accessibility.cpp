// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears, what the keyboard reaches and what a focused
// control shows, in all four windows.
#include "FileBytes.h"
#include "WindowFixture.h"

#include "toolkit/FocusStyle.h"
#include "toolkit/Palette.h"
#include "toolkit/UpDown.h"
#include "ui/Accessibility.h"
#include "ui/Application.h"
#include "ui/DiaryWindow.h"
#include "ui/Unit2p.h"
#include "ui/Unit3.h"
#include "ui/UnitWn.h"
#include "ui/YearWindow.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCalendarWidget>
#include <QListView>
#include <QMenu>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using engine::Date;
using std::chrono::days;

namespace {

// The controls a user reaches: buttons, boxes, lists, the chart, the links;
// not the parts a spin box or combo box is built of.
QList<QWidget*> interactiveControls(QWidget& window)
{
    // Windows that were never shown can be checked too: isVisibleTo() asks whether the widget
    // would appear if `window` were shown. findChildren() also returns child dialogs and pop-ups,
    // so the test on window() keeps them out of their parent's result.
    QList<QWidget*> result;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->window() != &window) {
            continue;
        }
        // The line edit inside a spin box or date picker is a direct child of it. Counting it
        // would ask for a second name for one control.
        if (qobject_cast<QAbstractSpinBox*>(widget->parentWidget())) {
            continue;
        }
        // A button counts even when it takes no focus: the tool buttons have Qt::NoFocus, yet a
        // mouse or a screen reader reaches them. Other widgets count by having a focus policy,
        // which leaves out plain labels and panels.
        const bool control =
            qobject_cast<QAbstractButton*>(widget) || widget->focusPolicy() != Qt::NoFocus;
        if (control) {
            result.append(widget);
        }
    }
    return result;
}

// The name a listener gets, taken through the accessible interface and not from the accessibleName
// property, which can be empty while a label or the control's text supplies the name.
QString spoken(QWidget* widget)
{
    return accessibility::spokenName(QAccessible::queryAccessibleInterface(widget));
}

// Shows the window and waits until it is the active one. Without that QApplication::focusWidget()
// does not report its controls, so call this before any check of focus. A QVERIFY that fails here
// marks the test as failed but returns only from this helper.
void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Delivers one press or one release straight to `to` and returns once it is handled.
// QTest::keyClick always sends a full pair; here a key can be held, flagged as auto-repeat, or
// released with other modifiers than it was pressed with.
void sendKey(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
             bool autoRepeat = false)
{
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(to, &event);
}

// The Tab order: the widgets that Tab reaches, in the window's focus chain.
QList<QWidget*> tabChain(QWidget& window, QWidget* first)
{
    QList<QWidget*> chain;
    QWidget* widget = first;
    // The focus chain is a ring, so the walk ends when it is back at `first`. The do-while looks
    // at `first` before comparing; a plain while would stop at once with an empty list.
    do {
        // Qt::StrongFocus contains the TabFocus bit, Qt::ClickFocus does not. A widget with a
        // focus proxy passes its focus on to another widget, so listing it would count one stop
        // twice.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&window) &&
            widget->window() == &window && !widget->focusProxy()) {
            chain.append(widget);
        }
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return chain;
}

// The widgets as one line of text for failure messages. Widgets without an object name show as
// their class, so two different lists can give the same text; equal names do not prove equal
// widgets.
QString names(const QList<QWidget*>& widgets)
{
    QStringList list;
    for (QWidget* w : widgets) {
        list << (w->objectName().isEmpty() ? QString::fromUtf8(w->metaObject()->className())
                                           : w->objectName());
    }
    return list.join(QLatin1Char(' '));
}

} // namespace

// Each test builds its own WindowFixture, so windows, recorded dialogs and the fixed date
// 2026-12-15 start afresh. The application object is shared: a test that changes its palette has
// to put it back.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so every window below is built in an
    // application that is already set up.
    void initTestCase() { ui::setUpApplication(*qApp); }

    // Every control of the four windows has a name a listener understands;
    // a combo box (named by its text on Linux) through the label that
    // labels it. Descriptions come from the tooltips.
    void everyControlNamed()
    {
        WindowFixture w;
        QWidget* windows[] = {w.form.get(), w->Form3, w->FormWn, w->Form4};
        for (QWidget* window : windows) {
            const QList<QWidget*> controls = interactiveControls(*window);
            // An empty list would let the loop below pass without checking a single control.
            QVERIFY(!controls.isEmpty());
            for (QWidget* control : controls) {
                const QString name = spoken(control);
                // Window class, control class and object name, to tell which control failed: all
                // of them go through the same QVERIFY2 lines.
                const QByteArray where = QByteArray(window->metaObject()->className()) + " " +
                                         control->metaObject()->className() + " " +
                                         control->objectName().toUtf8();
                QVERIFY2(!name.trimmed().isEmpty(), where);
                // These are the captions of the two step buttons. Read aloud they mean nothing, so
                // a name that falls back on the caption must fail although it is not empty.
                QVERIFY2(name != "<<" && name != ">>", where);
                if (!control->toolTip().isEmpty()) {
                    QVERIFY2(!QAccessible::queryAccessibleInterface(control)
                                  ->text(QAccessible::Description)
                                  .isEmpty(),
                             where);
                }
            }
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(w.form.get())->role(), QAccessible::Window);
        // FormYear is used only after this call, unlike the three forms taken directly from the
        // main window above.
        w->openYearWindow();
        QCOMPARE(QAccessible::queryAccessibleInterface(w->FormYear)->role(), QAccessible::Window);
        w->FormYear->hide();
        // The casts give the braced list one element type; with three different pointer classes
        // the compiler could not deduce it.
        for (QWidget* dialog : {static_cast<QWidget*>(w->Form3), static_cast<QWidget*>(w->FormWn),
                                static_cast<QWidget*>(w->Form4)}) {
            QCOMPARE(QAccessible::queryAccessibleInterface(dialog)->role(), QAccessible::Dialog);
        }

        // The exact wording, where the loop above only asks for some name. Spinners and the chart
        // have no caption of their own to fall back on, so they are listed beside the boxes.
        const std::pair<QWidget*, const char*> expected[] = {
            {w->DateTimePicker1, "甲方出生日期"},
            {w->DateTimePicker2, "乙方出生日期"},
            {w->DateTimePicker3, "查询日期"},
            {w->Edit6, "查多少天"},
            {w->UpDown1, "查询天数增减"},
            {w->Edit7, "设置分数下限"},
            {w->Edit1, "出生日相隔（天）"},
            {w->Edit9, "评分"},
            {w->ComboBox1, "选择好日子"},
            {w->ComboBox2, "甲方姓名"},
            {w->Button2, "前一天"},
            {w->Button3, "后一天"},
            {w->SpeedButton1, "退出"},
            {w->SpeedButton2, "使用说明"},
            {w->Image1, "节律图"},
            {w->Form3->Edit1, "姓名"},
            {w->Form3->DateTimePicker1, "生日"},
            {w->FormWn->Edit1, "月经周期"},
            {w->FormWn->DateTimePicker1, "末次月经开始时间"},
            {w->Form4->Memo1, "使用说明"},
        };
        for (const auto& [control, name] : expected) {
            QCOMPARE(spoken(control), QString::fromUtf8(name));
        }
        // Name and description differ on purpose of use: Button2 is called 前一天, and only the
        // description, which follows the tooltip, adds the shortcut Alt+←.
        QCOMPARE(QAccessible::queryAccessibleInterface(w->Button2)->text(QAccessible::Description),
                 QString("前一天 (Alt+←)"));
        QCOMPARE(QAccessible::queryAccessibleInterface(w->DateTimePicker3)
                     ->text(QAccessible::Description),
                 QString("请输入开始查询日期"));
    }

    // The tool buttons are out of the Tab order and answer their shortcuts;
    // the focus starts in party A's birthday.
    void toolShortcuts()
    {
        WindowFixture w;
        showActive(*w);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->DateTimePicker1));
        // Ctrl+Q has to stay the last row, because it closes the window that the other shortcuts
        // are sent to.
        const struct {
            QToolButton* button;
            QKeySequence keys;
            const char* tip;
        } tools[] = {
            {w->SpeedButton2, Qt::Key_F1, "使用说明 (F1)"},
            {w->SpeedButton5, Qt::CTRL | Qt::Key_S, "保存好日子 (Ctrl+S)"},
            {w->SpeedButton3, Qt::CTRL | Qt::Key_R, "人员管理 (Ctrl+R)"},
            {w->SpeedButton4, Qt::CTRL | Qt::Key_M, "月经周期 (Ctrl+M)"},
            {w->SpeedButton1, Qt::CTRL | Qt::Key_Q, "退出 (Ctrl+Q)"},
        };
        for (const auto& tool : tools) {
            QCOMPARE(tool.button->focusPolicy(), Qt::NoFocus);
            QCOMPARE(tool.button->toolTip(), QString::fromUtf8(tool.tip));
            // A fresh spy for each button, connected before the keys are sent, so the count of 1
            // belongs to this shortcut alone. Zero would mean the keys are not bound, two that
            // they fire twice.
            QSignalSpy clicked(tool.button, &QToolButton::clicked);
            // The keys go to the window, not to the button, which cannot hold the focus. A modal
            // window or a file question that passes through FakeDialogs returns at once and does
            // not stop the loop.
            QTest::keySequence(w.form.get(), tool.keys);
            QCOMPARE(clicked.count(), 1);
        }
        QVERIFY(!w->isVisible()); // Ctrl+Q closed the window
    }

    // Alt+Left and Alt+Right step from anywhere as a press on "<<" and ">>"
    // does, repeat while held and stop on release; the keyboard's own
    // auto-repeat is ignored.
    void altArrowsStep()
    {
        WindowFixture w;
        showActive(*w);
        const Date today = ymd(2026, 12, 15);
        // The keys are sent to a text box, where arrows normally move the cursor, to show that the
        // window takes Alt with an arrow first.
        w->Edit6->setFocus();

        // At the birthday "<<" is disabled: Alt+Left does nothing.
        sendKey(w->Edit6, QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
        sendKey(w->Edit6, QEvent::KeyRelease, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(w->DateTimePicker4, today);
        QVERIFY(!w->Timer2->isActive());

        // The press itself makes the first step, from 12-15 to 12-16, before the timer has ticked;
        // the timer only supplies the steps that follow while the key is held.
        sendKey(w->Edit6, QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(w->DateTimePicker4, today + days(1));
        QVERIFY(w->Timer1->isActive());
        QVERIFY(w->Button3->isDown());
        // If these three pairs counted as real keys, each release would stop the timer and each
        // press would add a day, ending at 12-19.
        for (int i = 0; i < 3; ++i) { // the keyboard's repeat: release and press again
            sendKey(w->Edit6, QEvent::KeyRelease, Qt::Key_Right, Qt::AltModifier, true);
            sendKey(w->Edit6, QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier, true);
        }
        QCOMPARE(w->DateTimePicker4, today + days(1));
        QVERIFY(w->Timer1->isActive());
        // Held: the timer's first tick comes after 300 ms, then every 50 ms.
        QTRY_VERIFY_WITH_TIMEOUT(w->DateTimePicker4 >= today + days(3), 2000);
        // Reaching 12-18 took two ticks after the press, at about 300 and 350 ms, well within the
        // limit of 2000. The first tick shortened the interval to 50.
        QCOMPARE(w->Timer1->interval(), 50);
        // The release arrives as a plain Right because Alt is already up. A handler that asked for
        // Alt on release as well would leave the timer running.
        sendKey(w->Edit6, QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier); // Alt let go first
        QVERIFY(!w->Timer1->isActive());
        // The long first wait is back, so the next press again makes one step before it starts to
        // repeat.
        QCOMPARE(w->Timer1->interval(), 300);
        QVERIFY(!w->Button3->isDown());
        const Date stopped = w->DateTimePicker4;
        // Long enough for two ticks at the 50 ms pace, so a repeat that went on would show as a
        // changed date.
        QTest::qWait(120);
        QCOMPARE(w->DateTimePicker4, stopped);

        // Alt+Left back to the day after the birthday starts a repeat; the
        // step onto the birthday disables "<<" and ends it.
        w->DateTimePicker4 = today + days(2);
        // The date was assigned directly and not through a control. This call makes the window
        // take it up, so that "<<" is enabled again before the key arrives.
        w->Button1Click();
        // The press goes from 12-17 to 12-16 and the timer's first tick to 12-15. A second control
        // gets the key this time, a date picker instead of a text box.
        sendKey(w->DateTimePicker3, QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(w->DateTimePicker4, today + days(1));
        QVERIFY(w->Timer2->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(w->DateTimePicker4, today, 2000);
        // The key is still held here: reaching the birthday alone must stop the timer. The release
        // that follows then finds nothing to stop and must not move the date.
        QVERIFY(!w->Timer2->isActive());
        sendKey(w->DateTimePicker3, QEvent::KeyRelease, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(w->DateTimePicker4, today);
    }

    // The focused chart: Left and Right as clicks on its halves, the Menu
    // key and Shift+F10 open its menu; a frame shows the focus outside the
    // bitmap.
    void chartKeys()
    {
        WindowFixture w;
        showActive(*w);
        // Taken before the chart has the focus, as the picture to compare with. The grab covers
        // Panel6 only, so a focus frame drawn outside it does not show.
        const QImage before = w->Panel6->grab().toImage();
        w->Image1->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Image1));
        QCOMPARE(w->Panel6->grab().toImage(), before); // the chart's own pixels stay

        QCOMPARE(w.form->goodDayIndex(), 0);
        QTest::keyClick(w->Image1, Qt::Key_Right);
        QCOMPARE(w.form->goodDayIndex(), 1);
        // The date must follow the list: the second entry's own text is read back, with 2026 as
        // the year given to entryDate(), and compared with the date the window moved to.
        QCOMPARE(w->DateTimePicker4, engine::entryDate(w.entries().at(1).toStdString(), 2026));
        QTest::keyClick(w->Image1, Qt::Key_Left);
        QCOMPARE(w.form->goodDayIndex(), 0);
        QCOMPARE(w->DateTimePicker4, ymd(2026, 12, 15));

        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
            QTest::keyClick(w->Image1, key, modifiers);
            // Retried, since the menu may open only after the event loop has run.
            QTRY_VERIFY(w->chartMenu->isVisible());
            // Closed before the next round; a menu left open would let Shift+F10 pass without
            // doing anything.
            w->chartMenu->hide();
        }
    }

    // Tab walks each window in its keyboard order; the help window's links
    // take the focus and open with Enter.
    void tabOrders()
    {
        WindowFixture w;
        // Both radio items are expected, as tabChain() goes by focus policy and does not press
        // Tab. The tool buttons are absent because they take no focus.
        const QList<QWidget*> main = {
            w->CheckBox3,
            w->ComboBox2,
            w->DateTimePicker1,
            w->DateTimePicker3,
            w->CheckBox4,
            w->ComboBox3,
            w->DateTimePicker2,
            w->Edit6,
            w->Edit7,
            w->Edit1,
            w->Edit2,
            w->Edit3,
            w->Edit4,
            w->Edit5,
            w->CheckBox1,
            w->CheckBox2,
            w->CheckBox5,
            w->Image1,
            w->ComboBox1,
            w->RadioGroup1->item(0),
            w->RadioGroup1->item(1),
            w->Edit9,
            w->CheckBox6,
        };
        // The names come first because their failure message is readable; the comparison of
        // pointers after it is the exact one.
        QCOMPARE(names(tabChain(*w, w->CheckBox3)), names(main));
        QCOMPARE(tabChain(*w, w->CheckBox3), main);

        RosterEditor& r = *w->Form3;
        const QList<QWidget*> roster = {r.Edit1,   r.DateTimePicker1, r.ListBox1, r.Button1,
                                        r.Button2, r.Button3,         r.Button4,  r.Button5};
        QCOMPARE(tabChain(r, r.Edit1), roster);

        CycleWindow& c = *w->FormWn;
        const QList<QWidget*> cycle = {c.CheckBox2,       c.Edit1,   c.DateTimePicker1, c.CheckBox1,
                                       c.DateTimePicker2, c.Button1, c.DiaryButton};
        QCOMPARE(tabChain(c, c.CheckBox2), cycle);

        HelpWindow& h = *w->Form4;
        // The help window is tested with real key presses, which need an active window, unlike the
        // chains above that are read from windows not shown.
        showActive(h);
        h.Memo1->setFocus(Qt::TabFocusReason);
        const QList<QWidget*> help = {h.Panel1, h.Panel2, h.Panel3};
        for (QWidget* link : help) {
            // Each Tab goes to the widget that has the focus now, so every step starts where the
            // last one ended. The first one must leave Memo1 and not put a tab into its text.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), link);
        }
        w.dialogs.urls.clear();
        // Both the main Return key and the keypad's Enter must open a link. Panel2 goes first, so
        // the second recorded address is Panel1's, the mail link.
        QTest::keyClick(h.Panel2, Qt::Key_Return);
        QTest::keyClick(h.Panel1, Qt::Key_Enter);
        QCOMPARE(w.dialogs.urls.size(), 2);
        QVERIFY(w.dialogs.urls.at(1).scheme() == "mailto");
        h.hide();
    }

    // A focused control's mark stands at least 3:1 against the control's
    // own background: the teal panels, the coloured boxes, the help text.
    void focusContrast_data()
    {
        // The last word is the field's name. A first word "cycle", "roster" or "help" picks the
        // window; a row without one, such as "Edit6", means the main window.
        QTest::addColumn<QString>("control");
        QTest::newRow("party switch on teal") << "CheckBox3";
        QTest::newRow("radio item on teal") << "RadioGroup1";
        QTest::newRow("overlay box on teal") << "CheckBox6";
        QTest::newRow("lime person picker") << "ComboBox2";
        QTest::newRow("span box") << "Edit6";
        QTest::newRow("birthday picker") << "DateTimePicker1";
        QTest::newRow("span spinner") << "UpDown1";
        QTest::newRow("chart frame on teal") << "Image1";
        QTest::newRow("cycle calculation switch") << "cycle CheckBox2";
        QTest::newRow("fuchsia cycle length") << "cycle Edit1";
        QTest::newRow("teal last period start") << "cycle DateTimePicker1";
        QTest::newRow("cycle spinner") << "cycle UpDown1";
        QTest::newRow("roster list on teal") << "roster ListBox1";
        QTest::newRow("help link") << "help Panel2";
        QTest::newRow("help text") << "help Memo1";
    }

    void focusContrast()
    {
        QFETCH(QString, control);
        WindowFixture w;
        QWidget* window = w.form.get();
        QWidget* widget = nullptr;
        QColor background;
        // "cycle Edit1" gives "cycle" and "Edit1". "CheckBox3" gives a single part that is both
        // first and last, so it matches no window word and still serves as the name.
        const QStringList parts = control.split(' ');
        if (parts.first() == "cycle") {
            window = w->FormWn;
            // A disabled widget cannot take the focus, so the cycle boxes have to be enabled
            // before the test can mark them.
            w->FormWn->CheckBox2Click(); // inputs enabled
            w->FormWn->setChecked(w->FormWn->CheckBox2, true);
        } else if (parts.first() == "roster") {
            window = w->Form3;
        } else if (parts.first() == "help") {
            window = w->Form4;
        }
        const QString name = parts.last();
        // The controls carry no object names: found by their fields.
        const std::pair<const char*, QWidget*> fields[] = {
            {"CheckBox3", w->CheckBox3}, {"RadioGroup1", w->RadioGroup1->item(1)},
            {"CheckBox6", w->CheckBox6}, {"ComboBox2", w->ComboBox2},
            {"Edit6", w->Edit6},         {"DateTimePicker1", w->DateTimePicker1},
            {"UpDown1", w->UpDown1},     {"Image1", w->Image1},
        };
        // The window is chosen before the name, since DateTimePicker1 and UpDown1 exist in the
        // main window and in the cycle window.
        if (window == w.form.get()) {
            for (const auto& [field, pointer] : fields) {
                if (name == field) {
                    widget = pointer;
                }
            }
        } else if (window == w->FormWn) {
            const std::pair<const char*, QWidget*> cycle[] = {
                {"CheckBox2", w->FormWn->CheckBox2},
                {"Edit1", w->FormWn->Edit1},
                {"DateTimePicker1", w->FormWn->DateTimePicker1},
                {"UpDown1", w->FormWn->UpDown1},
            };
            for (const auto& [field, pointer] : cycle) {
                if (name == field) {
                    widget = pointer;
                }
            }
        } else if (window == w->Form3) {
            widget = w->Form3->ListBox1;
        } else {
            widget = name == "Memo1" ? static_cast<QWidget*>(w->Form4->Memo1)
                                     : static_cast<QWidget*>(w->Form4->Panel2);
        }
        // A row whose name is in no table stops here with a clear failure and not with a null
        // pointer further on.
        QVERIFY(widget);
        showActive(*window);

        // The area around the control, where a frame may lie.
        const QRect area =
            QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()).adjusted(-3, -3, 3, 3);
        // The control may already have the focus, as DateTimePicker1 does when the main window
        // opens. Both pictures would then show the mark and differ in nothing.
        if (QApplication::focusWidget()) {
            QApplication::focusWidget()->clearFocus();
        }
        QApplication::processEvents();
        const QImage before = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        // The reason matters: a style may draw its focus mark only when the focus came from the
        // keyboard.
        widget->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), widget);
        QApplication::processEvents();
        const QImage after = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);

        // The pixels the focus changed, and how many of them stand 3:1
        // against what lay under them.
        int changed = 0;
        int clear = 0;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                const QColor was = before.pixelColor(x, y);
                const QColor now = after.pixelColor(x, y);
                // `changed` is kept for the failure message; only `clear` decides. A faint mark
                // can alter many pixels and still fail.
                if (was != now) {
                    ++changed;
                    if (colours::contrast(was, now) >= 3.0) {
                        ++clear;
                    }
                }
            }
        }
        // Each row writes the same two files, so run a single row to look at its pictures.
        if (qEnvironmentVariableIsSet("JPX_FOCUS_SHOTS")) {
            before.save("/tmp/w18/before.png");
            after.save("/tmp/w18/after.png");
        }
        // A few stray pixels are no visible mark. With 60 pixels changed and 18 of them at 3:1 the
        // test fails and says "18 of 60".
        QVERIFY2(clear >= 20,
                 qPrintable(QString("%1 of %2 changed pixels at 3:1").arg(clear).arg(changed)));
        window->hide();
    }

    // Under a dark palette no text colour the layout fixes meets a palette
    // background: every shown text stands 3:1 against what lies under it.
    void darkPalette()
    {
        // Kept to restore at the end, because the palette belongs to the application and would
        // reach the tests that follow.
        const QPalette light = QApplication::palette();
        QStyle* style = QStyleFactory::create("Fusion");
        // Fusion's own palette fills the roles not set below. It is a copy, so the style, which
        // the caller of create() owns, can be deleted once the palette has been read.
        QPalette dark = style->standardPalette();
        dark.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
        // Set before the windows are built, so that colours their constructors take from the
        // palette are the dark ones.
        QApplication::setPalette(dark);
        delete style;
        {
            // The diary window with records, statistics and predictions.
            QTemporaryDir dir;
            const QString diary = dir.filePath("jiepaixing/cycle-diary.txt");
            // Four starts, each 29 days after the one before, the first with a length and a note.
            // The file has to exist before the windows are built on its path; writeBytes() makes
            // the folder.
            QVERIFY(writeBytes(diary, "2026-08-20 5 累\n2026-09-18\n2026-10-17\n2026-11-15\n"));
            WindowFixture w(ymd(2026, 12, 15), {}, diary);
            w->FormWn->setChecked(w->FormWn->CheckBox2, true);
            // A window of its own, with the same date, diary and recording dialogs as the main
            // one. It is never shown; isVisibleTo() and palette() work without that.
            DiaryWindow diaryWindow(
                WindowFixture::withDiary(fakeEnvironment(w.dialogs, ymd(2026, 12, 15)), diary));
            QWidget* windows[] = {w.form.get(), w->Form3, w->FormWn, w->Form4, &diaryWindow};
            for (QWidget* window : windows) {
                // JPX_DARK_SHOTS=<folder>: the windows' pictures, to look at.
                if (const QString folder = qEnvironmentVariable("JPX_DARK_SHOTS");
                    !folder.isEmpty()) {
                    window->grab().save(folder + "/" + window->metaObject()->className() + ".png");
                }
                for (QWidget* widget : window->findChildren<QWidget*>()) {
                    // Disabled controls are left out: their text is greyed deliberately by the
                    // palette's disabled colours.
                    if (!widget->isVisibleTo(window) || widget->window() != window ||
                        !widget->isEnabled()) {
                        continue;
                    }
                    const QPalette p = widget->palette();
                    const QByteArray where = QByteArray(widget->metaObject()->className()) + " " +
                                             widget->accessibleName().toUtf8() + " " +
                                             widget->property("text").toString().toUtf8();
                    // Labels without text have nothing to read and are passed over; buttons are
                    // checked whatever their text. `label` is null for a button, which the second
                    // half of the condition allows for.
                    if (auto* label = qobject_cast<QLabel*>(widget);
                        (label && !label->text().trimmed().isEmpty()) ||
                        qobject_cast<QAbstractButton*>(widget)) {
                        // A label or button may be transparent, so its text is measured against
                        // what lies behind it and not against its own palette background.
                        const double ratio = colours::contrast(
                            p.color(QPalette::WindowText), FocusStyle::backgroundBehind(widget));
                        QVERIFY2(ratio >= 3.0, where + " " + QByteArray::number(ratio));
                    }
                    const bool box = qobject_cast<QLineEdit*>(widget) ||
                                     qobject_cast<QAbstractSpinBox*>(widget) ||
                                     qobject_cast<QComboBox*>(widget) ||
                                     qobject_cast<QCheckBox*>(widget) ||
                                     qobject_cast<QAbstractItemView*>(widget) ||
                                     qobject_cast<QTextEdit*>(widget);
                    if (box) { // the text in a box, the tick in a check box
                        // A check box goes through both checks: its caption as WindowText on what
                        // lies behind it, and its tick as Text on Base.
                        const double ratio =
                            colours::contrast(p.color(QPalette::Text), p.color(QPalette::Base));
                        QVERIFY2(ratio >= 3.0, where + " text " + QByteArray::number(ratio));
                    }
                }
            }
        }
        // The block above has ended, so its windows are gone before the light palette returns.
        QApplication::setPalette(light);
    }

    // Qt's own widgets speak Chinese whatever the desktop's language, while
    // the dates and numbers the program writes keep their own form.
    void chineseWidgets()
    {
        // QLocale() is the application's default locale; widgets with no locale of their own, such
        // as the calendar on the next lines, follow it.
        QCOMPARE(QLocale().language(), QLocale::Chinese);
        WindowFixture w;
        QCOMPARE(w->DateTimePicker3->calendarWidget()->locale().language(), QLocale::Chinese);
        QCOMPARE(w->DateTimePicker3->text(), QString("2026-12-15"));
        QCOMPARE(w->Label29->text(), QString("2026-12-15"));
        // An entry is a number, two blanks and an ISO date. Code that reads entries back depends
        // on this form, so the Chinese locale must not turn it into a local date.
        QCOMPARE(w.entries().first(), QString("39  2026-12-15"));
        QCOMPARE(w->Label40->text(), QString("-23.9%"));
    }
};

// Creates the QApplication that initTestCase() reaches through qApp. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
