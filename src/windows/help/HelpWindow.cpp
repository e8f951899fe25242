// SPDX-License-Identifier: GPL-3.0-or-later
// The help window.
#include "HelpWindow.h"

#include "HelpText.h"
#include "paint/Fonts.h"
#include "paint/Palette.h"
#include "widgets/FixedBorder.h"
#include "widgets/FixedLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>

namespace {

// Shows the help rows in a read-only text box and lays three link labels over it, each where its
// row's text ends. setRows() makes one text block per row, so a row's index is its block number;
// lineRect() and baseline() measure that block, and placeLinks() puts the labels there again after
// a scroll, a resize or an opening. The box and the labels report mouse movements as signals, from
// which the window sets the link colours. A click on a label hands its target to the Dialogs
// object taken from the environment.
constexpr int kClientWidth = 421;
// The layout's height holds the usage text; the keyboard section below it
// adds its rows and a blank one (extraHeight).
constexpr int kClientHeight = 436;
// The box starts at y = 1, so 436 - 1 - 433 leaves 2 pixels below it. extraHeight() is added to
// both heights, which keeps that gap.
constexpr int kMemoHeight = 433;
// Used for the box and the links alike, so that a caption matches the row it continues.
constexpr int kFontPixels = 12;
// The help box's frame and the margin of its text, kept small so that the
// widest rows fit its width on one line.
constexpr int kFrameWidth = 2;
// Across, 417 less two frames and two margins of 2 leaves 409 pixels. A row of 68 half-width
// characters takes 408 if each is half of the 12-pixel font size.
constexpr int kTextMargin = 2;
// The stand-ins for 宋体 are taller than 宋体 itself (17-px rows at 12 px); at
// 14 px the whole text, the links included, stays in view without scrolling
// and descenders and underlines still clear the next row.
constexpr int kRowHeight = 14;

int extraHeight()
{
    // The added 1 is the blank row that shownRows() puts between the sections: (9 + 1) * 14 = 140.
    // All 40 rows then take 560 pixels, 568 with margins and frame, in a box of 573.
    return static_cast<int>(help::keyRows().size() + 1) * kRowHeight;
}

} // namespace

// ---- HelpTextView -----------------------------------------------------------

HelpTextView::HelpTextView(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    // In a scroll area the mouse events arrive at the viewport. Without tracking there, movements
    // would be reported only while a button is held.
    viewport()->setMouseTracking(true);
}

void HelpTextView::setRows(const QStringList& rows, int rowHeight)
{
    // Each line becomes a block of its own, empty rows included. A row must not contain a line
    // break itself, or the block numbers after it would no longer match the row indexes.
    setPlainText(rows.join(QLatin1Char('\n')));
    QTextBlockFormat format;
    format.setLineHeight(rowHeight, QTextBlockFormat::FixedHeight);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    // Merging changes the line height alone. It has to follow setPlainText(), since it formats the
    // blocks that exist at that moment.
    all.mergeBlockFormat(format);
    // Setting the rows is not an edit the user could undo.
    document()->clearUndoRedoStacks();
    // A new cursor stands at the start of the document with nothing selected.
    setTextCursor(QTextCursor(document()));
}

namespace {

// The layout of a row's block, laid out; null when the row does not exist.
const QTextLayout* rowLayout(const QTextDocument& document, int row)
{
    const QTextBlock block = document.findBlockByNumber(row);
    if (!block.isValid()) {
        return nullptr;
    }
    // The document lays blocks out on demand; asking for the bounds does it.
    document.documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    // A layout without lines counts as missing too, so callers may use lineAt(0) once they have
    // checked for null.
    return layout && layout->lineCount() > 0 ? layout : nullptr;
}

} // namespace

QRectF HelpTextView::lineRect(int row) const
{
    const QTextLayout* layout = rowLayout(*document(), row);
    if (!layout) {
        return {};
    }
    const QTextLine line = layout->lineAt(0);
    const QTextBlockFormat format = document()->findBlockByNumber(row).blockFormat();
    const qreal height = format.lineHeightType() == QTextBlockFormat::FixedHeight
                             ? format.lineHeight()
                             : line.height();
    // With a fixed row height the line is shifted within its row; the band is
    // the row itself.
    const QPointF scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The layout's position is in document coordinates; taking off the scroll offsets gives
    // viewport coordinates. Unscrolled, row 27 starts at 2 + 27 * 14 = 380.
    const QPointF origin = layout->position() + QPointF(line.x(), 0) - scrolled;
    // The natural width ends with the text itself, not at the wrap width, so the right edge is
    // where a link's caption can begin.
    return {origin, QSizeF(line.naturalTextWidth(), height)};
}

