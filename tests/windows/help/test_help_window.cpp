// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: its text, copying, the context menu, the links with their
// hover colours and targets, and the window's size and place.
#include "WindowFixture.h"
#include "paint/Fonts.h"
#include "paint/Palette.h"
#include "windows/help/HelpText.h"
#include "windows/help/HelpWindow.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

#include <memory>

namespace {

// Dialogs that also record the addresses handed to the desktop.
struct HelpFixture {
    // Declared before form, since members are built in this order and destroyed in reverse: the
    // dialogs exist when the window is made with them and outlast it.
    FakeDialogs dialogs;
    std::unique_ptr<HelpWindow> form;

    // The date is fixed, so no test depends on the day it runs. A parent passed in must outlive
    // the fixture, because form owns the window and deletes it itself.
    explicit HelpFixture(QWidget* parent = nullptr)
        : form(std::make_unique<HelpWindow>(
              fakeEnvironment(dialogs, engine::makeDate(2026, 12, 15)), parent))
    {
    }
    // Lets a test write w->helpText for the window's members and w.dialogs for the fixture's own.
    HelpWindow* operator->() { return form.get(); }
};

// Reads the colour from the palette, not from painted pixels, so a hover change shows here without
// waiting for a repaint.
QColor textColour(const QWidget* widget)
{
    return widget->palette().color(QPalette::WindowText);
}

// The mouse passing over a widget, with no button held.
void moveOver(QWidget* widget)
{
    // The event needs the same point twice, in the widget's coordinates and on the screen.
    const QPointF at = QRectF(widget->rect()).center();
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent returns after the handlers have run, so a caller can check colours at once. Qt
    // drops a move without a button for a widget that has no mouse tracking, so the links and the
    // text view depend on tracking being on.
    QApplication::sendEvent(widget, &move);
}

// Rows count from 0 here, and each row of the text must be one paragraph of the document for the
// numbers to agree. A number past the end gives an invalid block with empty text.
QTextBlock rowBlock(const HelpWindow& form, int row)
{
    return form.helpText->document()->findBlockByNumber(row);
}

} // namespace

