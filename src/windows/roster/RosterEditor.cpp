// SPDX-License-Identifier: GPL-3.0-or-later
// The roster editor.
#include "RosterEditor.h"

#include "engine/error.h"
#include "files/Characters.h"
#include "paint/Fonts.h"
#include "paint/Palette.h"
#include "roster/RosterFile.h"
#include "roster/RosterLine.h"
#include "speech/CurrentRowSpoken.h"
#include "speech/ScreenReader.h"
#include "widgets/FixedBorder.h"
#include "widgets/FixedLayout.h"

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

    rosterModel = new RosterListModel(this);
    personList = new QListView(this);
    personList->setGeometry(54, 6, 214, 151);
    personList->setModel(rosterModel);
    personList->setSelectionMode(QAbstractItemView::SingleSelection);
    personList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    personList->setUniformItemSizes(true);
    personList->setFont(songti(12));
    widgets::setBoxColour(personList, colours::teal);
    widgets::setTextColour(personList, colours::white);
    speakCurrentRowOnFocus(personList); // the selected person, not only "3 items"

    addButton = button(this, QStringLiteral("增加"), 9);
    changeButton = button(this, QStringLiteral("修改"), 39);
    deleteButton = button(this, QStringLiteral("删除"), 69);
    saveButton = button(this, QStringLiteral("存盘"), 99);
    cancelButton = button(this, QStringLiteral("取消"), 129);

    nameCaption = widgets::label(this, QStringLiteral("姓名："), 15, 167, QColor());
    nameBox = new QLineEdit(this);
    nameBox->setGeometry(54, 162, 76, 22);
    birthdayCaption = widgets::label(this, QStringLiteral("生日："), 135, 167, QColor());
    birthdayField = new DateField(this);
    birthdayField->setGeometry(168, 162, 100, 22);
    birthdayField->setCurrentYear([this] { return currentYear(); });
    birthdayField->setToolTip(QStringLiteral("请输入阳历生日"));
    // The captions at 14 px would not fit the 38 pixels between the name box
    // and the birthday box; at 12 px both stand whole beside their boxes.
    nameCaption->setFont(songti(12));
    nameCaption->adjustSize();
    birthdayCaption->setFont(songti(12));
    birthdayCaption->adjustSize();

    // The two boxes a person is typed into, the list, then the buttons.
    setTabOrder(nameBox, birthdayField);
    setTabOrder(birthdayField, personList);
    setTabOrder(personList, addButton);
    setTabOrder(addButton, changeButton);
    setTabOrder(changeButton, deleteButton);
    setTabOrder(deleteButton, saveButton);
    setTabOrder(saveButton, cancelButton);

    const std::pair<QPushButton*, void (RosterEditor::*)()> clicks[] = {
        {addButton, &RosterEditor::addButtonClicked},
        {changeButton, &RosterEditor::changeButtonClicked},
        {deleteButton, &RosterEditor::deleteButtonClicked},
        {saveButton, &RosterEditor::saveButtonClicked}};
    for (const auto& [sender, handler] : clicks) {
        connect(sender, &QPushButton::clicked, this,
                [this, handler = handler] { guarded([this, handler] { (this->*handler)(); }); });
    }
    // 取消 leaves whatever the birthday box shows: it commits nothing.
    connect(cancelButton, &QPushButton::clicked, this,
            [this] { guarded([this] { cancelButtonClicked(); }, false); });
    // Enter or the focus leaving the birthday commits what it shows.
    connect(birthdayField, &DateField::edited, this, [this] { guarded([] {}); });
    // Typed or set from code, every change of the name runs its handler.
    connect(nameBox, &QLineEdit::textChanged, this, &RosterEditor::nameBoxChanged);

    guarded([this] { readRosterAtStart(); });
}

void RosterEditor::startEditing()
{
    birthdayField->setDateQuietly(env_.today());
    nameBox->clear();
    guarded([this] { readRoster(); });
}

void RosterEditor::readRosterAtStart()
{
    // Disabled first, so that a file that cannot be read leaves an empty
    // list with only 增加 and 取消 usable.
    changeButton->setEnabled(false);
    deleteButton->setEnabled(false);
    saveButton->setEnabled(false);
    readRoster();
}

void RosterEditor::readRoster()
{
    readBytes_ = roster::readRosterBytes(env_.rosterPath);
    if (!readBytes_) {
        return;
    }
    rosterModel->setLines(roster::splitRosterLines(*readBytes_));
    select(rosterModel->rowCount() - 1);
    const bool any = rosterModel->rowCount() > 0;
    changeButton->setEnabled(any);
    deleteButton->setEnabled(any);
    saveButton->setEnabled(any);
}

void RosterEditor::nameBoxChanged()
{
    if (!nameBox->text().isEmpty() && deleteButton->isEnabled() == saveButton->isEnabled()) {
        changeButton->setEnabled(false);
        deleteButton->setEnabled(false);
        saveButton->setEnabled(false);
    }
}

