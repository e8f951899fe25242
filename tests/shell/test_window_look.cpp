// SPDX-License-Identifier: GPL-3.0-or-later
// What a user sees of the main window beyond the numbers: Qt's own texts in
// Chinese, edit boxes in the desktop's base colour, a fixed border, the
// program's icon.
#include "WindowFixture.h"
#include "paint/Palette.h"
#include "shell/AppIcon.h"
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

    // The icon decodes a picture only when a size is drawn, and draws what
    // an icon holding the six pictures draws: at the six sizes and between
    // and beyond them, at device pixel ratios 1 and 2, normal and greyed.
    void iconDrawsAsTheSixPictures()
    {
        QIcon six;
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            six.addFile(QString(":/icons/%1.png").arg(size), QSize(size, size));
        }
        const QIcon icon = ui::applicationIcon();
        QCOMPARE(icon.availableSizes(), six.availableSizes());
        QVERIFY(icon.availableSizes(QIcon::Disabled).isEmpty());
        for (const qreal ratio : {1.0, 2.0}) {
            for (const int side : {16, 20, 24, 32, 40, 48, 64, 100, 128, 256, 300}) {
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                    const QString what =
                        QString("%1 px at %2, mode %3").arg(side).arg(ratio).arg(mode);
                    const QSize size(side, side);
                    const QPixmap drawn = icon.pixmap(size, ratio, mode);
                    const QPixmap expected = six.pixmap(size, ratio, mode);
                    QVERIFY2(drawn.size() == expected.size(), qPrintable(what));
                    QVERIFY2(drawn.devicePixelRatio() == expected.devicePixelRatio(),
                             qPrintable(what));
                    QVERIFY2(drawn.toImage().convertToFormat(QImage::Format_ARGB32) ==
                                 expected.toImage().convertToFormat(QImage::Format_ARGB32),
                             qPrintable(what));
                }
                QCOMPARE(icon.actualSize(QSize(side, side)), six.actualSize(QSize(side, side)));
            }
        }
        // Not square: fitted inside, as the six would be.
        QCOMPARE(icon.pixmap(QSize(40, 20)).toImage(), six.pixmap(QSize(40, 20)).toImage());
    }
};

QTEST_MAIN(WindowLookTest)
#include "test_window_look.moc"
