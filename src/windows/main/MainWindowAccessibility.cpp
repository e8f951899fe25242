// SPDX-License-Identifier: GPL-3.0-or-later
// Names, descriptions, roles and the Tab order of the four windows.
#include "Accessibility.h"

#include "ChartImage.h"
#include "HoldButton.h"
#include "MainWindow.h"
#include "MainWindowKeyboard.h"
#include "RadioGroup.h"
#include "widgets/FocusRing.h"
#include "widgets/UpDown.h"
#include "windows/cycle/CycleWindow.h"
#include "windows/help/HelpWindow.h"
#include "windows/roster/RosterEditor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QShortcut>

namespace accessibility {

namespace {

// Qt reports the main window and the year window, plain widgets, as
// fillers, the panels as frames, the spinners as fillers and the links as
// labels; here they get the roles of what they are. (The chart, a picture
// read as lines, is ChartImage's own: SpokenLines.)
QAccessibleInterface* roleFactory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    if (className == QLatin1String("MainWindow") || className == QLatin1String("YearWindow")) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String("QFrame")) {
        // The panels that group the controls: the tool bar, the bottom bar
        // and the panes between them.
        const QString name = widget->objectName();
        const QAccessible::Role role = name == QLatin1String("toolBar") ? QAccessible::ToolBar
                                       : name == QLatin1String("statusPanel")
                                           ? QAccessible::StatusBar
                                           : QAccessible::Pane;
        return new QAccessibleWidget(widget, role);
    }
    if (className == QLatin1String("LinkLabel")) {
        return new QAccessibleWidget(widget, QAccessible::Link);
    }
    if (className == QLatin1String("UpDown")) {
        return new QAccessibleWidget(widget, QAccessible::SpinBox);
    }
    return nullptr;
}

} // namespace

void installRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

namespace {

void name(QWidget* control, const char* text)
{
    control->setAccessibleName(QString::fromUtf8(text));
}

// A caption that labels a field: the field takes the caption's words,
// without the colon, as its name.
void label(QLabel* caption, QWidget* field, const char* text)
{
    caption->setBuddy(field);
    name(field, text);
}

// A label a screen reader reads for a field that has no caption of its own
// on screen (the person pickers stand without one).
void hiddenLabel(QWidget* parent, QWidget* field, const char* text)
{
    auto* caption = new QLabel(QString::fromUtf8(text), parent);
    caption->hide();
    label(caption, field, text);
}

QString shortcutText(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::NativeText);
}

// A tool button: named by its hint, reached by a shortcut that its tooltip
// shows, and out of the Tab order as tool-bar buttons are.
void toolShortcut(QWidget& window, QToolButton* button, const QKeySequence& keys)
{
    const QString hint = button->toolTip().section(QLatin1String(" ("), 0, 0);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(hint);
    button->setToolTip(QStringLiteral("%1 (%2)").arg(hint, shortcutText(keys)));
    button->setAccessibleDescription(button->toolTip());
    auto* shortcut = new QShortcut(keys, &window);
    QObject::connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
}

} // namespace

void prepareWindows(MainWindow& form)
{
    nameMainWindow(form);
    installMainKeyboard(form);
    // The chart's frame lies outside its bitmap, on the panel around it.
    new FocusRing(form.chartFrame, form.chartImage);
    nameRosterEditor(*form.rosterEditor);
    nameCycleWindow(*form.cycleWindow);
    nameHelpWindow(*form.helpWindow);
    installHelpKeyboard(*form.helpWindow);
    for (LinkLabel* link :
         {form.helpWindow->mailLink, form.helpWindow->downloadLink, form.helpWindow->relatedLink}) {
        new FocusRing(link, link, 1);
    }
}

