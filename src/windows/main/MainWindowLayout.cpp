// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls, placed as the layout gives them.
#include "ChartImage.h"
#include "GoodDayModel.h"
#include "HoldButton.h"
#include "MainWindow.h"
#include "RadioGroup.h"
#include "ToolIcons.h"
#include "paint/Fonts.h"
#include "paint/Palette.h"
#include "widgets/DateField.h"
#include "widgets/FixedLayout.h"
#include "widgets/SpokenField.h"
#include "widgets/UpDown.h"

#include <QAction>
#include <QLinearGradient>
#include <QMenu>

using widgets::label;
using widgets::panel;

namespace {

// A one-line label of fixed width, blank until a value is set. The width does not follow the text,
// so it must fit the longest value.
QLabel* readout(QWidget* parent, int x, int y, int width, const QColor& colour)
{
    auto* result = new QLabel(QStringLiteral(" "), parent);
    result->setGeometry(x, y, width, 14);
    widgets::setTextColour(result, colour);
    return result;
}

// All boxes of the comparison strip share one row and height; only the text, the left edge and the
// width differ.
QLineEdit* comparisonBox(QWidget* parent, const QString& text, int x, int width)
{
    auto* box = new SpokenField(text, parent);
    // With one party the boxes show dashes: there is nothing to compare.
    box->setSpokenText([](const QString& shown) {
        // Only a text made wholly of dashes is spoken as "无": "-----" has 5 dashes in 5
        // characters, while "-12" has 1 in 3 and is spoken as it stands. The empty test comes
        // first because 0 dashes in 0 characters would match too.
        return !shown.isEmpty() && shown.count(QLatin1Char('-')) == shown.size()
                   ? QStringLiteral("无")
                   : shown;
    });
    box->setGeometry(x, 2, width, 20);
    box->setReadOnly(true);
    box->setFont(songti(13));
    box->setTextMargins(0, 0, 0, 0);
    widgets::setBoxColour(box, colours::infoBk);
    widgets::setTextColour(box, Qt::black);
    return box;
}

// With spinStyle the field has no calendar popup. The two birthdays use that form, the query date
// the one with a calendar.
DateField* datePicker(QWidget* parent, int x, int y, bool spinStyle)
{
    auto* picker = new DateField(parent);
    picker->setGeometry(x, y, 97, 21);
    picker->setCalendarPopup(!spinStyle);
    picker->setFont(songti(13));
    return picker;
}

// An editable drop-down, so a name can be typed as well as picked. The given text is only what the
// field shows at first; it is not a list entry.
QComboBox* personPicker(QWidget* parent, const QString& text, int x, int y)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    // Return in the field must not add the typed text to the list of people.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setGeometry(x, y, 79, 20);
    box->setEditText(text);
    box->setToolTip(QStringLiteral("请选择姓名"));
    box->setCursor(Qt::PointingHandCursor);
    widgets::setBoxColour(box, colours::lime);
    // An editable combo box holds a line edit as a child widget, which is coloured separately to
    // match.
    widgets::setBoxColour(box->lineEdit(), colours::lime);
    return box;
}

} // namespace