std::optional<int> RosterEditor::addTyped()
{
    const QString name = nameBox->text();
    if (blank(name)) {
        env_.dialogs->message(QStringLiteral("请输入姓名！"));
        nameBox->setFocus();
        return std::nullopt;
    }
    const std::optional<QByteArray> line =
        roster::rosterLine(name, birthdayField->committedDate(), currentYear());
    if (!line) {
        // Storing the name would put "?" or a broken line into the file. The
        // character is named with its code, as the font may not show it.
        const QString character = roster::unstorableCharacter(name).value_or(QString());
        env_.dialogs->message(
            QStringLiteral("姓名中有无法保存的字符%1！")
                .arg(character.isEmpty() ? QString() : namedCharacter(character)));
        nameBox->setFocus();
        return std::nullopt;
    }
    const int at = selectedIndex() + 1;
    rosterModel->insertLine(at, *line);
    select(at);
    nameBox->clear();
    if (!changeButton->isEnabled()) {
        changeButton->setEnabled(true);
        deleteButton->setEnabled(true);
        saveButton->setEnabled(true);
    }
    nameBox->setFocus();
    return at;
}

void RosterEditor::addButtonClicked()
{
    if (const std::optional<int> added = addTyped()) {
        announce(QStringLiteral("已增加 %1，共 %2 人")
                     .arg(shownLine(*added))
                     .arg(rosterModel->rowCount()));
    }
}

void RosterEditor::changeButtonClicked()
{
    const int k = selectedIndex();
    if (k < 0) {
        return; // nothing to change
    }
    addButton->setEnabled(false);
    changeButton->setEnabled(false);
    deleteButton->setEnabled(false);
    saveButton->setText(QStringLiteral("确定"));
    cancelButton->setEnabled(false);
    modifyIndex_ = k;
    const QByteArray line = rosterModel->lines().at(k);
    nameBox->setText(roster::lineName(line));
    birthdayField->setDateQuietly(roster::lineBirthdayShortError(line, currentYear()));
    nameBox->setFocus();
    announce(QStringLiteral("修改 %1，改好后按确定").arg(shownLine(k)));
}

void RosterEditor::saveButtonClicked()
{
    if (!addButton->isEnabled()) {
        // 确定: the edited line takes the place of the entry 修改 began on,
        // whichever entry the list shows selected by now.
        const int k = modifyIndex_;
        modifyIndex_ = -1;
        select(k);
        if (addTyped() && k >= 0) {
            rosterModel->removeLine(k);
            announce(QStringLiteral("已修改为 %1").arg(shownLine(k)));
        }
        addButton->setEnabled(true);
        changeButton->setEnabled(true);
        deleteButton->setEnabled(true);
        saveButton->setText(QStringLiteral("存盘"));
        cancelButton->setEnabled(true);
        select(k);
        nameBox->setFocus();
        return;
    }
    // 存盘: a failed write throws before anything else changes, so the
    // editor stays open as it was and the main window is not reloaded.
    if (!roster::saveRosterFileIfUnchanged(env_.rosterPath, rosterModel->lines(), readBytes_)) {
        // Another window saved since this one read the file: its roster is
        // kept, and the editor starts again from it.
        readRoster();
        nameBox->setFocus();
        env_.dialogs->message(QStringLiteral(
            "名单已在别处被修改，没有存盘。现在显示的是重新读入的名单，请再修改一次后存盘。"));
        return;
    }
    readBytes_ = roster::rosterBytes(rosterModel->lines());
    if (rosterModel->rowCount() == 0) {
        saveButton->setEnabled(false);
    }
    closeEditor();
    if (rosterLoad_) {
        rosterLoad_();
    }
}

void RosterEditor::deleteButtonClicked()
{
    const int k = selectedIndex();
    if (k < 0) {
        return; // nothing to remove
    }
    const int last = rosterModel->rowCount() - 1;
    const QString removed = shownLine(k);
    rosterModel->removeLine(k);
    announce(
        rosterModel->rowCount() == 0
            ? QStringLiteral("已删除 %1，名单已空").arg(removed)
            : QStringLiteral("已删除 %1，还有 %2 人").arg(removed).arg(rosterModel->rowCount()));
    select(k == last ? k - 1 : k);
    if (rosterModel->rowCount() == 0) {
        changeButton->setEnabled(false);
        deleteButton->setEnabled(false);
    }
    nameBox->setFocus();
}

void RosterEditor::cancelButtonClicked()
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
        rosterModel->setLines(roster::splitRosterLines(*readBytes_));
        select(rosterModel->rowCount() - 1);
    }
    if (addButton->isEnabled() == changeButton->isEnabled()) {
        closeEditor();
    }
    const bool any = rosterModel->rowCount() > 0;
    changeButton->setEnabled(any);
    deleteButton->setEnabled(any);
    saveButton->setEnabled(any);
    if (!any) {
        closeEditor();
    }
    nameBox->clear();
    nameBox->setFocus();
}

int RosterEditor::selectedIndex() const
{
    const QModelIndexList rows = personList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void RosterEditor::select(int index)
{
    if (index < 0 || index >= rosterModel->rowCount()) {
        personList->selectionModel()->clear();
        return;
    }
    const QModelIndex at = rosterModel->index(index);
    personList->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    personList->scrollTo(at);
}

QString RosterEditor::shownLine(int index) const
{
    // The list's text without the name's padding: "Mother 1978-11-23".
    return rosterModel->data(rosterModel->index(index)).toString().simplified();
}

void RosterEditor::announce(const QString& text)
{
    screenReader::announce(personList, text);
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
    nameBox->setFocus(Qt::OtherFocusReason);
}

void RosterEditor::reject() {}

void RosterEditor::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
