// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears, what the keyboard reaches and what a focused
// control shows, in all four windows.
#include "FileBytes.h"
#include "WindowFixture.h"

#include "paint/Palette.h"
#include "shell/Application.h"
#include "widgets/FocusStyle.h"
#include "widgets/UpDown.h"
#include "windows/cycle/CycleWindow.h"
#include "windows/diary/DiaryWindow.h"
#include "windows/help/HelpWindow.h"
#include "windows/main/Accessibility.h"
#include "windows/roster/RosterEditor.h"
#include "windows/year/YearWindow.h"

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
    QList<QWidget*> result;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show once the window does, so the walk also
        // works on windows that have not been opened. findChildren descends into child windows
        // too; comparing window() keeps their controls out of this window's list.
        if (!widget->isVisibleTo(&window) || widget->window() != &window) {
            continue;
        }
        // The line edit inside a spin box takes the focus itself and would pass the test below as
        // a second control. Only the direct parent is looked at.
        if (qobject_cast<QAbstractSpinBox*>(widget->parentWidget())) {
            continue;
        }
        // Buttons count whatever their focus policy. The tool buttons have Qt::NoFocus, so the
        // focus test alone would miss them although they need a name.
        const bool control =
            qobject_cast<QAbstractButton*>(widget) || widget->focusPolicy() != Qt::NoFocus;
        if (control) {
            result.append(widget);
        }
    }
    return result;
}

QString spoken(QWidget* widget)
{
    // The question goes through the accessible interface and not to the widget's own properties,
    // because that is the side a screen reader asks.
    return accessibility::spokenName(QAccessible::queryAccessibleInterface(widget));
}

// Focus and shortcuts work only in the active window, so tests that send keys or read
// focusWidget() call this first.
void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // QVERIFY returns from this helper alone: if the window never becomes active, the failure is
    // recorded and the calling test goes on.
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Sends one half of a key stroke. A press can so be held while the test looks at the window, and
// the auto-repeat flag can be set, which QTest::keyClick does not offer.
void sendKey(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
             bool autoRepeat = false)
{
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    // sendEvent delivers before it returns, so the event may live on the stack and the caller can
    // check the effect on its next line.
    QApplication::sendEvent(to, &event);
}

// The Tab order: the widgets that Tab reaches, in the window's focus chain.
QList<QWidget*> tabChain(QWidget& window, QWidget* first)
{
    // The focus chain is a ring, so the walk ends when it is back at the first widget. The
    // do-while form looks at that widget once before comparing. It must belong to the window's
    // chain.
    QList<QWidget*> chain;
    QWidget* widget = first;
    do {
        // The chain also holds widgets that Tab passes by. The policy is a set of bits, and
        // Qt::StrongFocus contains Qt::TabFocus. A widget with a focus proxy hands the focus on
        // and is no stop of its own. The enabled state is not asked, so disabled controls stay in
        // the list.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&window) &&
            widget->window() == &window && !widget->focusProxy()) {
            chain.append(widget);
        }
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return chain;
}

// Gives a comparison of two chains a readable failure text. Without an object name the class name
// stands in, so two different controls of one class look the same here.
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

