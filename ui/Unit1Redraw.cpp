// The pair comparison and the redraw: range scan, chart pass, notice.
#include "toolkit/Canvas.h"
#include "toolkit/ChartImage.h"
#include "toolkit/HoldButton.h"
#include "toolkit/Palette.h"
#include "toolkit/RadioGroup.h"
#include "Unit1.h"
#include "toolkit/UpDown.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QStringListModel>

#include <algorithm>

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

QString number(int value)
{
    return QString::number(value);
}

int readBox(const QLineEdit* box)
{
    return engine::readInt(box->text().toStdString());
}

} // namespace

void TForm1::Button4Click()
{
    if (CheckBox3->isChecked() != CheckBox4->isChecked()) {
        Edit1->setText(QStringLiteral("-----------"));
        Edit2->setText(QStringLiteral("-------"));
        Edit3->setText(QStringLiteral("-------"));
        Edit4->setText(QStringLiteral("-------"));
        Edit5->setText(QStringLiteral("100"));
    } else {
        const auto pair =
            engine::comparePair(engine::birthdayGap(DateTimePicker5, DateTimePicker6));
        Edit1->setText(number(pair.gap));
        Edit2->setText(number(pair.d33));
        Edit3->setText(number(pair.d23));
        Edit4->setText(number(pair.d28));
        Edit5->setText(number(pair.fullScore));
    }
    const int floor = engine::defaultFloor(readBox(Edit5));
    setFloorText(number(floor));
    UpDown2->setPosition(floor);
}

void TForm1::Button1Click()
{
    rangeScan();
    chartPass();
    queryDateNotice();
}

void TForm1::setGoodDays(std::vector<std::string>& entries)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(entries.size()));
    for (const auto& entry : entries) {
        list.append(QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size())));
    }
    if (RadioGroup1->itemIndex() == 0) {
        // The list's own sorting: whole texts, case-insensitive.
        std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    }
    const QSignalBlocker blocker(ComboBox1);
    goodDayModel_->setStringList(list);
    selectGoodDay(list.isEmpty() ? -1 : 0);
}

void TForm1::rangeScan()
{
    const bool rebuild = !listFreeze && DateTimePicker4 == queryDate();
    const int gap = engine::birthdayGap(DateTimePicker5, DateTimePicker6);
    const int base = engine::dayCount(DateTimePicker6, DateTimePicker4);
    // A rebuild empties the list before the span is read; a scan that stops
    // early leaves it as far as it got: empty, or the chart date's entry.
    entryBuffer_.clear();
    auto stopHere = [&] {
        if (rebuild) {
            setGoodDays(entryBuffer_);
        }
    };
    int span = 0;
    try {
        span = readBox(Edit6);
    } catch (...) {
        stopHere();
        throw;
    }
    if (span <= 0) {
        stopHere();
        return;
    }
    const engine::DayReading first = engine::dayReading(base, gap);
    Edit9->setText(number(first.score));
    Label40->setText(text(engine::percentText(first.combined)));
    if (!rebuild) {
        return;
    }
    int floor = 0;
    if (span > 1) {
        try {
            floor = readBox(Edit7);
        } catch (...) {
            entryBuffer_.push_back(engine::goodDayEntry(first.score, DateTimePicker4));
            stopHere();
            throw;
        }
    }
    engine::appendGoodDayEntries(entryBuffer_, DateTimePicker5, DateTimePicker6, DateTimePicker4,
                                 span, floor);
    setGoodDays(entryBuffer_);
}

void TForm1::drawCurves(const engine::PartyPhases& phases, const QColor curveColours[3])
{
    const engine::ChartGeometry g{chartWidth, chartHeight};
    Canvas canvas(Image1->bitmap());
    const int values[3] = {phases.intellectual, phases.physical, phases.emotional};
    for (int r = 0; r < 3; ++r) {
        canvas.setPen(curveColours[r]);
        for (int i = 0; i < chartWidth; ++i) {
            const int y = engine::curveRow(g, i, values[r], engine::kRhythmLengths[r]);
            if (i == 0) {
                canvas.moveTo(0, y);
            }
            canvas.lineTo(i, y);
        }
    }
}

