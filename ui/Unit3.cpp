// SPDX-License-Identifier: GPL-3.0-or-later
// The roster editor.
#include "Unit3.h"

#include "engine/error.h"
#include "roster/Characters.h"
#include "roster/RosterFile.h"
#include "roster/RosterLine.h"
#include "toolkit/CurrentRowSpoken.h"
#include "toolkit/FixedBorder.h"
#include "toolkit/Fonts.h"
#include "toolkit/Palette.h"
#include "toolkit/ScreenReader.h"
#include "toolkit/Widgets.h"

#include <QCloseEvent>
#include <QStringDecoder>

namespace {

constexpr int kClientWidth = 271;
constexpr int kClientHeight = 189;
// A roster line is a 13-byte name and a date text; a longer one came from
// somewhere else, and only its beginning is shown, so that a huge line
// cannot stall the list. The line itself is kept whole.
constexpr qsizetype kShownBytes = 256;

QPushButton* button(QWidget* parent, const QString& caption, int y)
{
    auto* result = new QPushButton(caption, parent);
    result->setGeometry(3, y, 46, 25);
    result->setCursor(Qt::PointingHandCursor);
    // Enter in the name box presses nothing: each step is its own click.
    result->setAutoDefault(false);
    result->setDefault(false);
    return result;
}

// True when the text holds nothing but blanks and control characters (the
// bytes of value 0x20 or below).
bool blank(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x20) {
            return false;
        }
    }
    return true;
}

} // namespace

engine::Date rosterBirthday(const QByteArray& line, int currentYear)
{
    constexpr qsizetype kReportedBytes = 64;
    const QByteArray text = roster::birthdayText(line);
    if (text.size() > kReportedBytes) {
        static QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
        const QString start = decoder.decode(text.first(kReportedBytes)) + QChar(0x2026);
        throw engine::Error::invalidDate(start.toStdString());
    }
    return roster::lineBirthday(line, currentYear);
}

// ---- RosterListModel --------------------------------------------------------

int RosterListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant RosterListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lines_.size()) {
        return {};
    }
    // Stateless: a lead byte cut off by the display limit shows as one
    // substitute instead of being carried into the next line.
    static QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    const QByteArray& line = lines_[index.row()];
    QString text = decoder.decode(QByteArrayView(line).first(std::min(line.size(), kShownBytes)));
    if (line.size() > kShownBytes) {
        text += QChar(0x2026);
    }
    return text;
}

