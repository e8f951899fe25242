// What a screen reader is told and can do: the events it speaks from, the
// names and values it reads, where the keyboard stays, and the actions an
// assistive technology performs instead of the mouse.
#include "WindowFixture.h"

#include "ui/Application.h"
#include "ui/UnitWn.h"

#include <QAccessible>
#include <QRadioButton>
#include <QtTest>

using engine::Date;
using std::chrono::days;

namespace {

// Runs an assistive technology's action on a control, as AT-SPI does.
void doAction(QWidget* control, const QString& action)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    QVERIFY(iface && iface->actionInterface());
    QVERIFY2(iface->actionInterface()->actionNames().contains(action), qPrintable(action));
    iface->actionInterface()->doAction(action);
}

} // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::setUpApplication(*qApp); }

    // Switch access and voice control flip a check box or choose a radio
    // item through the toggle action, without a click: the handler chain
    // runs all the same, once.
    void toggleActionRunsTheHandler()
    {
        WindowFixture w;
        const QString toggle = QAccessibleActionInterface::toggleAction();
        const Date bornB = ymd(1990, 5, 1);
        w->setPickerDate(w->DateTimePicker2, bornB);
        doAction(w->CheckBox4, toggle); // 乙方参与计算
        QVERIFY(w->CheckBox4->isChecked());
        QCOMPARE(w->DateTimePicker6, bornB); // party B counts at once
        QCOMPARE(w->Edit1->text(), QString::number((bornB - ymd(2026, 12, 15)).count()));
        QVERIFY(w->ComboBox3->isEnabled());

        // The overlay box opens the cycle window, once.
        doAction(w->CheckBox6, toggle);
        QCOMPARE(w.dialogs.modals.size(), 1);

        // The cycle window's calculation switch enables its inputs.
        TFormWn& cycle = *w->FormWn;
        doAction(cycle.CheckBox2, toggle);
        QVERIFY(cycle.Edit1->isEnabled());
        QCOMPARE(cycle.Button1->text(), QString("确定"));

        // The list's order: the other radio item re-sorts the list by score.
        doAction(w->RadioGroup1->item(0), toggle);
        QCOMPARE(w->RadioGroup1->itemIndex(), 0);
        QStringList sorted = w.entries();
        sorted.sort();
        QCOMPARE(w.entries(), sorted);
    }
};

QTEST_MAIN(ScreenReaderTest)
#include "test_screen_reader.moc"
