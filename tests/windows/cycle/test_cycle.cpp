// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle band under the chart's curves, the cycle window and the main
// window's cycle controls.
#include "WindowFixture.h"
#include "paint/Fonts.h"
#include "paint/Palette.h"
#include "pictures/ChartPicture.h"
#include "widgets/UpDown.h"
#include "windows/cycle/CycleWindow.h"
#include "windows/roster/RosterEditor.h"

#include <QCalendarWidget>
#include <QMap>
#include <QTableView>
#include <QtTest>

namespace {

using std::chrono::days;

const engine::ChartGeometry kGeometry{435, 266};

// The phase colour of cycle-day index i for length L, from the table of
// phases users are shown: menstruation 0-4, then safe, fertile from
// max(5, L - 19) to L - 11, and the last ten days safe.
QColor phaseColour(int i, int length)
{
    if (i <= 4) {
        return colours::fuchsia;
    }
    if (i >= std::max(5, length - 19) && i <= length - 11) {
        return colours::green;
    }
    return colours::aqua;
}

int floorMod(int a, int n)
{
    return ((a % n) + n) % n;
}

// The colour most pixels of one day column's band area show (rows 131 to
// 134, 14 columns from x - 7): the band's colour where there is a band,
// curves crossing it notwithstanding; navy where there is none.
QColor bandAt(const QImage& image, int x)
{
    QMap<QRgb, int> counts;
    for (int y = 131; y <= 134; ++y) {
        for (int c = std::max(0, x - 7); c < std::min(image.width(), x + 7); ++c) {
            ++counts[image.pixel(c, y)];
        }
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            best = it.key();
            most = it.value();
        }
    }
    return QColor::fromRgb(best);
}

