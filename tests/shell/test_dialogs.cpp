// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's dialogs as the running program opens them (QtDialogs): the
// save dialog is Qt's own, in Chinese, whatever the desktop would offer.
#include "shell/Application.h"
#include "shell/QtDialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::setUpApplication(*qApp); }

    // A desktop with a native file dialog of its own (GNOME's, through the
    // GTK theme) shows it in the desktop's language around Chinese buttons:
    // the program asks for Qt's own dialog, which speaks Chinese throughout.
    void saveDialogIsQtsOwnInChinese()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QFile file(dir.filePath("list.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(246, 'x')) == 246);
        file.close();
        QtDialogs dialogs;
        bool own = false;
        QStringList buttons;
        QString title;
        QStringList folderRow, fileRow;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            own = dialog->testOption(QFileDialog::DontUseNativeDialog) && dialog->isVisible();
            title = dialog->windowTitle();
            for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons()) {
                buttons << button->text();
            }
            // The list's row of the folder, as the dialog shows it.
            const auto* view = dialog->findChild<QAbstractItemView*>("treeView");
            QAbstractItemModel* model = view ? view->model() : nullptr;
            QTRY_VERIFY(model && model->rowCount(view->rootIndex()) == 2);
            for (int column = 0; column < 4; ++column) {
                folderRow << model->index(0, column, view->rootIndex()).data().toString();
                fileRow << model->index(1, column, view->rootIndex()).data().toString();
            }
            dialog->reject();
        });
        QString type = QStringLiteral("文本文件 (*.txt)");
        const QString picked =
            dialogs.saveFileName(dir.filePath("好日子.txt"),
                                 QStringLiteral("文本文件 (*.txt);;日历文件 (*.ics)"), &type);
        QVERIFY(picked.isEmpty()); // cancelled
        QVERIFY(own);
        QCOMPARE(title, QString("另存为"));
        QVERIFY2(buttons.contains("保存(&S)") && buttons.contains("取消"),
                 qPrintable(buttons.join('|')));
        // Its list too: not "246 bytes", "Folder" and "12/18/26 8:45 AM".
        QCOMPARE(folderRow.value(0), QString("folder"));
        QCOMPARE(folderRow.value(2), QString("文件夹"));
        QCOMPARE(fileRow.mid(0, 3), (QStringList{"list.txt", "246 字节", "TXT 文件"}));
        const QDateTime modified = QFileInfo(dir.filePath("folder")).lastModified();
        QCOMPARE(folderRow.value(3), modified.toString("yyyy-M-d H:mm"));
    }
};

QTEST_MAIN(DialogsTest)
#include "test_dialogs.moc"