void nameMainWindow(MainWindow& w)
{
    installRoles();
    // The caption names the version, not the program: both are spoken.
    w.setAccessibleName(QStringLiteral("%1 - 节拍星").arg(w.windowTitle()));

    toolShortcut(w, w.exitButton, QKeySequence(Qt::CTRL | Qt::Key_Q));
    toolShortcut(w, w.rosterButton, QKeySequence(Qt::CTRL | Qt::Key_R));
    toolShortcut(w, w.cycleButton, QKeySequence(Qt::CTRL | Qt::Key_M));
    toolShortcut(w, w.saveButton, QKeySequence(Qt::CTRL | Qt::Key_S));
    toolShortcut(w, w.helpButton, QKeySequence(Qt::Key_F1));

    w.statusPanel->setObjectName(QStringLiteral("statusPanel"));
    name(w.toolBar, "工具栏");
    name(w.inputPanel, "输入");
    name(w.comparisonPanel, "出生日比较");
    name(w.readoutPanel, "节律读数");
    // The chart's panel stays unnamed: "节律图" is the chart's own name, said once.
    name(w.goodDayPanel, "好日子");
    name(w.partyACheck, "甲方参与计算");
    name(w.partyBCheck, "乙方参与计算");
    hiddenLabel(w.inputPanel, w.personAPicker, "甲方姓名");
    hiddenLabel(w.inputPanel, w.personBPicker, "乙方姓名");
    name(w.personAPicker->lineEdit(), "甲方姓名");
    name(w.personBPicker->lineEdit(), "乙方姓名");
    name(w.birthdayAField, "甲方出生日期");
    name(w.birthdayBField, "乙方出生日期");
    label(w.queryDateCaption, w.queryDateField, "查询日期");
    // A number box is one stop, read with its caption's words and its value
    // ("查多少天? 365"); Up and Down in it step its spinner, which the mouse
    // still reaches and the keyboard does not.
    label(w.spanCaption, w.spanBox, "查多少天");
    name(w.spanSpinner, "查询天数增减");
    label(w.floorCaption, w.floorBox, "设置分数下限");
    name(w.floorSpinner, "分数下限增减");

    // The comparison's captions begin with the unit of the box before them
    // ("天. 智力同步隔:"): the boxes carry their own names instead.
    name(w.gapBox, "出生日相隔（天）");
    name(w.intellectualOffsetBox, "智力同步隔（天）");
    name(w.physicalOffsetBox, "体力同步隔（天）");
    name(w.emotionalOffsetBox, "情绪同步隔（天）");
    name(w.fullScoreBox, "满分");

    w.displayACheck->setAccessibleDescription(QStringLiteral("显示甲方的曲线和读数"));
    w.displayBCheck->setAccessibleDescription(QStringLiteral("显示乙方的曲线和读数"));
    w.displayCombinedCheck->setAccessibleDescription(QStringLiteral("显示综合曲线"));
    w.cycleCheck->setAccessibleName(QStringLiteral("月经周期"));

    name(w.chartImage, "节律图");
    w.chartImage->setAccessibleDescription(QStringLiteral(
        "上下方向键读当天各项读数，左右方向键到前后一个好日子，Alt加左右方向键逐日移动"));
    w.chartImage->setFocusPolicy(Qt::StrongFocus);
    w.chartImage->setSpokenLines([&w] { return w.spokenDayLines(w.chartDate); });
    const QString back = QStringLiteral("Alt+←");
    const QString forward = QStringLiteral("Alt+→");
    name(w.backButton, "前一天");
    w.backButton->setToolTip(QStringLiteral("前一天 (%1)").arg(back));
    w.backButton->setAccessibleDescription(w.backButton->toolTip());
    name(w.forwardButton, "后一天");
    w.forwardButton->setToolTip(QStringLiteral("后一天 (%1)").arg(forward));
    w.forwardButton->setAccessibleDescription(w.forwardButton->toolTip());

    // The list's caption reads "选择好日子     ↓": the arrow is not spoken.
    name(w.goodDayCaption, "选择好日子");
    w.goodDayCaption->setBuddy(w.goodDayList);
    name(w.goodDayList, "选择好日子");
    name(w.goodDayList->lineEdit(), "选择好日子");
    name(w.orderGroup, "排序方式");
    label(w.scoreCaption, w.scoreBox, "评分");

    // The focus starts in the first input, never on a button.
    w.birthdayAField->setFocus();
}

void nameRosterEditor(RosterEditor& e)
{
    e.setAccessibleName(e.windowTitle());
    name(e.personList, "人员列表");
    label(e.nameCaption, e.nameBox, "姓名");
    label(e.birthdayCaption, e.birthdayField, "生日");
}

void nameCycleWindow(CycleWindow& w)
{
    w.setAccessibleName(w.windowTitle());
    label(w.lengthCaption, w.lengthBox, "月经周期");
    name(w.lengthSpinner, "月经周期增减");
    label(w.lastPeriodCaption, w.lastPeriodField, "末次月经开始时间");
    name(w.deliveryField, "预产期");
}

void nameHelpWindow(HelpWindow& w)
{
    w.setAccessibleName(w.windowTitle());
    name(w.helpText, "使用说明");
    // Tab leaves the text for the links instead of being typed into it.
    w.helpText->setTabChangesFocus(true);
    for (LinkLabel* link : {w.mailLink, w.downloadLink, w.relatedLink}) {
        link->setFocusPolicy(Qt::StrongFocus);
        link->setAccessibleName(link->text());
    }
    w.mailLink->setAccessibleDescription(QStringLiteral("发送电子邮件"));
    w.downloadLink->setAccessibleDescription(QStringLiteral("打开软件升级网页"));
    w.relatedLink->setAccessibleDescription(QStringLiteral("打开友情链接网页"));
}

QString spokenName(QAccessibleInterface* control)
{
    if (control->role() == QAccessible::ComboBox) {
        const auto labels = control->relations(QAccessible::Label);
        if (!labels.isEmpty()) {
            return labels.first().first->text(QAccessible::Name);
        }
        return QString();
    }
    return control->text(QAccessible::Name);
}

} // namespace accessibility
