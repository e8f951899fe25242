// SPDX-License-Identifier: GPL-3.0-or-later
// What a user sees of the main window beyond the numbers: Qt's own texts in
// Chinese, edit boxes in the desktop's base colour, a fixed border, the
// program's icon.
#include "WindowFixture.h"
#include "paint/Palette.h"
#include "shell/Application.h"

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
        for (QWidget* box : std::initializer_list<QWidget*>{w->Edit6, w->Edit7, w->Edit9,
                                                            w->DateTimePicker1, w->DateTimePicker2,
                                                            w->DateTimePicker3, w->ComboBox1}) {
            QCOMPARE(box->palette().color(QPalette::Active, QPalette::Base), base);
        }
        // The colours the layout fixes stay.
        for (QLineEdit* box : {w->Edit1, w->Edit2, w->Edit3, w->Edit4, w->Edit5}) {
            QCOMPARE(box->palette().color(QPalette::Base), colours::infoBk);
        }
        for (QComboBox* picker : {w->ComboBox2, w->ComboBox3}) {
            // Enabled; a disabled picker shows the disabled colours.
            QCOMPARE(picker->lineEdit()->palette().color(QPalette::Active, QPalette::Base),
                     colours::lime);
        }
        QCOMPARE(w->Panel2->palette().color(QPalette::Window), colours::teal);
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