QImage chartImage()
{
    QImage image(433, 264, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

QImage render(const ChartPicture& state)
{
    QImage image = chartImage();
    renderChart(image, state);
    return image;
}

ChartPicture bareChart(engine::Date chartDate)
{
    ChartPicture state;
    state.geometry = kGeometry;
    state.chartDate = chartDate;
    state.phasesA = state.phasesB = {0, 0, 0}; // both born on the chart date
    state.showA = false;
    state.showB = false;
    return state;
}

// The main window with the cycle window at hand.
struct CycleFixture : WindowFixture {
    using WindowFixture::WindowFixture;
    CycleWindow& wn() { return *form->cycleWindow; }

    // The user's actions while the window is open; it is shown as the
    // desktop would show it, so that closing it can be seen.
    void whileOpen(std::function<void(CycleWindow&)> act)
    {
        dialogs.whileOpen = [act](QDialog& dialog) {
            dialog.show();
            act(static_cast<CycleWindow&>(dialog));
        };
    }

    // The overlay, cycleCheck and the calculation switch agree whenever no
    // handler runs.
    void verifyInStep()
    {
        QCOMPARE(form->cycleCheck->isChecked(), form->cycleOverlay);
        QCOMPARE(wn().calculateCheck->isChecked(), form->cycleOverlay);
    }

    QColor centreBand() const { return bandAt(form->chartImage->bitmap(), 217); }
};

// A press on the spinner's upper arrow, as the mouse does it.
void pressUp(UpDown* spinner)
{
    QTest::mousePress(spinner, Qt::LeftButton, {}, QPoint(spinner->width() / 2, 2));
    QTest::mouseRelease(spinner, Qt::LeftButton, {}, QPoint(spinner->width() / 2, 2));
}

} // namespace

class CycleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }

    // ---- The band, drawn by the chart renderer ----------------------------

    void bandColumns_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("daysAfterStart"); // chart date - last period start
        QTest::newRow("28, on the start") << 28 << 0;
        QTest::newRow("28, the day before") << 28 << -1;
        QTest::newRow("28, two cycles after") << 28 << 56;
        QTest::newRow("28, two cycles before") << 28 << -56;
        QTest::newRow("28, many cycles after") << 28 << 100000 + 13;
        QTest::newRow("21, on the start") << 21 << 0;
        QTest::newRow("21, many cycles before") << 21 << -2000 - 7;
        QTest::newRow("25, single safe day") << 25 << 4;
        QTest::newRow("60, the day before") << 60 << -1;
        QTest::newRow("60, fertile at the centre") << 60 << 60 * 40 + 45;
    }

    void bandColumns()
    {
        QFETCH(int, length);
        QFETCH(int, daysAfterStart);
        const engine::Date start = ymd(2002, 5, 9);
        ChartPicture state = bareChart(start + days(daysAfterStart));
        state.cycle = CycleOverlay{std::to_string(length), start};
        const QImage image = render(state);

        // 31 bands of 14 x 4 pixels, touching, from column 0; the last one
        // is clipped at the bitmap's edge.
        for (int k = 0; k < 31; ++k) {
            const int x = 7 + 14 * k;
            const QColor expected = phaseColour(floorMod(daysAfterStart - 15 + k, length), length);
            for (int y = 131; y <= 134; ++y) {
                for (int c = x - 7; c < std::min(x + 7, image.width()); ++c) {
                    QVERIFY2(
                        image.pixelColor(c, y) == expected,
                        qPrintable(QString("day column %1, pixel %2,%3").arg(k).arg(c).arg(y)));
                }
            }
            // The tick shows above the band, the label area below it.
            QCOMPARE(image.pixelColor(x, 130), colours::teal);
            QVERIFY(image.pixelColor(x - 3, 130) == colours::navy);
            for (int c = x - 7; c < std::min(x + 7, image.width()); ++c) {
                const QColor below = image.pixelColor(c, 135);
                QVERIFY(below == colours::navy || below == colours::infoBk);
            }
        }
        QVERIFY(image.pixelColor(0, 130) == colours::navy);
    }

    void bandOnTheStartDay()
    {
        // Length 28, chart date on the last period start: the leftmost column
        // is day 13 (fertile), the centre and the four columns right of it
        // menstruation, then safe days.
        const engine::Date start = ymd(2002, 1, 1);
        ChartPicture state = bareChart(start);
        state.cycle = CycleOverlay{"28", start};
        const QImage image = render(state);
        QCOMPARE(bandAt(image, 7), colours::green);
        for (int k = 0; k <= 4; ++k) {
            QCOMPARE(bandAt(image, 217 + 14 * k), colours::fuchsia);
        }
        QCOMPARE(bandAt(image, 217 + 14 * 5), colours::aqua);
        QCOMPARE(bandAt(image, 217 - 14), colours::aqua);
    }

    void curvesLieOverTheBand()
    {
        // Party A born on the chart date: its curves cross the axis at the
        // centre, over the band; the combined curve lies over everything.
        const engine::Date day = ymd(2002, 1, 1);
        ChartPicture state = bareChart(day);
        state.showA = true;
        state.cycle = CycleOverlay{"28", day + days(10)}; // centre: safe (aqua)
        const QImage image = render(state);
        QCOMPARE(image.pixelColor(217, 133), colours::fuchsia); // A's emotional curve
        QCOMPARE(image.pixelColor(214, 131), colours::aqua);
    }

    void badLengthStopsAfterTheLabels()
    {
        // An emptied or unreadable length ends the pass once the labels are
        // drawn: no band and no curve.
        const engine::Date day = ymd(2002, 1, 1);
        const QImage reference = render(bareChart(day));
        for (const char* text : {"", "abc", " "}) {
            ChartPicture state = bareChart(day);
            state.showA = state.showB = state.showCombined = true;
            state.cycle = CycleOverlay{text, day};
            QImage image = chartImage();
            ChartPicture withoutBand = state;
            withoutBand.cycle.reset();
            renderChart(image, withoutBand); // a full chart first
            try {
                renderChart(image, state);
                QFAIL("no error for a bad cycle length");
            } catch (const engine::Error& e) {
                QCOMPARE(QString(e.what()), QString("'%1' is not a valid integer value").arg(text));
            }
            QCOMPARE(image, reference);
        }
    }

    // ---- The cycle window ----------------------------------------------------

    void startUpState()
    {
        CycleFixture w;
        CycleWindow& wn = w.wn();
        QVERIFY(!wn.isVisible());
        QVERIFY(wn.isModal());
        QCOMPARE(wn.windowTitle(), QString("女性月经周期计算:"));
        // The layout's 274 x 136, and a row for the diary's button.
        QCOMPARE(wn.size(), QSize(274, 158));
        QVERIFY(!(wn.windowFlags() & Qt::WindowSystemMenuHint));
        QVERIFY(!(wn.windowFlags() & Qt::WindowCloseButtonHint));

        QVERIFY(!w->cycleOverlay);
        QVERIFY(!w->cycleCheck->isChecked());
        QVERIFY(!wn.calculateCheck->isChecked() && wn.calculateCheck->isEnabled());
        QVERIFY(!wn.deliveryCheck->isChecked());
        for (QWidget* input : std::initializer_list<QWidget*>{
                 wn.lengthBox, wn.lengthSpinner, wn.lastPeriodField, wn.deliveryCheck,
                 wn.lastPeriodCaption, wn.lengthCaption, wn.deliveryField}) {
            QVERIFY(!input->isEnabled());
        }
        QCOMPARE(wn.lengthBox->text(), QString("28"));
        QCOMPARE(wn.lengthSpinner->position(), 28);
        QCOMPARE(wn.lastPeriodField->date(), QDate(2002, 5, 9));
        QCOMPARE(wn.deliveryField->date(), QDate(2002, 5, 9));
        QCOMPARE(wn.closeButton->text(), QString("关闭"));
        QVERIFY(wn.closeButton->isDefault());

        QCOMPARE(wn.calculateCheck->text(), QString("进行计算:"));
        QCOMPARE(wn.deliveryCheck->text(), QString("计算 预产期:"));
        QCOMPARE(wn.lastPeriodCaption->text(), QString("末次月经开始时间"));
        QCOMPARE(wn.lengthCaption->text(), QString("月经周期:"));
        const std::pair<QLabel*, QLabel*> legend[] = {
            {wn.menstruationSwatch, wn.menstruationCaption},
            {wn.safeSwatch, wn.safeCaption},
            {wn.fertileSwatch, wn.fertileCaption}};
        const QStringList captions{"月经期", "安全期", "受孕期"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(legend[i].first->palette().color(QPalette::Window),
                     colours::cyclePhases[static_cast<std::size_t>(i)]);
            QCOMPARE(legend[i].second->text(), captions[i]);
        }
        QCOMPARE(w->cycleButton->toolTip(), QString("月经周期 (Ctrl+M)"));
        QCOMPARE(w->cycleCheck->text(), QString(" 月经周期"));
    }

    void lengthField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("spinner");
        QTest::addColumn<QString>("error");
        auto row = [](const char* name, const char* typed, const char* shown, int spinner,
                      const char* error) {
            QTest::newRow(name) << QString(typed) << QString(shown) << spinner << QString(error);
        };
        row("a single digit", "5", "21", 21, "");
        row("zero", "0", "21", 21, "");
        row("negative", "-30", "21", 21, "");
        row("lowest", "21", "21", 21, "");
        row("inside", "35", "35", 35, "");
        row("highest", "60", "60", 60, "");
        row("pasted 75", "75", "60", 60, "");
        row("huge", "99999", "60", 60, "");
        row("emptied", "", "", 28, "'' is not a valid integer value");
        row("letters", "3a", "3a", 28, "'3a' is not a valid integer value");
    }

    void lengthField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, spinner);
        QFETCH(QString, error);
        CycleFixture w;
        CycleWindow& wn = w.wn();
        wn.calculateCheck->click();
        typeInto(wn.lengthBox, typed);
        QCOMPARE(wn.lengthBox->text(), shown);
        QCOMPARE(wn.lengthSpinner->position(), spinner);
        QCOMPARE(w.dialogs.errors, error.isEmpty() ? QStringList() : QStringList{error});
    }

    void spinnerMendsTheField()
    {
        CycleFixture w;
        CycleWindow& wn = w.wn();
        wn.show();
        wn.calculateCheck->click();
        typeInto(wn.lengthBox, "");
        QCOMPARE(w.dialogs.errors.size(), 1);
        pressUp(wn.lengthSpinner); // the field shows 28 again, then the step
        QCOMPARE(wn.lengthBox->text(), QString("29"));
        QCOMPARE(wn.lengthSpinner->position(), 29);

        typeInto(wn.lengthBox, "60");
        typeInto(wn.lengthBox, "");
        QCOMPARE(w.dialogs.errors.size(), 2);
        pressUp(wn.lengthSpinner); // at the top: no step, but the number is back
        QCOMPARE(wn.lengthBox->text(), QString("60"));
        QCOMPARE(wn.lengthSpinner->position(), 60);
        QCOMPARE(w.dialogs.errors.size(), 2);
    }

    void deliveryDate()
    {
        CycleFixture w;
        CycleWindow& wn = w.wn();
        wn.show();
        wn.calculateCheck->click();
        w.pickDate(wn.lastPeriodField, ymd(2002, 1, 1));
        wn.deliveryCheck->click();
        QVERIFY(wn.deliveryField->isEnabled());
        QCOMPARE(wn.deliveryField->date(), QDate(2002, 10, 8));

        pressUp(wn.lengthSpinner);
        QCOMPARE(wn.lengthBox->text(), QString("29"));
        QCOMPARE(wn.deliveryField->date(), QDate(2002, 10, 9));
        typeInto(wn.lengthBox, "30");
        QCOMPARE(wn.deliveryField->date(), QDate(2002, 10, 10));

        // The last period start follows the user's delivery date, the
        // delivery date its last period start.
        w.pickDate(wn.lastPeriodField, ymd(2002, 3, 1));
        QCOMPARE(wn.deliveryField->date(), QDate(2002, 12, 8));
        w.pickDate(wn.deliveryField, ymd(2002, 10, 10));
        QCOMPARE(wn.lastPeriodField->date(), QDate(2002, 1, 1));
        QCOMPARE(wn.deliveryField->date(), QDate(2002, 10, 10));

        // Unticking the calculation switch unticks and resets the delivery
        // date and takes the last period start from the query date.
        w.pickDate(w->queryDateField, ymd(2027, 2, 3));
        wn.calculateCheck->click();
        QVERIFY(!wn.deliveryCheck->isChecked() && !wn.deliveryCheck->isEnabled());
        QVERIFY(!wn.deliveryField->isEnabled());
        QCOMPARE(wn.deliveryField->date(), QDate(2026, 12, 15)); // today
        QCOMPARE(wn.lastPeriodField->date(), QDate(2027, 2, 3));
        QCOMPARE(wn.closeButton->text(), QString("关闭"));
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    void heldSpinnerRepeatsInsideTheModalWindow()
    {
        CycleFixture w;
        CycleWindow& wn = w.wn();
        wn.open(); // modal, as the main window shows it
        QVERIFY(QTest::qWaitForWindowExposed(&wn));
        wn.calculateCheck->click();
        const QPoint up(wn.lengthSpinner->width() / 2, 2);
        QTest::mousePress(wn.lengthSpinner, Qt::LeftButton, {}, up);
        QTest::qWait(700); // the first repeat after 400 ms, then every 100 ms
        QTest::mouseRelease(wn.lengthSpinner, Qt::LeftButton, {}, up);
        QVERIFY2(wn.lengthSpinner->position() >= 30, qPrintable(wn.lengthBox->text()));
        QCOMPARE(wn.lengthBox->text(), QString::number(wn.lengthSpinner->position()));
        wn.hide();
    }

    void disabledFieldsLookDisabled()
    {
        CycleFixture w;
        CycleWindow& wn = w.wn();
        wn.show();
        QVERIFY(!wn.lastPeriodField->isEnabled());
        auto pixels = [](QWidget* widget, const QColor& colour) {
            const QImage image = widget->grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    count += QColor(image.pixel(x, y)) == colour;
                }
            }
            return count;
        };
        QCOMPARE(pixels(wn.lastPeriodField, colours::teal), 0);
        QCOMPARE(pixels(wn.lengthBox, colours::fuchsia), 0);
        QCOMPARE(wn.lastPeriodField->palette().color(QPalette::Disabled, QPalette::Text),
                 QApplication::palette().color(QPalette::Disabled, QPalette::Text));
        wn.calculateCheck->click();
        QVERIFY(pixels(wn.lastPeriodField, colours::teal) > 100);
        QVERIFY(pixels(wn.lengthBox, colours::fuchsia) > 100);
    }

    // The last period's drop-down calendar is made at the first press that
    // may open it, not with the windows: typing, stepping and the keys that
    // open a combo box make none. Opened, it stands with its right edge on
    // the field's, in the application's colours rather than the field's teal.
    void dropDownCalendarMadeWhenFirstOpened()
    {
        const auto calendars = [] {
            int count = 0;
            for (QWidget* widget : QApplication::allWidgets()) {
                count += qobject_cast<QCalendarWidget*>(widget) != nullptr;
            }
            return count;
        };
        CycleFixture w;
        CycleWindow& wn = w.wn();
        QCOMPARE(calendars(), 0);
        wn.show();
        wn.calculateCheck->click();
        DateField* field = wn.lastPeriodField;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "2027-1-4");
        QTest::keyClick(field, Qt::Key_Return);
        field->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(field->date(), QDate(2028, 1, 4));
        QTest::keyClick(field, Qt::Key_F4);
        QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(calendars(), 0);
        QVERIFY(w.dialogs.errors.isEmpty());

        QTest::mouseClick(field, Qt::LeftButton, {},
                          QPoint(field->width() - 6, field->height() / 2));
        auto* calendar = field->findChild<QCalendarWidget*>();
        QVERIFY(calendar);
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendars(), 1);
        QCOMPARE(calendar->selectedDate(), field->date());
        const QWidget* popup = calendar->window();
        QCOMPARE(popup->x() + popup->width(), field->mapToGlobal(QPoint(field->width(), 0)).x());
        QCOMPARE(field->palette().color(QPalette::Base), colours::teal);
        for (auto role : {QPalette::Base, QPalette::Button, QPalette::Text}) {
            QCOMPARE(calendar->palette().color(role), QApplication::palette().color(role));
        }
        // It takes the keyboard, as the main window's calendar does: a day
        // is picked with the arrows and Enter.
        QTRY_VERIFY(calendar->findChild<QTableView*>()->hasFocus());
        const QDate opened = field->date();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(field->date(), opened.addDays(1));
        QVERIFY(w.dialogs.errors.isEmpty());
        wn.hide();
    }

    void deliveryDateOutsideTheDateRangeIsRefused()
    {
        CycleFixture w;
        CycleWindow& wn = w.wn();
        wn.show();
        wn.calculateCheck->click();
        wn.deliveryCheck->click();
        // Dates before 1900 are computed as they are, not clamped.
        w.pickDate(wn.lastPeriodField, ymd(1900, 5, 1));
        typeInto(wn.lengthBox, "29");
        QCOMPARE(toDate(wn.deliveryField->date()), engine::deliveryDate(ymd(1900, 5, 1), 29));
        const QDate shown = wn.deliveryField->date();
        // A delivery date past 9999-12-31 is refused, not shown as the last date.
        w.pickDate(wn.lastPeriodField, ymd(9999, 12, 1));
        QCOMPARE(w.dialogs.errors,
                 QStringList{"预产期超出了日期范围（0001-1-1 至 9999-12-31），无法计算。"});
        QCOMPARE(wn.deliveryField->date(), shown);
        // The refused last period start is taken back: the fields still agree.
        QCOMPARE(toDate(wn.lastPeriodField->date()), ymd(1900, 5, 1));
        // So is a last period start before the first date, and the delivery
        // date it came from.
        w.pickDate(wn.deliveryField, ymd(1, 2, 1));
        QCOMPARE(w.dialogs.errors.size(), 2);
        QVERIFY(w.dialogs.errors[1].startsWith("末次月经开始时间超出了日期范围"));
        QCOMPARE(wn.deliveryField->date(), shown);
        QCOMPARE(toDate(wn.lastPeriodField->date()), ymd(1900, 5, 1));
    }

    // ---- The typical sequences ------------------------------------------------

    void switchOnByTheCheckBox()
    {
        CycleFixture w;
        w.pickDate(w->queryDateField, ymd(2026, 12, 20));
        bool sawOpening = false;
        w.whileOpen([&](CycleWindow& wn) {
            sawOpening = true;
            QVERIFY(w->cycleOverlay);
            QCOMPARE(wn.lastPeriodField->date(), QDate(2026, 12, 15)); // today
            wn.calculateCheck->click();
            QCOMPARE(wn.lastPeriodField->date(), QDate(2026, 12, 20)); // the query date
            QCOMPARE(wn.closeButton->text(), QString("确定"));
            typeInto(wn.lengthBox, "30");
            w.pickDate(wn.lastPeriodField, ymd(2027, 1, 4));
            wn.closeButton->click();
            QVERIFY(!wn.isVisible());
        });
        w.click(w->cycleCheck);
        QVERIFY(sawOpening);
        QCOMPARE(w.dialogs.modals.size(), 1);
        QCOMPARE(w->queryDate(), ymd(2027, 1, 4));
        QCOMPARE(w->chartDate, ymd(2027, 1, 4));
        w.verifyInStep();
        QVERIFY(w->cycleOverlay);
        QCOMPARE(w.centreBand(), colours::fuchsia); // first day of the period
        QCOMPARE(bandAt(w->chartImage->bitmap(), 217 + 14 * 9), colours::aqua);   // day 9
        QCOMPARE(bandAt(w->chartImage->bitmap(), 217 + 14 * 11), colours::green); // day 11

        // The band follows the chart date at every redraw.
        w->forwardButtonPressed();
        w->forwardButtonReleased();
        QCOMPARE(bandAt(w->chartImage->bitmap(), 217 + 14 * 4), colours::aqua); // day 5
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    void closeAtOnce()
    {
        CycleFixture w;
        w.pickDate(w->queryDateField, ymd(2027, 3, 1));
        w.whileOpen([](CycleWindow& wn) { wn.closeButton->click(); });
        w.click(w->cycleCheck);
        QCOMPARE(w.dialogs.modals.size(), 1);
        QCOMPARE(w->queryDate(), ymd(2026, 12, 15)); // the last period start: today
        w.verifyInStep();
        QVERIFY(!w->cycleOverlay);
        QCOMPARE(w.centreBand(), colours::navy);
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    void switchOffByTheCheckBox()
    {
        CycleFixture w;
        w.whileOpen([&](CycleWindow& wn) {
            wn.calculateCheck->click();
            wn.deliveryCheck->click();
            wn.closeButton->click();
        });
        w.click(w->cycleCheck);
        QVERIFY(w->cycleOverlay);
        QCOMPARE(w.centreBand(), colours::fuchsia);

        w.pickDate(w->queryDateField, ymd(2027, 5, 6));
        w.click(w->cycleCheck);               // unticked
        QCOMPARE(w.dialogs.modals.size(), 1); // not opened again
        w.verifyInStep();
        CycleWindow& wn = w.wn();
        QCOMPARE(wn.lastPeriodField->date(), QDate(2027, 5, 6));
        QVERIFY(!wn.lengthBox->isEnabled() && !wn.deliveryCheck->isEnabled());
        QVERIFY(!wn.deliveryCheck->isChecked() && !wn.deliveryField->isEnabled());
        QCOMPARE(wn.closeButton->text(), QString("关闭"));
        QCOMPARE(w.centreBand(), colours::navy);
    }

    void openByTheToolButtonWhileOff()
    {
        CycleFixture w;
        // First opening, closed at once: the query date goes to the design
        // date and nothing is switched on.
        w.whileOpen([](CycleWindow& wn) {
            QVERIFY(!wn.calculateCheck->isChecked());
            QCOMPARE(wn.lastPeriodField->date(), QDate(2002, 5, 9));
            wn.closeButton->click();
        });
        w->cycleButton->click();
        QCOMPARE(w->queryDate(), ymd(2002, 5, 9));
        QVERIFY(!w->cycleOverlay);
        w.verifyInStep();
        QCOMPARE(w.centreBand(), colours::navy);

        // Second opening, switched on in the window: the band is drawn and
        // the window is not opened a second time.
        w.whileOpen([](CycleWindow& wn) {
            wn.calculateCheck->click();
            wn.closeButton->click();
        });
        w->cycleButton->click();
        QCOMPARE(w.dialogs.modals.size(), 2);
        QVERIFY(w->cycleOverlay);
        w.verifyInStep();
        QCOMPARE(w.centreBand(), colours::fuchsia);
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    void openByTheToolButtonWhileOn()
    {
        CycleFixture w;
        w.whileOpen([](CycleWindow& wn) {
            wn.calculateCheck->click();
            wn.closeButton->click();
        });
        w->cycleButton->click();
        QVERIFY(w->cycleOverlay);

        // The length is read again at the next redraw.
        w.whileOpen([](CycleWindow& wn) {
            QVERIFY(wn.calculateCheck->isChecked());
            typeInto(wn.lengthBox, "21");
            QTest::keyClick(&wn, Qt::Key_Escape); // closes as the button does
            QVERIFY(!wn.isVisible());
        });
        w->cycleButton->click();
        QVERIFY(w->cycleOverlay);
        // Day 5 of 21 is fertile; of 28 it was safe.
        QCOMPARE(bandAt(w->chartImage->bitmap(), 217 + 14 * 5), colours::green);

        w.whileOpen([](CycleWindow& wn) {
            wn.calculateCheck->click(); // unticked
            wn.closeButton->click();
        });
        w->cycleButton->click();
        QCOMPARE(w.dialogs.modals.size(), 3);
        QVERIFY(!w->cycleOverlay);
        w.verifyInStep();
        QCOMPARE(w.centreBand(), colours::navy);
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    // ---- An emptied length ------------------------------------------------------

    void emptiedLengthReportedOncePerAction()
    {
        CycleFixture w;
        w.whileOpen([](CycleWindow& wn) {
            wn.calculateCheck->click();
            wn.closeButton->click();
        });
        w.click(w->cycleCheck);
        QVERIFY(w->cycleOverlay);
        const engine::Date start = w->queryDate();

        const QString report = "'' is not a valid integer value";
        QStringList& errors = w.dialogs.errors;
        w.whileOpen([&](CycleWindow& wn) {
            typeInto(wn.lengthBox, "");
            QCOMPARE(errors, QStringList{report});
            w.pickDate(wn.lastPeriodField, start + days(3)); // no delivery date: nothing read
            QCOMPARE(errors.size(), 1);
            wn.deliveryCheck->click(); // the delivery date needs the length
            QCOMPARE(errors.size(), 2);
            QVERIFY(wn.deliveryCheck->isChecked());

            // The redraw of "确定" fails once: the window stays open, the
            // chart keeps its axes, ticks and labels but no band or curve.
            wn.closeButton->click();
            QCOMPARE(errors.size(), 3);
            QVERIFY(wn.isVisible());
            QCOMPARE(w->queryDate(), start + days(3));
            QCOMPARE(w.centreBand(), colours::navy);
            QCOMPARE(w->chartImage->bitmap().pixelColor(217, 100), colours::teal);

            QTest::keyClick(&wn, Qt::Key_Escape);
            QCOMPARE(errors.size(), 4);
            QVERIFY(wn.isVisible());
            QCOMPARE(errors, QStringList(4, report));

            // A spinner press brings a number back, and the window closes.
            QTest::keyClick(wn.lengthSpinner, Qt::Key_Up);
            QCOMPARE(wn.lengthBox->text(), QString("29"));
            wn.closeButton->click();
            QVERIFY(!wn.isVisible());
        });
        w->cycleButton->click();
        QCOMPARE(w.dialogs.errors.size(), 4);
        w.verifyInStep();
        QCOMPARE(w.centreBand(), colours::fuchsia);
    }

    void mainWindowErrorClosesTheWindowOnce()
    {
        // The span box holds no number: every way out shows the main
        // window's error once and closes the cycle window, which cannot mend it.
        for (int way = 0; way < 3; ++way) {
            CycleFixture w;
            typeInto(w->spanBox, "a");
            QCOMPARE(w.dialogs.messages, QStringList{"非法输入！"});
            bool closed = false;
            w.whileOpen([&](CycleWindow& wn) {
                wn.show();
                if (way == 0) {
                    wn.closeButton->click();
                } else if (way == 1) {
                    QTest::keyClick(&wn, Qt::Key_Escape);
                } else {
                    wn.calculateCheck->click();
                    wn.calculateCheck->click();
                    wn.closeButton->click();
                }
                closed = !wn.isVisible();
            });
            w.click(w->cycleCheck);
            QVERIFY2(closed, qPrintable(QString::number(way)));
            QCOMPARE(w.dialogs.errors, QStringList{"'a' is not a valid integer value"});
        }
    }

    void modalWindowsCannotBeMinimised()
    {
        // A window manager that shows a minimise button anyway: the modal
        // window comes straight back instead of hiding the program.
        CycleFixture w;
        CycleWindow& wn = w.wn();
        for (QDialog* window :
             {static_cast<QDialog*>(&wn), static_cast<QDialog*>(w->rosterEditor)}) {
            window->show();
            window->setWindowState(Qt::WindowMinimized);
            QTRY_VERIFY(!(window->windowState() & Qt::WindowMinimized));
            window->hide();
        }
    }

    void escapeDoesWhatTheButtonDoes()
    {
        CycleFixture w;
        w.whileOpen([&](CycleWindow& wn) {
            wn.show();
            wn.calculateCheck->click();
            w.pickDate(wn.lastPeriodField, ymd(2026, 11, 2));
            QTest::keyClick(&wn, Qt::Key_Escape);
            QVERIFY(!wn.isVisible());
        });
        w.click(w->cycleCheck);
        QCOMPARE(w->queryDate(), ymd(2026, 11, 2)); // moved, as by 确定
        QVERIFY(w->cycleOverlay);
        QVERIFY(w.dialogs.errors.isEmpty());
    }

    void overlayOffReadsNoLength()
    {
        CycleFixture w;
        w.wn().lengthBox->setText("");
        w->redraw();
        QVERIFY(w.dialogs.errors.isEmpty());
        QCOMPARE(w.centreBand(), colours::navy);
    }
};

QTEST_MAIN(CycleTest)
#include "test_cycle.moc"
