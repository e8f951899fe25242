// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpokenField.h"

#include "UpDown.h"
#include "speech/ScreenReader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>

namespace {

// The box's accessible face: a spin box with a value when a spinner steps
// it, a text otherwise; its text is the spoken text. Where the spoken words
// differ from the shown ones, the caret and the selection (which belong to
// the shown text) are not offered.
class SpokenFieldAccessible : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleValueInterface {
public:
    explicit SpokenFieldAccessible(SpokenField* field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    SpokenField* field() const { return static_cast<SpokenField*>(widget()); }

    QAccessible::Role role() const override
    {
        return field()->spinner() ? QAccessible::SpinBox : QAccessible::EditableText;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = field()->isReadOnly();
        s.editable = !field()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            return field()->spokenText();
        }
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::ValueInterface && field()->spinner()) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // ---- Text ------------------------------------------------------------------

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && selectionCount() == 1) {
            *startOffset = field()->selectionStart();
            *endOffset = *startOffset + static_cast<int>(field()->selectedText().size());
        }
    }
    int selectionCount() const override { return plain() && field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override { field()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        if (plain()) {
            field()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    int cursorPosition() const override { return plain() ? field()->cursorPosition() : 0; }
    void setCursorPosition(int position) override
    {
        if (plain()) {
            field()->setCursorPosition(position);
        }
    }
    QString text(int startOffset, int endOffset) const override
    {
        return field()->spokenText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(field()->spokenText().size()); }
    QRect characterRect(int offset) const override
    {
        const QString shown = field()->text();
        if (!plain() || offset < 0 || offset >= shown.size()) {
            return {};
        }
        // Where the character stands when the text is not scrolled.
        const QFontMetrics metrics(field()->font());
        const QRect box = field()->contentsRect().marginsRemoved(field()->textMargins());
        const QRect glyph(box.left() + 2 + metrics.horizontalAdvance(shown.left(offset)), box.top(),
                          metrics.horizontalAdvance(shown.at(offset)), box.height());
        return QRect(field()->mapToGlobal(glyph.topLeft()), glyph.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return plain() ? field()->cursorPositionAt(field()->mapFromGlobal(point)) : -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // ---- Value -----------------------------------------------------------------

    QVariant currentValue() const override
    {
        bool ok = false;
        const int value = field()->text().trimmed().toInt(&ok);
        return ok ? QVariant(value) : QVariant();
    }
    // A value set by an assistive technology is typed into the box.
    void setCurrentValue(const QVariant& value) override
    {
        if (field()->isReadOnly()) {
            return;
        }
        field()->setText(QString::number(value.toInt()));
        emit field()->textEdited(field()->text());
        emit field()->edited(); // applied at once, as by Return
    }
    QVariant maximumValue() const override { return field()->spinner()->maximum(); }
    QVariant minimumValue() const override { return field()->spinner()->minimum(); }
    QVariant minimumStepSize() const override { return field()->spinner()->increment(); }

private:
    // The spoken words are the shown ones.
    bool plain() const { return field()->spokenText() == field()->text(); }
};

QAccessibleInterface* spokenFieldFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("SpokenField") && object && object->isWidgetType()) {
        return new SpokenFieldAccessible(static_cast<SpokenField*>(object));
    }
    return nullptr;
}

} // namespace

SpokenField::SpokenField(const QString& initial, QWidget* parent) : QLineEdit(initial, parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(spokenFieldFactory);
        return true;
    }();
    (void)factoryInstalled;
    // What the user typed needs no announcing (the reader echoes the keys);
    // a text a step or a handler set does. The user's edit signals first,
    // before the window's handler (connected later) may rewrite it.
    connect(this, &QLineEdit::textEdited, this, [this] {
        typed_ = text();
        pending_ = spinner_ != nullptr;
    });
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (text() == typed_) {
            typed_.clear();
            return;
        }
        pending_ = false; // a handler set it: applied
        announceValue();
    });
}

void SpokenField::stepWith(UpDown* spinner)
{
    spinner_ = spinner;
    spinner_->setFocusPolicy(Qt::NoFocus);
}

void SpokenField::setSpokenText(std::function<QString(const QString&)> spoken)
{
    spoken_ = std::move(spoken);
}

QString SpokenField::spokenText() const
{
    return spoken_ ? spoken_(text()) : text();
}

void SpokenField::announceValue()
{
    // Only a focused box's value is read out.
    if (spinner_ && hasFocus()) {
        QAccessibleValueChangeEvent event(this, text());
        screenReader::send(event);
    }
}

bool SpokenField::takeTyped()
{
    const bool typed = pending_;
    pending_ = false;
    return typed;
}

void SpokenField::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (pending_ && enter) {
        // Return applies the typed number, and does nothing more.
        emit edited();
        event->accept();
        return;
    }
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (spinner_ && arrow && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (pending_) {
            emit edited(); // the step goes on from the typed number
        }
        spinner_->keyStep(event->key() == Qt::Key_Up, event->isAutoRepeat());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SpokenField::keyReleaseEvent(QKeyEvent* event)
{
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (spinner_ && arrow && !event->isAutoRepeat()) {
        spinner_->keyRelease();
        event->accept();
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}

void SpokenField::focusOutEvent(QFocusEvent* event)
{
    // A window losing the activation or a menu opening is no leaving.
    const Qt::FocusReason reason = event->reason();
    if (pending_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        emit edited();
    }
    if (spinner_) {
        spinner_->keyRelease(); // the key's release will not come here
    }
    QLineEdit::focusOutEvent(event);
}
