// SPDX-License-Identifier: GPL-3.0-or-later
// What a user sees of the main window beyond the numbers: Qt's own texts in
// Chinese, edit boxes in the desktop's base colour, a fixed border, the
// program's icon.
#include "WindowFixture.h"
#include "toolkit/Palette.h"
#include "ui/Application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QtTest>

class WindowLookTest : public QObject {
    Q_OBJECT

private slots:
    void qtTextsAreChinese()
    {
        QVERIFY(ui::installQtTranslations(*qApp));
        QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QString("确定"));

        QLineEdit edit;
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts << action->text();
        }
        QVERIFY2(texts.join(' ').contains("复制"), qPrintable(texts.join(' ')));
    }

    void boxesKeepTheBaseColour()
    {
        WindowFixture w;
        const QColor base = QApplication::palette().color(QPalette::Active, QPalette::Base);
        QVERIFY(base != colours::teal);
        for (QWidget* box : std::initializer_list<QWidget*>{w->spanBox, w->floorBox, w->scoreBox,
                                                            w->birthdayAField, w->birthdayBField,
                                                            w->queryDateField, w->goodDayList}) {
            QCOMPARE(box->palette().color(QPalette::Active, QPalette::Base), base);
        }
        // The colours the layout fixes stay.
        for (QLineEdit* box : {w->gapBox, w->intellectualOffsetBox, w->physicalOffsetBox,
                               w->emotionalOffsetBox, w->fullScoreBox}) {
            QCOMPARE(box->palette().color(QPalette::Base), colours::infoBk);
        }
        for (QComboBox* picker : {w->personAPicker, w->personBPicker}) {
            // Enabled; a disabled picker shows the disabled colours.
            QCOMPARE(picker->lineEdit()->palette().color(QPalette::Active, QPalette::Base),
                     colours::lime);
        }
        QCOMPARE(w->inputPanel->palette().color(QPalette::Window), colours::teal);
    }

    void fixedBorderWithoutMaximise()
    {
        WindowFixture w;
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QCOMPARE(w->minimumSize(), QSize(685, 469));
        QCOMPARE(w->maximumSize(), QSize(685, 469));
    }

    void windowCarriesTheIconInEverySize()
    {
        ui::setUpApplication(*qApp);
        const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
        QCOMPARE(QApplication::windowIcon().availableSizes(), sizes);
        WindowFixture w;
        QCOMPARE(w->windowIcon().availableSizes(), sizes);
        // Each size is its own picture compiled into the program.
        for (const QSize& size : sizes) {
            const QImage image(QString(":/icons/%1.png").arg(size.width()));
            QCOMPARE(image.size(), size);
        }
        QCOMPARE(QGuiApplication::desktopFileName(), QString("org.jiepaixing.Jiepaixing"));
    }
};

QTEST_MAIN(WindowLookTest)
#include "test_window_look.moc"