// QtTest runs each private slot as a test, and focusContrast once for each row of
// focusContrast_data. The tests build their own WindowFixture, so dates, focus and list positions
// do not carry over. What they share is the application object, whose palette darkPalette changes
// and puts back.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this once before the other slots, so the application is set up before the first
    // window is built.
    void initTestCase() { ui::setUpApplication(*qApp); }

    // Every control of the four windows has a name a listener understands;
    // a combo box (named by its text on Linux) through the label that
    // labels it. Descriptions come from the tooltips.
    void everyControlNamed()
    {
        WindowFixture w;
        QWidget* windows[] = {w.form.get(), w->rosterEditor, w->cycleWindow, w->helpWindow};
        for (QWidget* window : windows) {
            const QList<QWidget*> controls = interactiveControls(*window);
            // Without this, a window in which no control was found would pass, because the loop
            // below would have nothing to check.
            QVERIFY(!controls.isEmpty());
            for (QWidget* control : controls) {
                const QString name = spoken(control);
                // Names the window, the class and the object in a failure, since the loop runs
                // over many controls and the line number alone would not tell which one failed.
                const QByteArray where = QByteArray(window->metaObject()->className()) + " " +
                                         control->metaObject()->className() + " " +
                                         control->objectName().toUtf8();
                QVERIFY2(!name.trimmed().isEmpty(), where);
                // A button without a name of its own is announced by its text, and these two texts
                // tell a listener nothing. The names wanted are in the table below: 前一天 and 后一天.
                QVERIFY2(name != "<<" && name != ">>", where);
                // A description is demanded only where there is a tooltip to take it from.
                if (!control->toolTip().isEmpty()) {
                    QVERIFY2(!QAccessible::queryAccessibleInterface(control)
                                  ->text(QAccessible::Description)
                                  .isEmpty(),
                             where);
                }
            }
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(w.form.get())->role(), QAccessible::Window);
        // The panels say what they are: the tool bar, the bottom bar, the panes.
        QCOMPARE(QAccessible::queryAccessibleInterface(w->toolBar)->role(), QAccessible::ToolBar);
        QCOMPARE(QAccessible::queryAccessibleInterface(w->statusPanel)->role(),
                 QAccessible::StatusBar);
        QCOMPARE(QAccessible::queryAccessibleInterface(w->inputPanel)->role(), QAccessible::Pane);
        // The year window is opened before its pointer is used, and hidden again afterwards. The
        // other three are examined without being opened.
        w->openYearWindow();
        QCOMPARE(QAccessible::queryAccessibleInterface(w->yearWindow)->role(), QAccessible::Window);
        w->yearWindow->hide();
        // The casts give the braced list one element type; three different window classes would
        // leave the loop nothing to deduce it from.
        for (QWidget* dialog :
             {static_cast<QWidget*>(w->rosterEditor), static_cast<QWidget*>(w->cycleWindow),
              static_cast<QWidget*>(w->helpWindow)}) {
            QCOMPARE(QAccessible::queryAccessibleInterface(dialog)->role(), QAccessible::Dialog);
        }

        // The loop above asks only for some name; this table fixes the exact words. It includes
        // controls with no caption of their own, such as the chart picture and the date fields.
        const std::pair<QWidget*, const char*> expected[] = {
            {w->birthdayAField, "甲方出生日期"},
            {w->birthdayBField, "乙方出生日期"},
            {w->queryDateField, "查询日期"},
            {w->spanBox, "查多少天"},
            {w->spanSpinner, "查询天数增减"},
            {w->floorBox, "设置分数下限"},
            {w->gapBox, "出生日相隔（天）"},
            {w->scoreBox, "评分"},
            {w->goodDayList, "选择好日子"},
            {w->personAPicker, "甲方姓名"},
            {w->backButton, "前一天"},
            {w->forwardButton, "后一天"},
            {w->exitButton, "退出"},
            {w->helpButton, "使用说明"},
            {w->chartImage, "节律图"},
            {w->rosterEditor->nameBox, "姓名"},
            {w->rosterEditor->birthdayField, "生日"},
            {w->cycleWindow->lengthBox, "月经周期"},
            {w->cycleWindow->lastPeriodField, "末次月经开始时间"},
            {w->helpWindow->helpText, "使用说明"},
        };
        for (const auto& [control, name] : expected) {
            QCOMPARE(spoken(control), QString::fromUtf8(name));
        }
        // The name and the description differ on purpose: the name is just 前一天, and the shortcut
        // is heard only in the description.
        QCOMPARE(
            QAccessible::queryAccessibleInterface(w->backButton)->text(QAccessible::Description),
            QString("前一天 (Alt+←)"));
        QCOMPARE(QAccessible::queryAccessibleInterface(w->queryDateField)
                     ->text(QAccessible::Description),
                 QString("请输入开始查询日期"));
    }

    // The tool buttons are out of the Tab order and answer their shortcuts;
    // the focus starts in party A's birthday.
    void toolShortcuts()
    {
        WindowFixture w;
        showActive(*w);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->birthdayAField));
        // The exit button has to stay in the last row. Its shortcut closes the window, and the
        // rows after it would send their keys to a closed one.
        const struct {
            QToolButton* button;
            QKeySequence keys;
            const char* tip;
        } tools[] = {
            {w->helpButton, Qt::Key_F1, "使用说明 (F1)"},
            {w->saveButton, Qt::CTRL | Qt::Key_S, "保存好日子 (Ctrl+S)"},
            {w->rosterButton, Qt::CTRL | Qt::Key_R, "人员管理 (Ctrl+R)"},
            {w->cycleButton, Qt::CTRL | Qt::Key_M, "月经周期 (Ctrl+M)"},
            {w->exitButton, Qt::CTRL | Qt::Key_Q, "退出 (Ctrl+Q)"},
        };
        for (const auto& tool : tools) {
            QCOMPARE(tool.button->focusPolicy(), Qt::NoFocus);
            QCOMPARE(tool.button->toolTip(), QString::fromUtf8(tool.tip));
            // A new spy for each row counts this shortcut's clicks alone. Exactly one is expected,
            // so a shortcut that fires twice fails as well.
            QSignalSpy clicked(tool.button, &QToolButton::clicked);
            // The keys go to the window and not to the button, which cannot hold the focus.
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
        // The fixture's own date, on which the chart starts. Here it is also the birthday, the
        // earliest day that "<<" can reach.
        const Date today = ymd(2026, 12, 15);
        // An input box holds the focus and receives the keys, to show that stepping needs neither
        // the chart nor the two buttons focused.
        w->spanBox->setFocus();

        // At the birthday "<<" is disabled: Alt+Left does nothing.
        sendKey(w->spanBox, QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
        sendKey(w->spanBox, QEvent::KeyRelease, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(w->chartDate, today);
        QVERIFY(!w->backRepeat->isActive());

        // The press itself makes the first step at once; only the further ones wait for the timer.
        sendKey(w->spanBox, QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(w->chartDate, today + days(1));
        QVERIFY(w->forwardRepeat->isActive());
        QVERIFY(w->forwardButton->isDown());
        // Were these taken as real strokes, the three presses would bring the date to today + 4
        // and the releases would stop the timer. No event loop runs between the sends, so a timer
        // tick cannot blur the result.
        for (int i = 0; i < 3; ++i) { // the keyboard's repeat: release and press again
            sendKey(w->spanBox, QEvent::KeyRelease, Qt::Key_Right, Qt::AltModifier, true);
            sendKey(w->spanBox, QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier, true);
        }
        QCOMPARE(w->chartDate, today + days(1));
        QVERIFY(w->forwardRepeat->isActive());
        // Held: the timer's first tick comes after 300 ms, then every 50 ms.
        QTRY_VERIFY_WITH_TIMEOUT(w->chartDate >= today + days(3), 2000);
        // Reaching today + 3 takes the press and two ticks, so the first tick has already
        // shortened the interval from 300 to 50. The wait above uses >= because several ticks may
        // pass between two looks at the date.
        QCOMPARE(w->forwardRepeat->interval(), 50);
        // The release arrives without the Alt modifier when Alt goes up first. The arrow key alone
        // has to end the repeat, or the date would run on with no key held.
        sendKey(w->spanBox, QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier); // Alt let go first
        QVERIFY(!w->forwardRepeat->isActive());
        // The long first delay is back, so the next hold again waits before it repeats.
        QCOMPARE(w->forwardRepeat->interval(), 300);
        QVERIFY(!w->forwardButton->isDown());
        const Date stopped = w->chartDate;
        // 120 ms would hold two ticks of 50 ms, so a repeat still running at that pace would show
        // as a changed date.
        QTest::qWait(120);
        QCOMPARE(w->chartDate, stopped);

        // Alt+Left back to the day after the birthday starts a repeat; the
        // step onto the birthday disables "<<" and ends it.
        w->chartDate = today + days(2);
        // The date was written straight into the member, so the window has to be brought in line
        // with it before the next key. Two days above the birthday leave one step for the press
        // and one for the repeat.
        w->redraw();
        sendKey(w->queryDateField, QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(w->chartDate, today + days(1));
        QVERIFY(w->backRepeat->isActive());
        // An exact comparison is enough here, unlike the forward case: the repeat ends on the
        // birthday, so the date cannot run past it.
        QTRY_COMPARE_WITH_TIMEOUT(w->chartDate, today, 2000);
        QVERIFY(!w->backRepeat->isActive());
        // The key goes up after the repeat has already ended by itself; this late release must
        // change nothing.
        sendKey(w->queryDateField, QEvent::KeyRelease, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(w->chartDate, today);
    }

    // The focused chart: Left and Right as clicks on its halves, the Menu
    // key and Shift+F10 open its menu; a frame shows the focus outside the
    // bitmap.
    void chartKeys()
    {
        WindowFixture w;
        showActive(*w);
        // Taken before the chart has the focus, for the pixel comparison below.
        const QImage before = w->chartFrame->grab().toImage();
        w->chartImage->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->chartImage));
        QCOMPARE(w->chartFrame->grab().toImage(), before); // the chart's own pixels stay

        QCOMPARE(w.form->goodDayIndex(), 0);
        QTest::keyClick(w->chartImage, Qt::Key_Right);
        QCOMPARE(w.form->goodDayIndex(), 1);
        // The expected date is read from the second entry's own text, so the test holds whichever
        // day that entry names.
        QCOMPARE(w->chartDate, engine::entryDate(w.entries().at(1).toStdString(), 2026));
        QTest::keyClick(w->chartImage, Qt::Key_Left);
        QCOMPARE(w.form->goodDayIndex(), 0);
        QCOMPARE(w->chartDate, ymd(2026, 12, 15));

        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
            QTest::keyClick(w->chartImage, key, modifiers);
            QTRY_VERIFY(w->chartMenu->isVisible());
            // Closed again so that the second key cannot pass on the menu the first one opened.
            w->chartMenu->hide();
        }
    }

    // Tab walks each window in its keyboard order; the help window's links
    // take the focus and open with Enter.
    void tabOrders()
    {
        WindowFixture w;
        // The tool buttons, the step buttons and spanSpinner are missing because Tab passes them
        // by; everyControlNamed still wants names for them.
        const QList<QWidget*> main = {
            w->partyACheck,
            w->personAPicker,
            w->birthdayAField,
            w->queryDateField,
            w->partyBCheck,
            w->personBPicker,
            w->birthdayBField,
            w->spanBox,
            w->floorBox,
            w->gapBox,
            w->intellectualOffsetBox,
            w->physicalOffsetBox,
            w->emotionalOffsetBox,
            w->fullScoreBox,
            w->displayACheck,
            w->displayBCheck,
            w->displayCombinedCheck,
            w->chartImage,
            w->goodDayList,
            w->orderGroup->item(0),
            w->orderGroup->item(1),
            w->scoreBox,
            w->cycleCheck,
        };
        // The names are compared first because a difference in them can be read in the output. The
        // pointers on the next line then settle the cases where two controls share a class name.
        QCOMPARE(names(tabChain(*w, w->partyACheck)), names(main));
        QCOMPARE(tabChain(*w, w->partyACheck), main);

        RosterEditor& r = *w->rosterEditor;
        const QList<QWidget*> roster = {r.nameBox,    r.birthdayField, r.personList,
                                        r.addButton,  r.changeButton,  r.deleteButton,
                                        r.saveButton, r.cancelButton};
        QCOMPARE(tabChain(r, r.nameBox), roster);

        CycleWindow& c = *w->cycleWindow;
        const QList<QWidget*> cycle = {c.calculateCheck, c.lengthBox,     c.lastPeriodField,
                                       c.deliveryCheck,  c.deliveryField, c.closeButton,
                                       c.diaryButton};
        QCOMPARE(tabChain(c, c.calculateCheck), cycle);

        HelpWindow& h = *w->helpWindow;
        // The links are tested with real key presses instead of a walk along the chain, so this
        // window has to be open and active.
        showActive(h);
        h.helpText->setFocus(Qt::TabFocusReason);
        const QList<QWidget*> help = {h.mailLink, h.downloadLink, h.relatedLink};
        for (QWidget* link : help) {
            // Each Tab goes to the widget that holds the focus at that moment: first the help
            // text, then the link reached in the round before.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), link);
        }
        // Empties the record of opened addresses, so the count of two below belongs to the two key
        // presses alone.
        w.dialogs.urls.clear();
        // Return and the keypad's Enter are different key codes; each is tried on one link.
        QTest::keyClick(h.downloadLink, Qt::Key_Return);
        QTest::keyClick(h.mailLink, Qt::Key_Enter);
        QCOMPARE(w.dialogs.urls.size(), 2);
        // The mail link was pressed second, so its address is at index 1.
        QVERIFY(w.dialogs.urls.at(1).scheme() == "mailto");
        h.hide();
    }

    // A focused control's mark stands at least 3:1 against the control's
    // own background: the teal panels, the coloured boxes, the help text.
    void focusContrast_data()
    {
        // The first word of a value picks the window (cycle, roster or help) and the last word the
        // control. A value of one word means the main window.
        QTest::addColumn<QString>("control");
        QTest::newRow("party switch on teal") << "partyACheck";
        QTest::newRow("radio item on teal") << "orderGroup";
        QTest::newRow("overlay box on teal") << "cycleCheck";
        QTest::newRow("lime person picker") << "personAPicker";
        QTest::newRow("span box") << "spanBox";
        QTest::newRow("birthday picker") << "birthdayAField";
        QTest::newRow("span spinner") << "spanSpinner";
        QTest::newRow("chart frame on teal") << "chartImage";
        QTest::newRow("cycle calculation switch") << "cycle calculateCheck";
        QTest::newRow("fuchsia cycle length") << "cycle lengthBox";
        QTest::newRow("teal last period start") << "cycle lastPeriodField";
        QTest::newRow("cycle spinner") << "cycle lengthSpinner";
        QTest::newRow("roster list on teal") << "roster personList";
        QTest::newRow("help link") << "help downloadLink";
        QTest::newRow("help text") << "help helpText";
    }

    // Grabs the control and a margin of 3 pixels without and with the focus, then compares the two
    // pictures pixel by pixel. No colour is asked of the style, so a frame, an underline or a
    // changed fill are all measured in the same way.
    void focusContrast()
    {
        QFETCH(QString, control);
        WindowFixture w;
        QWidget* window = w.form.get();
        QWidget* widget = nullptr;
        QColor background;
        const QStringList parts = control.split(' ');
        if (parts.first() == "cycle") {
            window = w->cycleWindow;
            // A disabled widget refuses the focus, and the rows for the cycle inputs would then
            // time out at the focus check below.
            w->cycleWindow->calculateCheckClicked(); // inputs enabled
            w->cycleWindow->setChecked(w->cycleWindow->calculateCheck, true);
        } else if (parts.first() == "roster") {
            window = w->rosterEditor;
        } else if (parts.first() == "help") {
            window = w->helpWindow;
        }
        const QString name = parts.last();
        // The controls carry no object names: found by their fields.
        const std::pair<const char*, QWidget*> fields[] = {
            {"partyACheck", w->partyACheck}, {"orderGroup", w->orderGroup->item(1)},
            {"cycleCheck", w->cycleCheck},   {"personAPicker", w->personAPicker},
            {"spanBox", w->spanBox},         {"birthdayAField", w->birthdayAField},
            {"spanSpinner", w->spanSpinner}, {"chartImage", w->chartImage},
        };
        if (window == w.form.get()) {
            for (const auto& [field, pointer] : fields) {
                if (name == field) {
                    widget = pointer;
                }
            }
        } else if (window == w->cycleWindow) {
            const std::pair<const char*, QWidget*> cycle[] = {
                {"calculateCheck", w->cycleWindow->calculateCheck},
                {"lengthBox", w->cycleWindow->lengthBox},
                {"lastPeriodField", w->cycleWindow->lastPeriodField},
                {"lengthSpinner", w->cycleWindow->lengthSpinner},
            };
            for (const auto& [field, pointer] : cycle) {
                if (name == field) {
                    widget = pointer;
                }
            }
        } else if (window == w->rosterEditor) {
            widget = w->rosterEditor->personList;
        } else {
            widget = name == "helpText" ? static_cast<QWidget*>(w->helpWindow->helpText)
                                        : static_cast<QWidget*>(w->helpWindow->downloadLink);
        }
        // A name missing from the main or cycle table leaves the pointer null and ends the test
        // here. The roster branch has one control, and in the help branch any name but helpText
        // means the download link.
        QVERIFY(widget);
        showActive(*window);

        // The area around the control, where a frame may lie.
        const QRect area =
            QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()).adjusted(-3, -3, 3, 3);
        // The control may already hold the focus, as the birthday picker does when the main window
        // opens. The first picture would then contain the mark and no difference would be found.
        if (QApplication::focusWidget()) {
            QApplication::focusWidget()->clearFocus();
        }
        QApplication::processEvents();
        // Both pictures get the same format, so differences come from what was painted.
        const QImage before = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        // The focus arrives as if by Tab, the case in which a keyboard user needs the mark.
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
                if (was != now) {
                    ++changed;
                    // The old colour of the same pixel serves as the background, so a mark is
                    // measured against what it covers. Panels and boxes of different colours need
                    // no table of expected backgrounds.
                    if (colours::contrast(was, now) >= 3.0) {
                        ++clear;
                    }
                }
            }
        }
        // Setting this variable keeps both pictures for a look and does not affect the result.
        // QImage::save creates no folders, so the target folder must exist, and each row
        // overwrites the pictures of the row before.
        if (qEnvironmentVariableIsSet("JPX_FOCUS_SHOTS")) {
            before.save("/tmp/w18/before.png");
            after.save("/tmp/w18/after.png");
        }
        // A few stray pixels are not a visible mark: with 200 changed and 19 of them clear, the
        // test fails. The number of changed pixels appears only in the message.
        QVERIFY2(clear >= 20,
                 qPrintable(QString("%1 of %2 changed pixels at 3:1").arg(clear).arg(changed)));
        window->hide();
    }

    // Under a dark palette no text colour the layout fixes meets a palette
    // background: every shown text stands 3:1 against what lies under it.
    void darkPalette()
    {
        // Kept to be put back at the end, because the palette belongs to the whole application and
        // later tests would inherit the dark one.
        const QPalette light = QApplication::palette();
        // The caller owns a style made by the factory. It is needed only for its standard palette,
        // which is copied, so it can be deleted before the windows are built.
        QStyle* style = QStyleFactory::create("Fusion");
        QPalette dark = style->standardPalette();
        dark.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
        // Set before the fixture exists, so the windows are built under the dark palette as on a
        // dark desktop.
        QApplication::setPalette(dark);
        delete style;
        {
            // The diary window with records, statistics and predictions.
            QTemporaryDir dir;
            const QString diary = dir.filePath("jiepaixing/cycle-diary.txt");
            // Four records whose dates lie 29 days apart (20 August to 18 September, and so on),
            // which gives the diary window a history to work with. The first also has a number and
            // a note.
            QVERIFY(writeBytes(diary, "2026-08-20 5 累\n2026-09-18\n2026-10-17\n2026-11-15\n"));
            WindowFixture w(ymd(2026, 12, 15), {}, diary);
            // Switched on because the loop below skips disabled widgets and would pass over the
            // cycle inputs.
            w->cycleWindow->setChecked(w->cycleWindow->calculateCheck, true);
            DiaryWindow diaryWindow(
                WindowFixture::withDiary(fakeEnvironment(w.dialogs, ymd(2026, 12, 15)), diary));
            QWidget* windows[] = {w.form.get(), w->rosterEditor, w->cycleWindow, w->helpWindow,
                                  &diaryWindow};
            for (QWidget* window : windows) {
                // JPX_DARK_SHOTS=<folder>: the windows' pictures, to look at.
                if (const QString folder = qEnvironmentVariable("JPX_DARK_SHOTS");
                    !folder.isEmpty()) {
                    window->grab().save(folder + "/" + window->metaObject()->className() + ".png");
                }
                for (QWidget* widget : window->findChildren<QWidget*>()) {
                    if (!widget->isVisibleTo(window) || widget->window() != window ||
                        !widget->isEnabled()) {
                        continue;
                    }
                    // The widget's resolved palette: colours set on the widget itself, and the
                    // inherited ones for the rest. A fixed text colour over an inherited dark
                    // background shows up here.
                    const QPalette p = widget->palette();
                    // The text is read as a property, so one expression serves labels, buttons and
                    // boxes; a widget without it adds an empty string.
                    const QByteArray where = QByteArray(widget->metaObject()->className()) + " " +
                                             widget->accessibleName().toUtf8() + " " +
                                             widget->property("text").toString().toUtf8();
                    if (auto* label = qobject_cast<QLabel*>(widget);
                        (label && !label->text().trimmed().isEmpty()) ||
                        qobject_cast<QAbstractButton*>(widget)) {
                        // A label or a button's caption may lie on a panel that some parent
                        // paints, so the background is looked up behind the widget and not in its
                        // own palette.
                        const double ratio = colours::contrast(
                            p.color(QPalette::WindowText), FocusStyle::backgroundBehind(widget));
                        QVERIFY2(ratio >= 3.0, where + " " + QByteArray::number(ratio));
                    }
                    // A check box is a button too, so it passes through both tests: its caption
                    // against the panel above, its tick against the box here.
                    const bool box = qobject_cast<QLineEdit*>(widget) ||
                                     qobject_cast<QAbstractSpinBox*>(widget) ||
                                     qobject_cast<QComboBox*>(widget) ||
                                     qobject_cast<QCheckBox*>(widget) ||
                                     qobject_cast<QAbstractItemView*>(widget) ||
                                     qobject_cast<QTextEdit*>(widget);
                    if (box) { // the text in a box, the tick in a check box
                        // Boxes fill their own background with Base, so both colours come from one
                        // palette.
                        const double ratio =
                            colours::contrast(p.color(QPalette::Text), p.color(QPalette::Base));
                        QVERIFY2(ratio >= 3.0, where + " text " + QByteArray::number(ratio));
                    }
                }
            }
        }
        // The inner block has ended, so the dark windows are gone before the old palette returns.
        QApplication::setPalette(light);
    }

    // Qt's own widgets speak Chinese whatever the desktop's language, while
    // the dates and numbers the program writes keep their own form.
    void chineseWidgets()
    {
        QCOMPARE(QLocale().language(), QLocale::Chinese);
        WindowFixture w;
        // The pop-up calendar is a widget of its own with its own locale, so it is checked
        // separately from the default one.
        QCOMPARE(w->queryDateField->calendarWidget()->locale().language(), QLocale::Chinese);
        // From here on the texts are the program's own: a date in digits and hyphens, a list entry
        // with two spaces before its date, and a percentage with a decimal point. The Chinese
        // locale must not reshape them, since entryDate reads such entries back.
        QCOMPARE(w->queryDateField->text(), QString("2026-12-15"));
        QCOMPARE(w->chartDateLabel->text(), QString("2026-12-15"));
        QCOMPARE(w.entries().first(), QString("39  2026-12-15"));
        QCOMPARE(w->combinedPercentLabel->text(), QString("-23.9%"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