qreal HelpTextView::baseline(int row) const
{
    const QTextLayout* layout = rowLayout(*document(), row);
    if (!layout) {
        return 0;
    }
    const QTextLine line = layout->lineAt(0);
    // Relative to the top of the block, which is also the top of the band from lineRect(), so the
    // two can be added.
    return line.y() + line.ascent();
}

QMimeData* HelpTextView::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    // Going through the fragment turns block separators into ordinary line breaks. The caller
    // takes ownership of the returned object.
    data->setText(textCursor().selection().toPlainText());
    return data;
}

void HelpTextView::mouseMoveEvent(QMouseEvent* event)
{
    // The base class comes first, so that dragging still extends the selection.
    QTextEdit::mouseMoveEvent(event);
    emit mouseMoved();
}

void HelpTextView::resizeEvent(QResizeEvent* event)
{
    // The signal follows the base class's work, so that placeLinks() measures the text at its new
    // width.
    QTextEdit::resizeEvent(event);
    emit resized();
}

// ---- LinkLabel --------------------------------------------------------------

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // No margin or indent may shift the text: placeLinks() sizes the label to the bare caption,
    // and paintEvent() draws from x = 0.
    setMargin(0);
    setIndent(0);
    setContentsMargins(0, 0, 0, 0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
}

void LinkLabel::setBaseline(qreal baseline)
{
    baseline_ = baseline;
    update();
}

void LinkLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // Drawn here rather than by QLabel, which would place the text by its alignment and not on the
    // row's baseline.
    painter.drawText(QPointF(0, baseline_), text());
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    // Any other button pressed meanwhile cancels the click: left down, right down, left up emits
    // nothing.
    pressed_ = event->button() == Qt::LeftButton;
    // Accepted, so that the press does not go on to the text box below and start a selection.
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The label that took the press also gets the release when the pointer has left it, hence the
    // test of the position.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // Emitted last, when the pressed state is already cleared, so a slot that runs an event loop
    // finds the label ready for the next press.
    if (click) {
        emit clicked();
    }
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event)
{
    // An ignored movement would pass to the text box, whose mouseMoved signal would at once undo
    // the hover colour.
    event->accept();
    emit mouseMoved();
}

// ---- HelpWindow -------------------------------------------------------------

