// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls, placed as the layout gives them.
#include "GoodDayModel.h"
#include "Unit1.h"
#include "toolkit/ChartImage.h"
#include "toolkit/DateField.h"
#include "toolkit/Fonts.h"
#include "toolkit/HoldButton.h"
#include "toolkit/Palette.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/SpokenField.h"
#include "toolkit/ToolIcons.h"
#include "toolkit/UpDown.h"
#include "toolkit/Widgets.h"

#include <QAction>
#include <QLinearGradient>
#include <QMenu>

using widgets::label;
using widgets::panel;

namespace {

// Builds the main window's widgets at fixed pixel positions and stores them in the members that
// the redraw and navigation code reads and writes. buildLayout sets the window's size and font,
// then calls the other build methods; the last three hang their panels on Panel4, which therefore
// has to be created before them. Small helper functions give the readouts, comparison boxes, date
// fields and name pickers a common look. Most texts set here are starting values: the redraw later
// fills the readouts and the good-day list.
QLabel* readout(QWidget* parent, int x, int y, int width, const QColor& colour)
{
    // Starts with the same single blank that ReadoutGroup::clear puts back when a party's values
    // are taken away.
    auto* result = new QLabel(QStringLiteral(" "), parent);
    result->setGeometry(x, y, width, 14);
    widgets::setTextColour(result, colour);
    return result;
}

QLineEdit* comparisonBox(QWidget* parent, const QString& text, int x, int width)
{
    auto* box = new SpokenField(text, parent);
    // With one party the boxes show dashes: there is nothing to compare.
    box->setSpokenText([](const QString& shown) {
        // A text made up of dashes alone is spoken as "无": "-----" has five dashes in five
        // characters. "-5" has one in two and is spoken as shown, and the size test keeps an empty
        // box from counting as all dashes.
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

DateField* datePicker(QWidget* parent, int x, int y, bool spinStyle)
{
    auto* picker = new DateField(parent);
    picker->setGeometry(x, y, 97, 21);
    // A spin-style field has no calendar popup. The two birthdays use that style; the query date
    // opens a calendar.
    picker->setCalendarPopup(!spinStyle);
    picker->setFont(songti(13));
    return picker;
}

QComboBox* personPicker(QWidget* parent, const QString& text, int x, int y)
{
    auto* box = new QComboBox(parent);
    // Has to come before setEditText and lineEdit(): a combo box that is not editable has no line
    // edit, and lineEdit() would return null.
    box->setEditable(true);
    // A name typed and confirmed with Enter stays in the edit field and is not added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setGeometry(x, y, 79, 20);
    box->setEditText(text);
    box->setToolTip(QStringLiteral("请选择姓名"));
    box->setCursor(Qt::PointingHandCursor);
    widgets::setBoxColour(box, colours::lime);
    widgets::setBoxColour(box->lineEdit(), colours::lime);
    return box;
}

} // namespace

void MainWindow::buildLayout()
{
    setWindowTitle(QStringLiteral("欢迎您使用查询软件V3.32"));
    setFixedSize(685, 469);
    // A fixed single border: the system menu, minimise and close, no
    // maximise and no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Set before any child exists, so that the children inherit it from the start. buildComparison
    // places each widget by the width of the one before it, so a later font change would not move
    // them.
    setFont(songti(12));
    buildToolBar();
    buildInputs();
    buildComparison();
    // Parent of the panels made by the next three calls. It spans y 132 to 442, which leaves one
    // pixel row before Panel8 at 444.
    Panel4 = panel(this, 0, 132, 685, 311, colours::teal);
    buildReadouts();
    buildChart();
    buildGoodDays();
    Panel8 = panel(this, 0, 444, 685, 25, QColor(), true);
    Panel8Caption = label(Panel8, QStringLiteral("节拍星  双人生物节律择日"), 6, 6, QColor());
    Timer1 = new QTimer(this);
    // The timers are set to the first, longer-standing delay but not started. Pressing a button
    // starts its timer, and the first tick switches it to kRepeatIntervalMs.
    Timer1->setInterval(kRepeatDelayMs);
    Timer2 = new QTimer(this);
    Timer2->setInterval(kRepeatDelayMs);
}

void MainWindow::buildToolBar()
{
    Panel1 = panel(this, 0, 0, 685, 28, QColor(), true);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    QPalette palette = Panel1->palette();
    // The gradient runs over the panel's full width of 685, so both end colours fall exactly on
    // its edges.
    QLinearGradient gradient(0, 0, 685, 0);
    gradient.setColorAt(0, QColor(0, 96, 128));
    gradient.setColorAt(1, QColor(160, 210, 210));
    palette.setBrush(QPalette::Window, gradient);
    Panel1->setPalette(palette);
    // Without this a child widget does not fill itself with its palette's Window brush, and the
    // gradient would not show.
    Panel1->setAutoFillBackground(true);

    // Each row holds the address of a member, so the loop can store the new button in it. The
    // rows' order is the order on screen, which differs from the members' numbering.
    const struct {
        QToolButton** button;
        ToolIcon icon;
        const char* tip;
    } tools[] = {
        {&SpeedButton1, ToolIcon::Exit, "退出"},      {&SpeedButton3, ToolIcon::Roster, "人员管理"},
        {&SpeedButton4, ToolIcon::Cycle, "月经周期"}, {&SpeedButton5, ToolIcon::Save, "保存好日子"},
        {&SpeedButton2, ToolIcon::Help, "使用说明"},
    };
    int x = 2;
    for (const auto& tool : tools) {
        auto* button = new QToolButton(Panel1);
        button->setGeometry(x, 1, 25, 25);
        button->setAutoRaise(true);
        button->setIcon(toolIcon(tool.icon));
        button->setIconSize(QSize(19, 19));
        button->setToolTip(QString::fromUtf8(tool.tip));
        *tool.button = button;
        // Step and button width are both 25, so the five buttons touch: x is 2, 27, 52, 77 and
        // 102.
        x += 25;
    }
}

void MainWindow::buildInputs()
{
    Panel2 = panel(this, 0, 28, 685, 78, colours::teal);
    const QColor white = colours::white;

    CheckBox3 = new QCheckBox(Panel2);
    CheckBox3->setGeometry(36, 12, 17, 20);
    // Both parties start ticked. Button4Click compares the birthdays when CheckBox3 and CheckBox4
    // agree and shows dashes when they differ.
    CheckBox3->setChecked(true);
    ComboBox2 = personPicker(Panel2, QStringLiteral("甲方生日"), 57, 13);
    DateTimePicker1 = datePicker(Panel2, 138, 12, true);
    Label16 = label(Panel2, QStringLiteral("查询日期:"), 284, 16, white);
    DateTimePicker3 = datePicker(Panel2, 342, 12, false);
    DateTimePicker3->setToolTip(QStringLiteral("请输入开始查询日期"));

    CheckBox4 = new QCheckBox(Panel2);
    CheckBox4->setGeometry(36, 48, 17, 20);
    CheckBox4->setChecked(true);
    ComboBox3 = personPicker(Panel2, QStringLiteral("乙方生日"), 57, 48);
    DateTimePicker2 = datePicker(Panel2, 138, 47, true);
    // Runs once all three fields exist. Each gets a function and not a number, so the year can be
    // asked for again while the program runs.
    for (DateField* field : {DateTimePicker1, DateTimePicker2, DateTimePicker3}) {
        field->setCurrentYear([this] { return currentYear(); });
    }
    Label17 = label(Panel2, QStringLiteral("查多少天?"), 284, 49, white);
    // rangeScan reads this text as the number of days to scan; zero or less ends the scan with no
    // new entries.
    auto* span = new SpokenField(QStringLiteral("365"), Panel2);
    Edit6 = span;
    Edit6->setGeometry(342, 45, 97, 21);
    Edit6->setFont(songti(13));
    Edit6->setToolTip(QStringLiteral("请输入查询天数(1~999)"));
    UpDown1 = new UpDown(1, 999, 30, Panel2);
    // Lies over the right end of Edit6: 342 + 97 - 15 = 424. Qt stacks later siblings on top, so
    // the arrows must be created after the field they cover; UpDown2 and Edit7 follow the same
    // rule.
    UpDown1->setGeometry(342 + 97 - 15, 46, 15, 19);
    span->stepWith(UpDown1);
    Label18 = label(Panel2, QStringLiteral("设置分数下限:"), 486, 49, white);
    // The lowest score wanted, from 0 to 100. Button4Click replaces it with a default worked out
    // from the pair's full score.
    auto* floor = new SpokenField(QStringLiteral("100"), Panel2);
    Edit7 = floor;
    Edit7->setGeometry(568, 45, 45, 21);
    Edit7->setFont(songti(13));
    UpDown2 = new UpDown(0, 100, 1, Panel2);
    UpDown2->setGeometry(568 + 45 - 15, 46, 15, 19);
    floor->stepWith(UpDown2);

    auto* menu = new QMenu(this);
    N1 = menu->addAction(QStringLiteral("人员管理"));
    N1->setObjectName(QStringLiteral("N1"));
    for (QComboBox* picker : {ComboBox2, ComboBox3}) {
        picker->setContextMenuPolicy(Qt::CustomContextMenu);
        // The pointers are captured by value, because the loop variable is gone by the time the
        // signal arrives.
        connect(picker, &QWidget::customContextMenuRequested, this,
                [menu, picker](const QPoint& at) { menu->popup(picker->mapToGlobal(at)); });
        // The line edit is a widget of its own with its own standard menu, so it needs the same
        // policy. The signal gives the point in the sender's coordinates, hence the mapping
        // through the line edit here and through the picker above.
        picker->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(
            picker->lineEdit(), &QWidget::customContextMenuRequested, this,
            [menu, picker](const QPoint& at) { menu->popup(picker->lineEdit()->mapToGlobal(at)); });
    }
}

void MainWindow::buildComparison()
{
    Panel3 = panel(this, 0, 105, 685, 25, QColor());
    int x = 4;
    // QRect::right() is left + width - 1, so adding 2 leaves one free pixel. Edit1 is 74 wide:
    // placed at x 70 it ends at 143, and the next label starts at 145. The calls depend on each
    // other and must stay in left-to-right order.
    auto next = [&x](QWidget* widget) { x = widget->geometry().right() + 2; };
    Label91 = label(Panel3, QStringLiteral("出生日相隔:"), x, 6, QColor());
    next(Label91);
    Edit1 = comparisonBox(Panel3, QStringLiteral("-----"), x, 74);
    next(Edit1);
    Label92 = label(Panel3, QStringLiteral("天. 智力同步隔:"), x, 6, QColor());
    next(Label92);
    Edit2 = comparisonBox(Panel3, QStringLiteral("----"), x, 46);
    next(Edit2);
    Label93 = label(Panel3, QStringLiteral("天. 体力同步隔:"), x, 6, QColor());
    next(Label93);
    Edit3 = comparisonBox(Panel3, QStringLiteral("----"), x, 46);
    next(Edit3);
    Label94 = label(Panel3, QStringLiteral("天. 情绪同步隔:"), x, 6, QColor());
    next(Label94);
    Edit4 = comparisonBox(Panel3, QStringLiteral("----"), x, 46);
    next(Edit4);
    Label95 = label(Panel3, QStringLiteral("天. 满分:"), x, 6, QColor());
    next(Label95);
    Edit5 = comparisonBox(Panel3, QStringLiteral("100"), x, 34);
    next(Edit5);
    Label96 = label(Panel3, QStringLiteral("分."), x, 6, QColor());
}

void MainWindow::buildReadouts()
{
    Panel7 = panel(Panel4, 3, 12, 124, 256, colours::teal, true);
    const QColor white = colours::white;
    // Builds one party's block from its top edge and hands the widgets back through the references
    // and arrays. With top 4 the rhythm rows stand at y 42, 58 and 74; with top 96 at 134, 150 and
    // 166, so the blocks do not overlap.
    auto party = [&](int top, QCheckBox*& toggle, const QString& caption, QLabel*& daysLabel,
                     QLabel*& days, QLabel*& unit, QLabel* rowLabels[3], QLabel* phases[3],
                     QLabel* swatches[3], QLabel* percents[3],
                     const std::array<QColor, 3>& swatchColours) {
        toggle = new QCheckBox(caption, Panel7);
        toggle->setGeometry(4, top, 110, 18);
        toggle->setChecked(true);
        widgets::setTextColour(toggle, colours::lime);
        daysLabel = label(Panel7, QStringLiteral("出生天数:"), 4, top + 20, white);
        days = readout(Panel7, 60, top + 20, 44, white);
        unit = label(Panel7, QStringLiteral("天."), 104, top + 20, white);
        // This order must match the intellectual, physical, emotional order in ReadoutGroup::show,
        // or the numbers would stand beside the wrong captions.
        const QString names[3] = {QStringLiteral("智力节律"), QStringLiteral("体力节律"),
                                  QStringLiteral("情绪节律")};
        for (int i = 0; i < 3; ++i) {
            const int y = top + 38 + 16 * i;
            rowLabels[i] = label(Panel7, names[i], 4, y, white);
            phases[i] = readout(Panel7, 53, y, 19, white);
            phases[i]->setAlignment(Qt::AlignRight);
            swatches[i] = widgets::swatch(Panel7, 75, y + 2, swatchColours[i]);
            percents[i] = readout(Panel7, 87, y, 36, white);
        }
    };
    QLabel* rowsA[3];
    QLabel* phasesA[3];
    QLabel* swatchesA[3];
    QLabel* percentsA[3];
    party(4, CheckBox1, QStringLiteral("甲方"), Label81, Label37, Label19, rowsA, phasesA,
          swatchesA, percentsA, colours::partyA);
    Label82 = rowsA[0], Label83 = rowsA[1], Label84 = rowsA[2];
    Label31 = phasesA[0], Label32 = phasesA[1], Label33 = phasesA[2];
    Label7 = swatchesA[0], Label8 = swatchesA[1], Label9 = swatchesA[2];
    Label1 = percentsA[0], Label2 = percentsA[1], Label3 = percentsA[2];

    QLabel* rowsB[3];
    QLabel* phasesB[3];
    QLabel* swatchesB[3];
    QLabel* percentsB[3];
    party(96, CheckBox2, QStringLiteral("乙方"), Label85, Label38, Label20, rowsB, phasesB,
          swatchesB, percentsB, colours::partyB);
    Label86 = rowsB[0], Label87 = rowsB[1], Label88 = rowsB[2];
    Label34 = phasesB[0], Label35 = phasesB[1], Label36 = phasesB[2];
    Label10 = swatchesB[0], Label11 = swatchesB[1], Label12 = swatchesB[2];
    Label4 = percentsB[0], Label5 = percentsB[1], Label6 = percentsB[2];
    // Copies the label pointers, so it has to follow the assignments above. The order is phases,
    // percentages, then the day count.
    readoutsA = {{Label31, Label32, Label33}, {Label1, Label2, Label3}, Label37};
    readoutsB = {{Label34, Label35, Label36}, {Label4, Label5, Label6}, Label38};

    // Left unticked, so chartPass starts without the combined curve. Its percentage in Label40 is
    // written by rangeScan whatever the tick says.
    CheckBox5 = new QCheckBox(QStringLiteral("综合"), Panel7);
    CheckBox5->setGeometry(4, 196, 110, 18);
    widgets::setTextColour(CheckBox5, colours::aqua);
    Label15 = label(Panel7, QStringLiteral("综合节律:"), 4, 220, white);
    Label13 = widgets::swatch(Panel7, 62, 222, colours::red);
    Label40 = readout(Panel7, 76, 220, 46, white);
}

void MainWindow::buildChart()
{
    Panel6 = panel(Panel4, 129, 9, 435, 266, colours::navy);
    Panel6->setFrameShape(QFrame::NoFrame);
    Image1 = new ChartImage(QSize(433, 264), Panel6);
    Image1->setGeometry(1, 1, 433, 264);
    // Created after Image1 so that it lies above the picture. FormPaint places it again from the
    // panel's width: 435 / 2 - 5 = 212, the same x as here; for Label29 it is 217 - 22 = 195.
    Label43 = readout(Panel6, 212, 3, 24, colours::white);
    Label43->setText(QString());
    Label29 = readout(Panel6, 195, 249, 70, colours::white);
    Label29->setText(QString());

    Button2 = new HoldButton(QStringLiteral("<<"), Panel4);
    Button2->setGeometry(261, 280, 46, 25);
    Button3 = new HoldButton(QStringLiteral(">>"), Panel4);
    Button3->setGeometry(385, 280, 48, 25);
}

void MainWindow::buildGoodDays()
{
    Panel9 = panel(Panel4, 566, 18, 112, 253, colours::teal, true);
    Label30 = label(Panel9, QStringLiteral("选择好日子     ↓"), 4, 6, colours::lime);
    ComboBox1 = new QComboBox(Panel9);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setGeometry(4, 24, 104, 20);
    // A narrow drop-down arrow leaves room for a whole entry ("99  2002-10-10").
    ComboBox1->setStyleSheet(QStringLiteral("QComboBox { padding-left: 1px; padding-right: 0px; }"
                                            "QComboBox::drop-down { width: 13px; }"));
    goodDayModel_ = new GoodDayModel([this] { return currentYear(); }, this);
    ComboBox1->setModel(goodDayModel_);
    ComboBox1->setMaxVisibleItems(20);
    // Just a starting text; the list's entries come from the model when setGoodDays swaps them in.
    ComboBox1->setEditText(QStringLiteral("99 2002-10-10"));
    Label14 = label(Panel9, QStringLiteral("  查询日例外！"), 4, 50, colours::yellow);
    // queryDateNotice shows it when the floor is above the selected entry's score: floor 80 with
    // score 75 shows it, score 80 does not.
    Label14->hide();
    RadioGroup1 =
        new RadioGroup({QStringLiteral("按评分排序"), QStringLiteral("按日期排序")}, Panel9);
    RadioGroup1->setGeometry(4, 70, 104, 54);
    widgets::setTextColour(RadioGroup1, colours::lime);
    // Index 1 keeps the entries in the order the scan appended them; setGoodDays sorts them for
    // index 0.
    RadioGroup1->setItemIndex(1);
    Label41 = label(Panel9, QStringLiteral("评分:"), 8, 138, colours::white);
    // Read as its own text (Qt's plain box reports its selection one short).
    Edit9 = new SpokenField(QStringLiteral("100"), Panel9);
    Edit9->setGeometry(42, 134, 40, 21);
    // Filled by rangeScan with the chart date's score, which chartPass then copies to Label43
    // above the chart.
    Edit9->setReadOnly(true);
    Edit9->setFont(songti(13));
    Label42 = label(Panel9, QStringLiteral("分."), 86, 138, colours::white);
    CheckBox6 = new QCheckBox(QStringLiteral(" 月经周期"), Panel9);
    CheckBox6->setGeometry(4, 170, 104, 18);
    widgets::setTextColour(CheckBox6, colours::white);
    {
        // The tick is drawn in the text colour: kept dark on the box's white.
        QPalette palette = CheckBox6->palette();
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Base, Qt::white);
        CheckBox6->setPalette(palette);
    }
}