// Builds the whole window once, from top to bottom. bodyPanel has to exist before buildReadouts,
// buildChart and buildGoodDays, which take it as their parent. Widgets and timers are given Qt
// parents, so the window deletes them and nothing here needs freeing. All positions are fixed
// pixels within the parent, so moving a panel carries its controls along, but resizing one does
// not refit them.
void MainWindow::buildLayout()
{
    setWindowTitle(QStringLiteral("欢迎您使用查询软件V3.32"));
    setFixedSize(685, 469);
    // A fixed single border: the system menu, minimise and close, no
    // maximise and no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Child widgets inherit this font; the boxes that need the larger size set songti(13)
    // themselves.
    setFont(songti(12));
    buildToolBar();
    buildInputs();
    buildComparison();
    // The panels stack by hand: tools from 0, inputs from 28, comparison from 105, body from 132
    // to 443, status from 444 to 469, the window's height. The comparison strip covers the last
    // pixel row of the inputs, which end at 106, so a change to one height means checking the next
    // panel's top.
    bodyPanel = panel(this, 0, 132, 685, 311, colours::teal);
    buildReadouts();
    buildChart();
    buildGoodDays();
    statusPanel = panel(this, 0, 444, 685, 25, QColor(), true);
    statusCaption = label(statusPanel, QStringLiteral("节拍星  双人生物节律择日"), 6, 6, QColor());
    // One repeat timer for each direction. They are only prepared here, with the first delay as
    // their interval; building the window starts neither.
    forwardRepeat = new QTimer(this);
    forwardRepeat->setInterval(kRepeatDelayMs);
    backRepeat = new QTimer(this);
    backRepeat->setInterval(kRepeatDelayMs);
}

void MainWindow::buildToolBar()
{
    toolBar = panel(this, 0, 0, 685, 28, QColor(), true);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    // A changed copy: the new brush takes effect only when the palette is set again below.
    QPalette palette = toolBar->palette();
    // Runs across the bar's full 685 pixels, from dark on the left to light on the right; a wider
    // bar needs a longer gradient.
    QLinearGradient gradient(0, 0, 685, 0);
    gradient.setColorAt(0, QColor(0, 96, 128));
    gradient.setColorAt(1, QColor(160, 210, 210));
    palette.setBrush(QPalette::Window, gradient);
    toolBar->setPalette(palette);
    // A plain child widget does not paint its palette background unless asked to, and the gradient
    // would not show.
    toolBar->setAutoFillBackground(true);

    // Each row holds the address of a window member, so the loop can create the button and store
    // it there. The order of the rows is the order on the bar, from left to right. A new tool
    // needs a row here and a member to point at.
    const struct {
        QToolButton** button;
        ToolIcon icon;
        const char* tip;
    } tools[] = {
        {&exitButton, ToolIcon::Exit, "退出"},       {&rosterButton, ToolIcon::Roster, "人员管理"},
        {&cycleButton, ToolIcon::Cycle, "月经周期"}, {&saveButton, ToolIcon::Save, "保存好日子"},
        {&helpButton, ToolIcon::Help, "使用说明"},
    };
    // Buttons stand edge to edge, as the step equals their width: 2, 27, 52, 77 and 102.
    int x = 2;
    for (const auto& tool : tools) {
        auto* button = new QToolButton(toolBar);
        button->setGeometry(x, 1, 25, 25);
        button->setAutoRaise(true);
        button->setIcon(toolIcon(tool.icon));
        button->setIconSize(QSize(19, 19));
        // The tips are plain char strings in the table, so they are decoded as UTF-8 explicitly.
        button->setToolTip(QString::fromUtf8(tool.tip));
        *tool.button = button;
        x += 25;
    }
}