// Apart from the tool bar test, each test builds its own HelpFixture, so hover colours and
// selections do not carry over. The clipboard is shared by the whole application, which is why
// copy() fills it before checking it.
class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, so the substitutions are in place before a window measures its
    // text. The row widths and link positions checked below depend on the font.
    void initTestCase() { installFontSubstitutions(); }

    void openedFromTheToolBar()
    {
        // One help window, created with the main window and only hidden.
        WindowFixture w;
        QVERIFY(w->helpWindow);
        QVERIFY(!w->helpWindow->isVisible());
        w->helpButton->click();
        w->helpButton->click();
        // The same pointer twice shows that the second click reuses the window. The fake dialogs
        // record each modal opening and return, so neither click waits for someone to close it.
        QCOMPARE(w.dialogs.modals, (QList<QDialog*>{w->helpWindow, w->helpWindow}));
        QCOMPARE(w->helpButton->toolTip(), QString("使用说明 (F1)"));
    }

    void textRows_data()
    {
        QTest::addColumn<int>("row"); // numbered from 1, as the usage text is read
        QTest::addColumn<QString>("text");
        QTest::newRow("title") << 1 << "             欢迎使用【节拍星】3.32";
        QTest::newRow("empty") << 2 << "";
        QTest::newRow("widest")
            << 5 << "当人的各种生物钟运行到临界期（由高潮期转入低潮期或由低潮期转入高潮期";
        QTest::newRow("quotes")
            << 13 << " 2.智力节律：表示智力曲线在周期中的位置，接近“8”及“100%”者为佳。";
        QTest::newRow("curves") << 20
                                << "   包括：1.智力曲线。2.体力曲线。3.情绪曲线。4.综合曲线。";
        // This row ends in an ASCII comma although its other commas are full-width. It is rows[20]
        // in textShape(), which checks the same character by its code.
        QTest::newRow("comma 21")
            << 21 << "   曲线波峰为高潮期，波谷为低潮期，坐标中间为“0”值的部分为临界日,";
        QTest::newRow("comma 23")
            << 23 << "处于最佳状态,即综合曲线处于高潮期时，那将是选择怀孕的最好时机。但同";
        QTest::newRow("statement") << 25 << " 三、软件声明:";
    }

    void textRows()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        HelpFixture w;
        // The table counts from 1 and the list from 0, so row 25 is read at index 24. Checking the
        // list first and the document second tells a wrong text from a wrongly loaded one.
        QCOMPARE(help::rows().at(row - 1), text);
        QCOMPARE(rowBlock(*w.form, row - 1).text(), text);
    }

    void textShape()
    {
        HelpFixture w;
        const QStringList& rows = help::rows();
        // The usage text, then a blank row and the keyboard section.
        const QStringList shown = help::shownRows();
        QCOMPARE(shown, rows + QStringList{QString()} + help::keyRows());
        // toPlainText() puts a line feed between paragraphs, so this holds only if the rows were
        // loaded in order with nothing added at the end.
        QCOMPARE(w->helpText->toPlainText(), shown.join('\n'));
        // One or two statement rows, then the three label lines.
        QVERIFY(rows.size() == 29 || rows.size() == 30);
        QCOMPARE(rows.mid(rows.size() - 3),
                 QStringList({"Email:", "    软件升级：", "    友情链接："}));
        // Index 25 is the row after the statement heading, which is row 25 counted from 1. With 29
        // rows the loop checks index 25 alone, with 30 rows 25 and 26.
        for (int i = 25; i < rows.size() - 3; ++i) {
            QVERIFY(!rows[i].trimmed().isEmpty());
        }
        // The characters an editor or a converter might swap.
        QVERIFY(rows[0].startsWith(QString(13, ' ') + "欢"));
        QVERIFY(rows[20].endsWith(QChar(0x2C)));
        QCOMPARE(rows[22].count(QChar(0x2C)), 1);
        // Row 13 quotes two values, “8” and “100%”, so it holds two opening and two closing curly
        // quotes. A straight quote put in their place would lower a count.
        QCOMPARE(rows[12].count(QChar(0x201C)), 2);
        QCOMPARE(rows[12].count(QChar(0x201D)), 2);
        QCOMPARE(rows[16].count(QStringLiteral("“满分”")), 1);

        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        // Taken after the window is exposed, when the layout has its final size. cursorRect()
        // below uses the viewport's coordinates too, so the two can be compared.
        const int viewHeight = w->helpText->viewport()->height();
        for (int i = 0; i < shown.size(); ++i) {
            QVERIFY2(help::halfWidth(shown[i]) <= help::kRowWidth, qPrintable(shown[i]));
            const QTextBlock block = rowBlock(*w.form, i);
            // Every row stands on one line and the whole text is in view.
            QVERIFY2(block.layout()->lineCount() == 1, qPrintable(shown[i]));
            QTextCursor end(block);
            end.movePosition(QTextCursor::EndOfBlock);
            // bottom() is the last pixel row inside the rectangle, so it must be strictly less
            // than the height: in a view 100 pixels high the last visible row is 99.
            QVERIFY2(w->helpText->cursorRect(end).bottom() < viewHeight, qPrintable(shown[i]));
        }
        // The keys the keyboard section names.
        const QString keys = help::keyRows().join('\n');
        for (const char* key : {"Tab", "Alt+", "Shift+F10", "F1", "Ctrl+S", "Ctrl+R", "Ctrl+M",
                                "Ctrl+Y", "Ctrl+J", "Ctrl+Q"}) {
            QVERIFY2(keys.contains(QLatin1String(key)), key);
        }
        // Three spaces count 3, the two characters and the full-width colon 2 each, the digit and
        // the full stop 1 each: 3 + 6 + 2 = 11.
        QCOMPARE(help::halfWidth("   包括：1."), 11);
    }

    void copy()
    {
        HelpFixture w;
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText("held before");
        QCOMPARE(clipboard->text(), QString("held before"));

        // Nothing selected: the clipboard keeps what it held.
        w->copyActionTriggered();
        QCOMPARE(clipboard->text(), QString("held before"));

        // Part of a row.
        QTextCursor cursor(rowBlock(*w.form, 12));
        // Row 13 starts with a space, "2" and ".". Three steps without selecting pass these, and
        // the next four, keeping the anchor, select the four characters expected below.
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
        cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 4);
        w->helpText->setTextCursor(cursor);
        w->copyAction->trigger();
        QCOMPARE(clipboard->text(), QString("智力节律"));
        QVERIFY(!clipboard->mimeData()->hasHtml());

        // Across a row break: plain line ends, no paragraph separators.
        cursor.setPosition(rowBlock(*w.form, 9).position() + 14);
        // The selection takes the last four characters of row 10, the row break and the first
        // three of row 11, the leading space among them. Qt's selectedText() would give U+2029 for
        // the break, so the comparison with a line feed matters.
        cursor.setPosition(rowBlock(*w.form, 10).position() + 3, QTextCursor::KeepAnchor);
        w->helpText->setTextCursor(cursor);
        w->copyActionTriggered();
        QCOMPARE(clipboard->text(), QString("新措施。\n 一、"));

        // The keyboard's copy gives plain text too.
        clipboard->clear();
        // The selection is still the one made above and the same text is expected again, so the
        // clipboard had to be emptied first or the old copy would pass.
        w->helpText->copy();
        QCOMPARE(clipboard->text(), QString("新措施。\n 一、"));
        QVERIFY(!clipboard->mimeData()->hasHtml());

        // The text itself cannot be changed.
        QVERIFY(w->helpText->isReadOnly());
        QTest::keyClicks(w->helpText, "x");
        QCOMPARE(w->helpText->toPlainText(), help::shownRows().join('\n'));
    }

    void contextMenuOffersOnlyCopy()
    {
        HelpFixture w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        QWidget* view = w->helpText->viewport();
        const QPoint at(40, 40);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &event);

        // Retries for a while, as the popup may appear only after events are processed. The cast
        // gives both sides one type, which QCOMPARE needs.
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(w->copyMenu));
        QStringList texts;
        for (const QAction* action : w->copyMenu->actions()) {
            texts.append(action->text());
        }
        QCOMPARE(texts, QStringList{"复制"});
        // A text edit can also build a standard menu of its own, which would be another top-level
        // QMenu. This checks that none is visible beside copyMenu.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMenu*>(top) && top != w->copyMenu) {
                QVERIFY(!top->isVisible());
            }
        }
        // An open popup takes mouse and keyboard input, so it is closed before the next test.
        w->copyMenu->close();
    }

    // The expected colours follow one rule: download and the text put the other links back to
    // rest, while mail and related leave each other lit.
    void hoverColours_data()
    {
        QTest::addColumn<QString>("path"); // m: mail, d: download, r: related, t: the text
        QTest::addColumn<QColor>("mail");
        QTest::addColumn<QColor>("download");
        QTest::addColumn<QColor>("related");
        using namespace colours;
        QTest::newRow("at rest") << "" << green << blue << purple;
        QTest::newRow("mail") << "m" << red << blue << purple;
        QTest::newRow("download") << "d" << green << red << purple;
        QTest::newRow("related") << "r" << green << blue << red;
        // Mail turns red, download puts it back to green and turns red itself, then related puts
        // download back to blue. Without the stop at download, as in "mr", mail would still be
        // red.
        QTest::newRow("mail, download, related") << "mdr" << green << blue << red;
        QTest::newRow("related, mail: related stays") << "rm" << red << blue << red;
        QTest::newRow("mail, related: mail stays") << "mr" << red << blue << red;
        QTest::newRow("both ends, then download") << "mrd" << green << red << purple;
        QTest::newRow("both ends, then the text") << "mrt" << green << blue << purple;
    }

    void hoverColours()
    {
        QFETCH(QString, path);
        QFETCH(QColor, mail);
        QFETCH(QColor, download);
        QFETCH(QColor, related);
        HelpFixture w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        for (const QChar step : path) {
            // Letters other than m, d and r fall through to the text view, which is how t works.
            // No leave events are sent between steps, so a link returns to rest only through a
            // move over another widget.
            moveOver(step == 'm'   ? static_cast<QWidget*>(w->mailLink)
                     : step == 'd' ? w->downloadLink
                     : step == 'r' ? w->relatedLink
                                   : w->helpText->viewport());
        }
        QCOMPARE(textColour(w->mailLink), mail);
        QCOMPARE(textColour(w->downloadLink), download);
        QCOMPARE(textColour(w->relatedLink), related);
    }

    void hoverColourOutlivesClosing()
    {
        HelpFixture w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        moveOver(w->downloadLink);
        w->close();
        QVERIFY(!w->isVisible());
        w->show();
        // Neither closing nor showing resets the colour. The link turns blue again only with the
        // next move over the text.
        QCOMPARE(textColour(w->downloadLink), colours::red);
        moveOver(w->helpText->viewport());
        QCOMPARE(textColour(w->downloadLink), colours::blue);
    }

    void linkClicks_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QUrl>("target");
        // The mail and download captions end with a full stop that belongs to the sentence and
        // must not get into the target.
        QTest::newRow("mail") << 1 << "support@jiepaixing.example."
                              << QUrl("mailto:support@jiepaixing.example");
        QTest::newRow("download") << 2 << "https://jiepaixing.example/download."
                                  << QUrl("https://jiepaixing.example/download");
        QTest::newRow("related") << 3 << "《节拍星日历》"
                                 << QUrl("https://jiepaixing.example/calendar");
    }

    void linkClicks()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QUrl, target);
        HelpFixture w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        LinkLabel* label = index == 1   ? w->mailLink
                           : index == 2 ? w->downloadLink
                                        : w->relatedLink;
        QCOMPARE(label->text(), caption);
        QVERIFY(label->font().underline());
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);

        // Only a left click opens the link; a right click does not.
        QTest::mouseClick(label, Qt::RightButton);
        QVERIFY(w.dialogs.urls.isEmpty());
        QTest::mouseClick(label, Qt::LeftButton);
        // Comparing the whole list also shows that one click opens the target exactly once.
        QCOMPARE(w.dialogs.urls, QList<QUrl>{target});

        // Whatever the desktop made of it, the window says nothing and stays.
        QVERIFY(w.dialogs.messages.isEmpty() && w.dialogs.errors.isEmpty());
        QVERIFY(w->isVisible());
    }

    void windowShape()
    {
        HelpFixture w;
        QCOMPARE(w->windowTitle(), QString("使用说明："));
        // The layout's 421 × 436, taller by the keyboard section's rows
        // (and the blank row before them), 14 pixels each.
        const int extra = static_cast<int>(help::keyRows().size() + 1) * 14;
        QCOMPARE(w->size(), QSize(421, 436 + extra));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(w->minimumSize(), w->size());
        QCOMPARE(w->maximumSize(), w->size());
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

        QCOMPARE(w->palette().color(QPalette::Window), colours::teal);
        // The text leaves 2 pixels of the window's teal at the left, right and bottom and 1 at the
        // top: 421 − 2 − 417 = 2 and 436 − 1 − 433 = 2. It grows by the same extra as the window,
        // so this border stays.
        QCOMPARE(w->helpText->geometry(), QRect(2, 1, 417, 433 + extra));
        QCOMPARE(w->helpText->palette().color(QPalette::Base), colours::btnFace);
        QCOMPARE(w->helpText->palette().color(QPalette::Text), colours::navy);
        QCOMPARE(w->helpText->font().pixelSize(), 12);
        // With both scroll bars off a row below the view would have no bar to reach it, so the
        // window's height has to fit the text, as textShape() checks.
        QCOMPARE(w->helpText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(w->helpText->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(w->helpText->lineWrapMode(), QTextEdit::WidgetWidth);
    }

    void centredOnTheMainWindow()
    {
        // Must be declared before the fixture. The help window is then destroyed first and leaves
        // its parent's child list; in the other order both main and form would delete it.
        QWidget main;
        main.setGeometry(90, 70, 685, 469);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        HelpFixture w(&main);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        // Centres are whole pixels, so an odd difference in size cannot be split evenly. The sum
        // of both offsets may therefore be 1.
        QVERIFY((w->frameGeometry().center() - main.frameGeometry().center()).manhattanLength() <=
                1);

        // Every opening centres it again.
        w->close();
        main.move(40, 60);
        w->show();
        QVERIFY((w->frameGeometry().center() - main.frameGeometry().center()).manhattanLength() <=
                1);
    }

    void linksContinueTheirLines()
    {
        HelpFixture w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        const QFontMetrics metrics(w->helpText->font());
        const int margin = int(w->helpText->document()->documentMargin());
        QWidget* view = w->helpText->viewport();
        // Listed from top to bottom, because the loop requires each label to stand lower than the
        // one before.
        const std::pair<LinkLabel*, help::Link> links[] = {
            {w->mailLink, help::Link::Mail},
            {w->downloadLink, help::Link::Download},
            {w->relatedLink, help::Link::Related}};
        // Below any valid top, so the first label passes the order check even at 0.
        int lastTop = -1;
        for (const auto& [label, which] : links) {
            // This row counts from 0 and indexes rows() directly, unlike the numbers in
            // textRows_data().
            const int row = help::link(which).row;
            const QString line = help::rows().at(row);
            QTextCursor end(rowBlock(*w.form, row));
            end.movePosition(QTextCursor::EndOfBlock);
            const QRect caret = w->helpText->cursorRect(end);
            const QRect at = label->geometry(); // in the text's view

            // Comes before the position checks because they rely on it: geometry() is relative to
            // the parent, and only with the view as parent can it be compared with cursorRect().
            QCOMPARE(label->parentWidget(), view);
            // The place is checked in two ways, from the margin plus the measured width of the row
            // and, next, from the caret at the row's end. One pixel is allowed for rounding.
            QVERIFY(qAbs(at.left() - (margin + metrics.horizontalAdvance(line))) <= 1);
            QVERIFY(qAbs(at.left() - caret.left()) <= 1);
            QVERIFY(caret.top() <= at.top() && at.bottom() <= caret.bottom());
            QVERIFY(at.top() > lastTop);
            lastTop = at.top();
            // Fully in view, caption not cut.
            QVERIFY(view->rect().contains(at));
            // Measured with the label's own font, which may differ from the text's font used
            // above.
            QVERIFY(at.width() >= QFontMetrics(label->font()).horizontalAdvance(label->text()));
        }
    }
};

// Supplies main() with a QApplication and runs the private slots. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and must be complete by then.
QTEST_MAIN(HelpWindowTest)
#include "test_help_window.moc"