void TForm1::writeReadouts(bool partyA, const engine::PartyPhases& phases, int count)
{
    QLabel* phaseLabels[3] = {Label31, Label32, Label33};
    QLabel* percentLabels[3] = {Label1, Label2, Label3};
    QLabel* dayLabel = Label37;
    if (!partyA) {
        phaseLabels[0] = Label34, phaseLabels[1] = Label35, phaseLabels[2] = Label36;
        percentLabels[0] = Label4, percentLabels[1] = Label5, percentLabels[2] = Label6;
        dayLabel = Label38;
    }
    const int values[3] = {phases.intellectual, phases.physical, phases.emotional};
    for (int r = 0; r < 3; ++r) {
        phaseLabels[r]->setText(number(values[r]));
        percentLabels[r]->setText(text(
            engine::percentText(engine::readoutPercent(values[r], engine::kRhythmLengths[r]))));
    }
    dayLabel->setText(number(count));
}

void TForm1::chartPass()
{
    const engine::ChartGeometry g{chartWidth, chartHeight};
    const int gap = engine::birthdayGap(DateTimePicker5, DateTimePicker6);
    const int base = engine::dayCount(DateTimePicker6, DateTimePicker4);
    const engine::PartyPhases phasesB = engine::partyPhases(base);
    const engine::PartyPhases phasesA = engine::partyPhases(base + gap);

    Canvas canvas(Image1->bitmap());
    canvas.fillRect(0, 0, g.width, g.height, colours::navy);
    canvas.setPen(colours::teal);
    canvas.moveTo(0, g.axis());
    canvas.lineTo(g.width, g.axis());
    canvas.moveTo(g.centre(), 0);
    canvas.lineTo(g.centre(), g.height);

    QFont tickFont = QApplication::font();
    tickFont.setPixelSize(11); // 8 points on the desktop's 96 dpi
    const QColor labelColour = QApplication::palette().color(QPalette::ToolTipBase);
    int k = g.daysLeftOfCentre();
    for (int x = g.firstTick(); x < g.width; x += engine::ChartGeometry::dayWidth, --k) {
        canvas.setPen(colours::teal);
        canvas.moveTo(x, g.axis());
        canvas.lineTo(x, g.axis() - 6);
        const QString label = text(engine::tickLabel(DateTimePicker4 - std::chrono::days(k)));
        canvas.textOut(label.size() == 2 ? x - 6 : x - 2, g.axis() + 1, label, tickFont,
                       labelColour, colours::navy);
    }

    if (CheckBox2->isChecked()) {
        const QColor curveColours[3] = {colours::blue, colours::lime, colours::olive};
        drawCurves(phasesB, curveColours);
        writeReadouts(false, phasesB, base);
    }
    if (CheckBox1->isChecked()) {
        const QColor curveColours[3] = {colours::aqua, colours::yellow, colours::fuchsia};
        drawCurves(phasesA, curveColours);
        writeReadouts(true, phasesA, base + gap);
    }
    if (CheckBox5->isChecked()) {
        canvas.setPen(colours::red);
        for (int i = 0; i < g.width; ++i) {
            const int y = engine::combinedRow(g, i, phasesA, phasesB);
            if (i == 0) {
                canvas.moveTo(0, y);
            }
            canvas.lineTo(i, y);
        }
    }
    Image1->update();

    Label29->setText(text(engine::dateText(DateTimePicker4)));
    Label43->setText(Edit9->text());
    if (DateTimePicker4 > DateTimePicker5 && DateTimePicker4 > DateTimePicker6) {
        Button2->setEnabled(true);
    } else {
        Button2->setEnabled(false);
        Timer2->stop();
        Timer2->setInterval(kRepeatDelayMs);
    }
}

void TForm1::queryDateNotice()
{
    // With no entry selected (a rebuild that scanned no day, or a hand-edited
    // list field) there is no score to compare, and the notice is hidden.
    const int index = goodDayIndex();
    if (index < 0) {
        Label14->setVisible(false);
        return;
    }
    const int score = engine::entryScore(ComboBox1->itemText(index).toStdString());
    Label14->setVisible(readBox(Edit7) > score);
}