// Lays out two rows: party A with the query date above, party B with the span and the floor below.
// Both parties start switched on, and the picker texts are placeholders until a person is chosen
// or typed.
void MainWindow::buildInputs()
{
    inputPanel = panel(this, 0, 28, 685, 78, colours::teal);
    const QColor white = colours::white;

    partyACheck = new QCheckBox(inputPanel);
    partyACheck->setGeometry(36, 12, 17, 20);
    partyACheck->setChecked(true);
    personAPicker = personPicker(inputPanel, QStringLiteral("甲方生日"), 57, 13);
    birthdayAField = datePicker(inputPanel, 138, 12, true);
    queryDateCaption = label(inputPanel, QStringLiteral("查询日期:"), 284, 16, white);
    queryDateField = datePicker(inputPanel, 342, 12, false);
    queryDateField->setToolTip(QStringLiteral("请输入开始查询日期"));

    partyBCheck = new QCheckBox(inputPanel);
    partyBCheck->setGeometry(36, 48, 17, 20);
    partyBCheck->setChecked(true);
    personBPicker = personPicker(inputPanel, QStringLiteral("乙方生日"), 57, 48);
    birthdayBField = datePicker(inputPanel, 138, 47, true);
    // The fields get a function instead of a number, so the year is asked for when it is needed
    // and not fixed while the window is built.
    for (DateField* field : {birthdayAField, birthdayBField, queryDateField}) {
        field->setCurrentYear([this] { return currentYear(); });
    }
    spanCaption = label(inputPanel, QStringLiteral("查多少天?"), 284, 49, white);
    // The local pointer keeps the SpokenField type for the stepWith call below.
    auto* span = new SpokenField(QStringLiteral("365"), inputPanel);
    spanBox = span;
    spanBox->setGeometry(342, 45, 97, 21);
    spanBox->setFont(songti(13));
    spanBox->setToolTip(QStringLiteral("请输入查询天数(1~999)"));
    // The limits 1 and 999 are those the tooltip promises; change them together.
    spanSpinner = new UpDown(1, 999, 30, inputPanel);
    // Lies inside the box's right edge: 342 + 97 - 15 = 424, and one pixel lower and two shorter
    // than the box, so the box's border stays visible. Being created after the box, it is stacked
    // above it.
    spanSpinner->setGeometry(342 + 97 - 15, 46, 15, 19);
    span->stepWith(spanSpinner);
    floorCaption = label(inputPanel, QStringLiteral("设置分数下限:"), 486, 49, white);
    auto* floor = new SpokenField(QStringLiteral("100"), inputPanel);
    floorBox = floor;
    floorBox->setGeometry(568, 45, 45, 21);
    floorBox->setFont(songti(13));
    // These are only the outer limits. floorSpinnerClicked narrows the position further, according
    // to the full score.
    floorSpinner = new UpDown(0, 100, 1, inputPanel);
    // Placed as the span's spinner is, at 568 + 45 - 15 = 598.
    floorSpinner->setGeometry(568 + 45 - 15, 46, 15, 19);
    floor->stepWith(floorSpinner);

    // One menu and one action serve both pickers; the window owns them.
    auto* menu = new QMenu(this);
    rosterAction = menu->addAction(QStringLiteral("人员管理"));
    rosterAction->setObjectName(QStringLiteral("rosterAction"));
    // A picker and its line edit are separate widgets, and a right click on the text goes to the
    // line edit. Both need the custom policy, or the text part would open its standard editing
    // menu instead.
    for (QComboBox* picker : {personAPicker, personBPicker}) {
        picker->setContextMenuPolicy(Qt::CustomContextMenu);
        // The point arrives in the coordinates of the widget that sent the signal, so each
        // connection maps it through its own sender. The pointers are captured by value because
        // the loop variable is gone when the menu opens.
        connect(picker, &QWidget::customContextMenuRequested, this,
                [menu, picker](const QPoint& at) { menu->popup(picker->mapToGlobal(at)); });
        picker->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(
            picker->lineEdit(), &QWidget::customContextMenuRequested, this,
            [menu, picker](const QPoint& at) { menu->popup(picker->lineEdit()->mapToGlobal(at)); });
    }
}