void RosterListModel::setLines(QList<QByteArray> lines)
{
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

void RosterListModel::insertLine(int row, const QByteArray& line)
{
    beginInsertRows(QModelIndex(), row, row);
    lines_.insert(row, line);
    endInsertRows();
}

void RosterListModel::removeLine(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    lines_.removeAt(row);
    endRemoveRows();
}

// ---- RosterEditor -----------------------------------------------------------

RosterEditor::RosterEditor(const Environment& env, std::function<void()> rosterLoad,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), env_(env),
      rosterLoad_(std::move(rosterLoad))
{
    setWindowTitle(QStringLiteral("节拍星---人员管理:"));
    setFixedSize(kClientWidth, kClientHeight);
    setSizeGripEnabled(false);
    setModal(true);
    setFont(songti(14));

    Lines = new RosterListModel(this);
    ListBox1 = new QListView(this);
    ListBox1->setGeometry(54, 6, 214, 151);
    ListBox1->setModel(Lines);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setFont(songti(12));
    widgets::setBoxColour(ListBox1, colours::teal);
    widgets::setTextColour(ListBox1, colours::white);
    speakCurrentRowOnFocus(ListBox1); // the selected person, not only "3 items"

    Button1 = button(this, QStringLiteral("增加"), 9);
    Button2 = button(this, QStringLiteral("修改"), 39);
    Button3 = button(this, QStringLiteral("删除"), 69);
    Button4 = button(this, QStringLiteral("存盘"), 99);
    Button5 = button(this, QStringLiteral("取消"), 129);

    Label1 = widgets::label(this, QStringLiteral("姓名："), 15, 167, QColor());
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(54, 162, 76, 22);
    Label2 = widgets::label(this, QStringLiteral("生日："), 135, 167, QColor());
    DateTimePicker1 = new DateField(this);
    DateTimePicker1->setGeometry(168, 162, 100, 22);
    DateTimePicker1->setCurrentYear([this] { return currentYear(); });
    DateTimePicker1->setToolTip(QStringLiteral("请输入阳历生日"));
    // The captions at 14 px would not fit the 38 pixels between the name box
    // and the birthday box; at 12 px both stand whole beside their boxes.
    Label1->setFont(songti(12));
    Label1->adjustSize();
    Label2->setFont(songti(12));
    Label2->adjustSize();

    // The two boxes a person is typed into, the list, then the buttons.
    setTabOrder(Edit1, DateTimePicker1);
    setTabOrder(DateTimePicker1, ListBox1);
    setTabOrder(ListBox1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, Button5);

    const std::pair<QPushButton*, void (RosterEditor::*)()> clicks[] = {
        {Button1, &RosterEditor::Button1Click},
        {Button2, &RosterEditor::Button2Click},
        {Button3, &RosterEditor::Button3Click},
        {Button4, &RosterEditor::Button4Click}};
    for (const auto& [sender, handler] : clicks) {
        connect(sender, &QPushButton::clicked, this,
                [this, handler = handler] { guarded([this, handler] { (this->*handler)(); }); });
    }
    // 取消 leaves whatever the birthday box shows: it commits nothing.
    connect(Button5, &QPushButton::clicked, this,
            [this] { guarded([this] { Button5Click(); }, false); });
    // Enter or the focus leaving the birthday commits what it shows.
    connect(DateTimePicker1, &DateField::edited, this, [this] { guarded([] {}); });
    // Typed or set from code, every change of the name runs its handler.
    connect(Edit1, &QLineEdit::textChanged, this, &RosterEditor::Edit1Change);

    guarded([this] { FormCreate(); });
}

void RosterEditor::FormCreate()
{
    // Disabled first, so that a file that cannot be read leaves an empty
    // list with only 增加 and 取消 usable.
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    Button4->setEnabled(false);
    readRoster();
}

void RosterEditor::readRoster()
{
    readBytes_ = roster::readRosterBytes(env_.rosterPath);
    if (!readBytes_) {
        return;
    }
    Lines->setLines(roster::splitRosterLines(*readBytes_));
    select(Lines->rowCount() - 1);
    const bool any = Lines->rowCount() > 0;
    Button2->setEnabled(any);
    Button3->setEnabled(any);
    Button4->setEnabled(any);
}

void RosterEditor::Edit1Change()
{
    if (!Edit1->text().isEmpty() && Button3->isEnabled() == Button4->isEnabled()) {
        Button2->setEnabled(false);
        Button3->setEnabled(false);
        Button4->setEnabled(false);
    }
}

std::optional<int> RosterEditor::addTyped()
{
    const QString name = Edit1->text();
    if (blank(name)) {
        env_.dialogs->message(QStringLiteral("请输入姓名！"));
        Edit1->setFocus();
        return std::nullopt;
    }
    const std::optional<QByteArray> line =
        roster::rosterLine(name, DateTimePicker1->committedDate(), currentYear());
    if (!line) {
        // Storing the name would put "?" or a broken line into the file. The
        // character is named with its code, as the font may not show it.
        const QString character = roster::unstorableCharacter(name).value_or(QString());
        env_.dialogs->message(
            QStringLiteral("姓名中有无法保存的字符%1！")
                .arg(character.isEmpty() ? QString() : namedCharacter(character)));
        Edit1->setFocus();
        return std::nullopt;
    }
    const int at = selectedIndex() + 1;
    Lines->insertLine(at, *line);
    select(at);
    Edit1->clear();
    if (!Button2->isEnabled()) {
        Button2->setEnabled(true);
        Button3->setEnabled(true);
        Button4->setEnabled(true);
    }
    Edit1->setFocus();
    return at;
}

void RosterEditor::Button1Click()
{
    if (const std::optional<int> added = addTyped()) {
        announce(
            QStringLiteral("已增加 %1，共 %2 人").arg(shownLine(*added)).arg(Lines->rowCount()));
    }
}

void RosterEditor::Button2Click()
{
    const int k = selectedIndex();
    if (k < 0) {
        return; // nothing to change
    }
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    Button4->setText(QStringLiteral("确定"));
    Button5->setEnabled(false);
    modifyIndex_ = k;
    const QByteArray line = Lines->lines().at(k);
    Edit1->setText(roster::lineName(line));
    DateTimePicker1->setDateQuietly(rosterBirthday(line, currentYear()));
    Edit1->setFocus();
    announce(QStringLiteral("修改 %1，改好后按确定").arg(shownLine(k)));
}

void RosterEditor::Button4Click()
{
    if (!Button1->isEnabled()) {
        // 确定: the edited line takes the place of the entry 修改 began on,
        // whichever entry the list shows selected by now.
        const int k = modifyIndex_;
        modifyIndex_ = -1;
        select(k);
        if (addTyped() && k >= 0) {
            Lines->removeLine(k);
            announce(QStringLiteral("已修改为 %1").arg(shownLine(k)));
        }
        Button1->setEnabled(true);
        Button2->setEnabled(true);
        Button3->setEnabled(true);
        Button4->setText(QStringLiteral("存盘"));
        Button5->setEnabled(true);
        select(k);
        Edit1->setFocus();
        return;
    }
    // 存盘: a failed write throws before anything else changes, so the
    // editor stays open as it was and the main window is not reloaded.
    if (!roster::saveRosterFileIfUnchanged(env_.rosterPath, Lines->lines(), readBytes_)) {
        // Another window saved since this one read the file: its roster is
        // kept, and the editor starts again from it.
        readRoster();
        Edit1->setFocus();
        env_.dialogs->message(QStringLiteral(
            "名单已在别处被修改，没有存盘。现在显示的是重新读入的名单，请再修改一次后存盘。"));
        return;
    }
    readBytes_ = roster::rosterBytes(Lines->lines());
    if (Lines->rowCount() == 0) {
        Button4->setEnabled(false);
    }
    closeEditor();
    if (rosterLoad_) {
        rosterLoad_();
    }
}

void RosterEditor::Button3Click()
{
    const int k = selectedIndex();
    if (k < 0) {
        return; // nothing to remove
    }
    const int last = Lines->rowCount() - 1;
    const QString removed = shownLine(k);
    Lines->removeLine(k);
    announce(Lines->rowCount() == 0
                 ? QStringLiteral("已删除 %1，名单已空").arg(removed)
                 : QStringLiteral("已删除 %1，还有 %2 人").arg(removed).arg(Lines->rowCount()));
    select(k == last ? k - 1 : k);
    if (Lines->rowCount() == 0) {
        Button2->setEnabled(false);
        Button3->setEnabled(false);
    }
    Edit1->setFocus();
}

void RosterEditor::Button5Click()
{
    // A file that cannot be read is reported once and the editor closes:
    // 取消 is always a way out.
    try {
        readBytes_ = roster::readRosterBytes(env_.rosterPath);
    } catch (const engine::Error&) {
        closeEditor();
        throw;
    }
    if (readBytes_) {
        Lines->setLines(roster::splitRosterLines(*readBytes_));
        select(Lines->rowCount() - 1);
    }
    if (Button1->isEnabled() == Button2->isEnabled()) {
        closeEditor();
    }
    const bool any = Lines->rowCount() > 0;
    Button2->setEnabled(any);
    Button3->setEnabled(any);
    Button4->setEnabled(any);
    if (!any) {
        closeEditor();
    }
    Edit1->clear();
    Edit1->setFocus();
}

int RosterEditor::selectedIndex() const
{
    const QModelIndexList rows = ListBox1->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void RosterEditor::select(int index)
{
    if (index < 0 || index >= Lines->rowCount()) {
        ListBox1->selectionModel()->clear();
        return;
    }
    const QModelIndex at = Lines->index(index);
    ListBox1->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    ListBox1->scrollTo(at);
}

QString RosterEditor::shownLine(int index) const
{
    // The list's text without the name's padding: "Mother 1978-11-23".
    return Lines->data(Lines->index(index)).toString().simplified();
}

void RosterEditor::announce(const QString& text)
{
    screenReader::announce(ListBox1, text);
}

void RosterEditor::closeEditor()
{
    // Hides the window; a modal run ends once the running step has finished.
    done(QDialog::Accepted);
}

int RosterEditor::currentYear() const
{
    return static_cast<int>(std::chrono::year_month_day(env_.today()).year());
}

void RosterEditor::showEvent(QShowEvent* event)
{
    if (const QWidget* owner = parentWidget()) {
        widgets::centreOn(*this, *owner->window());
    }
    QDialog::showEvent(event);
    setFixedBorder(this, TitleBarButtons::None);
    // Each opening starts in the name box, the first of the Tab order.
    Edit1->setFocus(Qt::OtherFocusReason);
}

void RosterEditor::reject() {}

void RosterEditor::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