HelpWindow::HelpWindow(const Environment& env, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dialogs_(env.dialogs)
{
    setWindowTitle(QStringLiteral("使用说明："));
    setFixedSize(kClientWidth, kClientHeight + extraHeight());
    setSizeGripEnabled(false);
    widgets::setBackground(this, colours::teal);

    helpText = new HelpTextView(this);
    helpText->setGeometry(2, 1, 417, kMemoHeight + extraHeight());
    helpText->setFont(songti(kFontPixels));
    helpText->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    helpText->setLineWidth(kFrameWidth);
    helpText->setReadOnly(true);
    // setReadOnly() chooses interaction flags of its own, so this call has to follow it.
    helpText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    helpText->setLineWrapMode(QTextEdit::WidgetWidth);
    helpText->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    helpText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The hidden bar still holds the scroll position, which lineRect() reads and placeLinks()
    // follows.
    helpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    helpText->document()->setDocumentMargin(kTextMargin);
    widgets::setBoxColour(helpText, colours::btnFace);
    widgets::setTextColour(helpText, colours::navy);
    helpText->setRows(help::shownRows(), kRowHeight);

    copyMenu = new QMenu(this);
    copyAction = copyMenu->addAction(QStringLiteral("复制"));
    copyAction->setObjectName(QStringLiteral("copyAction"));
    connect(copyAction, &QAction::triggered, this, &HelpWindow::copyActionTriggered);
    // The menu takes the place of the text box's own.
    helpText->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the requested position is in viewport coordinates, so it is mapped from
    // the viewport, not from the box.
    connect(helpText, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { copyMenu->popup(helpText->viewport()->mapToGlobal(at)); });
    connect(helpText, &HelpTextView::mouseMoved, this, &HelpWindow::helpTextHovered);

    QFont linkFont = songti(kFontPixels);
    linkFont.setUnderline(true);
    auto makeLink = [&](help::Link which, const QColor& colour) {
        // Children of the viewport share the coordinates of lineRect() and are clipped to the text
        // area.
        auto* label = new LinkLabel(help::link(which).caption, helpText->viewport());
        label->setFont(linkFont);
        widgets::setBackground(label, colours::btnFace);
        widgets::setTextColour(label, colour);
        return label;
    };
    // These are the resting colours. The hover handlers repeat them, so a change here must be made
    // there too.
    mailLink = makeLink(help::Link::Mail, colours::green);
    downloadLink = makeLink(help::Link::Download, colours::blue);
    relatedLink = makeLink(help::Link::Related, colours::purple);
    connect(mailLink, &LinkLabel::clicked, this, &HelpWindow::mailLinkClicked);
    connect(downloadLink, &LinkLabel::clicked, this, &HelpWindow::downloadLinkClicked);
    connect(relatedLink, &LinkLabel::clicked, this, &HelpWindow::relatedLinkClicked);
    connect(mailLink, &LinkLabel::mouseMoved, this, &HelpWindow::mailLinkHovered);
    connect(downloadLink, &LinkLabel::mouseMoved, this, &HelpWindow::downloadLinkHovered);
    connect(relatedLink, &LinkLabel::mouseMoved, this, &HelpWindow::relatedLinkHovered);

    // The labels follow their rows when the text is scrolled or laid out anew.
    connect(helpText->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &HelpWindow::placeLinks);
    // Connected only now, since placeLinks() dereferences all three labels.
    connect(helpText, &HelpTextView::resized, this, &HelpWindow::placeLinks);
    placeLinks();
}

void HelpWindow::placeLinks()
{
    const std::pair<LinkLabel*, help::Link> links[] = {{mailLink, help::Link::Mail},
                                                       {downloadLink, help::Link::Download},
                                                       {relatedLink, help::Link::Related}};
    for (const auto& [label, which] : links) {
        const int row = help::link(which).row;
        const QRectF line = helpText->lineRect(row);
        // A row that does not exist gives a null rectangle; its label stays where it was.
        if (line.height() <= 0) {
            continue;
        }
        const int top = qRound(line.top());
        // The label clips what it paints; the spare pixel leaves room for the edge of the last
        // character.
        const int width = QFontMetrics(label->font()).horizontalAdvance(label->text()) + 1;
        label->setGeometry(qRound(line.right()), top, width, qRound(line.height()));
        // Gives back what rounding the top took away: a line at 380.4 puts the label at 380 and
        // adds 0.4 to the baseline.
        label->setBaseline(line.top() + helpText->baseline(row) - top);
    }
}

void HelpWindow::copyActionTriggered()
{
    const QTextCursor cursor = helpText->textCursor();
    // Without a selection the clipboard keeps what it holds.
    if (!cursor.hasSelection()) {
        return;
    }
    QGuiApplication::clipboard()->setText(cursor.selection().toPlainText());
}

void HelpWindow::mailLinkClicked()
{
    dialogs_->openUrl(help::link(help::Link::Mail).target);
}

void HelpWindow::downloadLinkClicked()
{
    dialogs_->openUrl(help::link(help::Link::Download).target);
}

void HelpWindow::relatedLinkClicked()
{
    dialogs_->openUrl(help::link(help::Link::Related).target);
}

void HelpWindow::mailLinkHovered()
{
    widgets::setTextColour(mailLink, colours::red);
    widgets::setTextColour(downloadLink, colours::blue);
}

void HelpWindow::downloadLinkHovered()
{
    // This row lies between the other two, so the pointer may have come from either; both
    // neighbours return to their resting colours.
    widgets::setTextColour(mailLink, colours::green);
    widgets::setTextColour(downloadLink, colours::red);
    widgets::setTextColour(relatedLink, colours::purple);
}

void HelpWindow::relatedLinkHovered()
{
    widgets::setTextColour(downloadLink, colours::blue);
    widgets::setTextColour(relatedLink, colours::red);
}

void HelpWindow::helpTextHovered()
{
    // The labels send no signal when the pointer leaves them; the next movement over the text
    // resets all three.
    widgets::setTextColour(mailLink, colours::green);
    widgets::setTextColour(downloadLink, colours::blue);
    widgets::setTextColour(relatedLink, colours::purple);
}

void HelpWindow::centreOn(const QWidget& window)
{
    widgets::centreOn(*this, window);
}

void HelpWindow::showEvent(QShowEvent* event)
{
    if (const QWidget* owner = parentWidget()) {
        // The parent may be a widget inside a window, so its top-level window is used. This
        // precedes QDialog::showEvent(), which picks a position itself for a dialog not yet moved.
        centreOn(*owner->window());
    }
    placeLinks();
    QDialog::showEvent(event);
    setFixedBorder(this, TitleBarButtons::CloseOnly);
}