// Lays captions and boxes in one row from left to right, each starting where the one before it
// ends. A longer caption therefore pushes everything after it to the right, and the row must still
// fit within 685 pixels.
void MainWindow::buildComparison()
{
    comparisonPanel = panel(this, 0, 105, 685, 25, QColor());
    int x = 4;
    // Moves x past a widget and leaves one free pixel. QRect::right() is the last pixel inside, so
    // a box 74 wide at x ends at x + 73 and the next control starts at x + 75. The widget must
    // have its final geometry before this call.
    auto next = [&x](QWidget* widget) { x = widget->geometry().right() + 2; };
    gapCaption = label(comparisonPanel, QStringLiteral("出生日相隔:"), x, 6, QColor());
    next(gapCaption);
    // Dashes stand for "nothing to compare" until a comparison fills the boxes; a placeholder with
    // any other character would be spoken literally.
    gapBox = comparisonBox(comparisonPanel, QStringLiteral("-----"), x, 74);
    next(gapBox);
    intellectualOffsetCaption =
        label(comparisonPanel, QStringLiteral("天. 智力同步隔:"), x, 6, QColor());
    next(intellectualOffsetCaption);
    intellectualOffsetBox = comparisonBox(comparisonPanel, QStringLiteral("----"), x, 46);
    next(intellectualOffsetBox);
    physicalOffsetCaption =
        label(comparisonPanel, QStringLiteral("天. 体力同步隔:"), x, 6, QColor());
    next(physicalOffsetCaption);
    physicalOffsetBox = comparisonBox(comparisonPanel, QStringLiteral("----"), x, 46);
    next(physicalOffsetBox);
    emotionalOffsetCaption =
        label(comparisonPanel, QStringLiteral("天. 情绪同步隔:"), x, 6, QColor());
    next(emotionalOffsetCaption);
    emotionalOffsetBox = comparisonBox(comparisonPanel, QStringLiteral("----"), x, 46);
    next(emotionalOffsetBox);
    fullScoreCaption = label(comparisonPanel, QStringLiteral("天. 满分:"), x, 6, QColor());
    next(fullScoreCaption);
    // Starts with a number, not dashes: floorBoxChanged and floorSpinnerClicked read this box
    // through boxNumber, without typedNumber's catch.
    fullScoreBox = comparisonBox(comparisonPanel, QStringLiteral("100"), x, 34);
    next(fullScoreBox);
    fullScoreUnit = label(comparisonPanel, QStringLiteral("分."), x, 6, QColor());
}

// Builds the same block for each party through a local function, then files the labels under their
// member names and groups them into readoutsA and readoutsB.
void MainWindow::buildReadouts()
{
    readoutPanel = panel(bodyPanel, 3, 12, 124, 256, colours::teal, true);
    const QColor white = colours::white;
    // Creates one party's block with its top edge at the given height. The pointers are references
    // and the arrays are passed by address, so the new labels land in the caller's variables.
    auto party = [&](int top, QCheckBox*& toggle, const QString& caption, QLabel*& daysLabel,
                     QLabel*& days, QLabel*& unit, QLabel* rowLabels[3], QLabel* phases[3],
                     QLabel* swatches[3], QLabel* percents[3],
                     const std::array<QColor, 3>& swatchColours) {
        toggle = new QCheckBox(caption, readoutPanel);
        toggle->setGeometry(4, top, 110, 18);
        toggle->setChecked(true);
        widgets::setTextColour(toggle, colours::lime);
        daysLabel = label(readoutPanel, QStringLiteral("出生天数:"), 4, top + 20, white);
        days = readout(readoutPanel, 60, top + 20, 44, white);
        unit = label(readoutPanel, QStringLiteral("天."), 104, top + 20, white);
        // This order, intellectual, physical, emotional, fixes what index 0, 1 and 2 mean in every
        // array here, the swatch colours included. Reordering it means changing the assignments
        // below too.
        const QString names[3] = {QStringLiteral("智力节律"), QStringLiteral("体力节律"),
                                  QStringLiteral("情绪节律")};
        for (int i = 0; i < 3; ++i) {
            // Rows are 16 apart below the days line: a block at 4 has them at 42, 58 and 74, a
            // block at 96 at 134, 150 and 166.
            const int y = top + 38 + 16 * i;
            rowLabels[i] = label(readoutPanel, names[i], 4, y, white);
            phases[i] = readout(readoutPanel, 53, y, 19, white);
            // Keeps the text against the swatch: the label ends at 53 + 19 = 72 and the swatch
            // begins at 75.
            phases[i]->setAlignment(Qt::AlignRight);
            swatches[i] = widgets::swatch(readoutPanel, 75, y + 2, swatchColours[i]);
            percents[i] = readout(readoutPanel, 87, y, 36, white);
        }
    };
    QLabel* rowsA[3];
    QLabel* phasesA[3];
    QLabel* swatchesA[3];
    QLabel* percentsA[3];
    party(4, displayACheck, QStringLiteral("甲方"), daysCaptionA, daysLivedA, daysUnitA, rowsA,
          phasesA, swatchesA, percentsA, colours::partyA);
    // Unpacks by index: 0 intellectual, 1 physical, 2 emotional. The arrays are local and end with
    // this function; the labels live on under the panel.
    intellectualCaptionA = rowsA[0], physicalCaptionA = rowsA[1], emotionalCaptionA = rowsA[2];
    intellectualPhaseA = phasesA[0], physicalPhaseA = phasesA[1], emotionalPhaseA = phasesA[2];
    intellectualSwatchA = swatchesA[0], physicalSwatchA = swatchesA[1],
    emotionalSwatchA = swatchesA[2];
    intellectualPercentA = percentsA[0], physicalPercentA = percentsA[1],
    emotionalPercentA = percentsA[2];

    QLabel* rowsB[3];
    QLabel* phasesB[3];
    QLabel* swatchesB[3];
    QLabel* percentsB[3];
    // Party A's last row, at 74 and 14 high, ends at 88, which leaves a small gap before this
    // block.
    party(96, displayBCheck, QStringLiteral("乙方"), daysCaptionB, daysLivedB, daysUnitB, rowsB,
          phasesB, swatchesB, percentsB, colours::partyB);
    intellectualCaptionB = rowsB[0], physicalCaptionB = rowsB[1], emotionalCaptionB = rowsB[2];
    intellectualPhaseB = phasesB[0], physicalPhaseB = phasesB[1], emotionalPhaseB = phasesB[2];
    intellectualSwatchB = swatchesB[0], physicalSwatchB = swatchesB[1],
    emotionalSwatchB = swatchesB[2];
    intellectualPercentB = percentsB[0], physicalPercentB = percentsB[1],
    emotionalPercentB = percentsB[2];
    // Copies the label pointers, so it has to come after every assignment above. party() hands
    // these groups to the handlers, which use them to clear a hidden party's figures.
    readoutsA = {{intellectualPhaseA, physicalPhaseA, emotionalPhaseA},
                 {intellectualPercentA, physicalPercentA, emotionalPercentA},
                 daysLivedA};
    readoutsB = {{intellectualPhaseB, physicalPhaseB, emotionalPhaseB},
                 {intellectualPercentB, physicalPercentB, emotionalPercentB},
                 daysLivedB};

    // Left unticked, unlike the two party toggles, as a new check box is off by default.
    displayCombinedCheck = new QCheckBox(QStringLiteral("综合"), readoutPanel);
    displayCombinedCheck->setGeometry(4, 196, 110, 18);
    widgets::setTextColour(displayCombinedCheck, colours::aqua);
    combinedCaption = label(readoutPanel, QStringLiteral("综合节律:"), 4, 220, white);
    combinedSwatch = widgets::swatch(readoutPanel, 62, 222, colours::red);
    combinedPercentLabel = readout(readoutPanel, 76, 220, 46, white);
}

// Places the chart in its frame, the two labels that lie over it, and the step buttons below. The
// buttons belong to bodyPanel, so their positions count from there and not from the frame.
void MainWindow::buildChart()
{
    chartFrame = panel(bodyPanel, 129, 9, 435, 266, colours::navy);
    // The image is two pixels smaller than its frame each way and sits at 1, 1, so the navy panel
    // shows as an even one-pixel edge. A drawn frame would add its own border.
    chartFrame->setFrameShape(QFrame::NoFrame);
    chartImage = new ChartImage(QSize(433, 264), chartFrame);
    chartImage->setGeometry(1, 1, 433, 264);
    // The score and the date are siblings of the image, created after it and so stacked above it;
    // created earlier, they would be hidden behind it.
    chartScoreLabel = readout(chartFrame, 212, 3, 24, colours::white);
    chartScoreLabel->setText(QString());
    chartDateLabel = readout(chartFrame, 195, 249, 70, colours::white);
    chartDateLabel->setText(QString());

    // HoldButtons, since a step repeats for as long as the button is held down.
    backButton = new HoldButton(QStringLiteral("<<"), bodyPanel);
    backButton->setGeometry(261, 280, 46, 25);
    forwardButton = new HoldButton(QStringLiteral(">>"), bodyPanel);
    forwardButton->setGeometry(385, 280, 48, 25);
}

// Builds the right-hand column: the editable day list, its exception notice, the sorting choice,
// the score and the cycle switch.
void MainWindow::buildGoodDays()
{
    goodDayPanel = panel(bodyPanel, 566, 18, 112, 253, colours::teal, true);
    goodDayCaption = label(goodDayPanel, QStringLiteral("选择好日子     ↓"), 4, 6, colours::lime);
    goodDayList = new QComboBox(goodDayPanel);
    goodDayList->setEditable(true);
    // Return in the field must not add the typed text as a good day.
    goodDayList->setInsertPolicy(QComboBox::NoInsert);
    goodDayList->setGeometry(4, 24, 104, 20);
    // A narrow drop-down arrow leaves room for a whole entry ("99  2002-10-10").
    goodDayList->setStyleSheet(QStringLiteral("QComboBox { padding-left: 1px; padding-right: 0px; }"
                                              "QComboBox::drop-down { width: 13px; }"));
    // The model asks for the current year through the function whenever it needs it, and the
    // window owns the model.
    goodDayModel_ = new GoodDayModel([this] { return currentYear(); }, this);
    goodDayList->setModel(goodDayModel_);
    goodDayList->setMaxVisibleItems(20);
    // Set after the model, since installing a model can change the current entry and with it the
    // text in the field.
    goodDayList->setEditText(QStringLiteral("99 2002-10-10"));
    queryExceptionLabel =
        label(goodDayPanel, QStringLiteral("  查询日例外！"), 4, 50, colours::yellow);
    // Hidden at the start, so that the notice shows only once something calls for it.
    queryExceptionLabel->hide();
    // The positions carry meaning: orderGroupClicked takes index 0 as sorting by score, so the
    // captions must keep this order.
    orderGroup =
        new RadioGroup({QStringLiteral("按评分排序"), QStringLiteral("按日期排序")}, goodDayPanel);
    orderGroup->setGeometry(4, 70, 104, 54);
    widgets::setTextColour(orderGroup, colours::lime);
    // Starts sorted by date.
    orderGroup->setItemIndex(1);
    scoreCaption = label(goodDayPanel, QStringLiteral("评分:"), 8, 138, colours::white);
    // Read as its own text (Qt's plain box reports its selection one short).
    scoreBox = new SpokenField(QStringLiteral("100"), goodDayPanel);
    scoreBox->setGeometry(42, 134, 40, 21);
    scoreBox->setReadOnly(true);
    scoreBox->setFont(songti(13));
    scoreUnit = label(goodDayPanel, QStringLiteral("分."), 86, 138, colours::white);
    cycleCheck = new QCheckBox(QStringLiteral(" 月经周期"), goodDayPanel);
    cycleCheck->setGeometry(4, 170, 104, 18);
    widgets::setTextColour(cycleCheck, colours::white);
    {
        // The tick is drawn in the text colour: kept dark on the box's white.
        QPalette palette = cycleCheck->palette();
        // Only these two roles are replaced in the copied palette; the others stay as the check
        // box already has them.
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Base, Qt::white);
        cycleCheck->setPalette(palette);
    }
}
