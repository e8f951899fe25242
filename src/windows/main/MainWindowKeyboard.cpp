// SPDX-License-Identifier: GPL-3.0-or-later
// Keys of the main window and the help window.
#include "MainWindowKeyboard.h"

#include "ChartImage.h"
#include "HoldButton.h"
#include "MainWindow.h"
#include "windows/help/HelpWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class MainKeyboard : public QObject {
public:
    explicit MainKeyboard(MainWindow& form) : QObject(&form), form_(form)
    {
        // On the application, so that the keys work whichever control of
        // the window has the focus.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &form_ && event->type() == QEvent::WindowDeactivate) {
            release(); // the key's release will not come here
            return false;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &form_) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyRelease) {
            if (held_ != 0 && key->key() == held_ && !key->isAutoRepeat()) {
                release();
                return true;
            }
            // The menu opened at the key's press: nothing more at its release.
            return watched != form_.chartImage && menuKey(key->key(), key->modifiers());
        }
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool step = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
        if (step && modifiers == Qt::AltModifier) {
            if (!key->isAutoRepeat() && held_ == 0) {
                press(key->key());
            }
            return true;
        }
        if (watched == form_.chartImage) {
            return chartKey(key->key(), modifiers);
        }
        if (menuKey(key->key(), modifiers)) {
            contextMenu(widget);
            return true;
        }
        return false;
    }

private:
    HoldButton* button(int key) const
    {
        return key == Qt::Key_Left ? form_.backButton : form_.forwardButton;
    }

    // As a mouse press on the button: nothing while it is disabled. The
    // keyboard then is on the chart, which speaks each day it moves to.
    void press(int key)
    {
        HoldButton* target = button(key);
        if (!target->isEnabled()) {
            return;
        }
        held_ = key;
        target->setDown(true);
        form_.guarded([this, key] {
            key == Qt::Key_Left ? form_.backButtonPressed() : form_.forwardButtonPressed();
            form_.chartImage->setFocus(Qt::ShortcutFocusReason);
        });
    }

    void release()
    {
        if (held_ == 0) {
            return;
        }
        const int key = held_;
        held_ = 0;
        button(key)->setDown(false);
        form_.guarded([this, key] {
            key == Qt::Key_Left ? form_.backButtonReleased() : form_.forwardButtonReleased();
        });
    }

    static bool menuKey(int key, Qt::KeyboardModifiers modifiers)
    {
        modifiers &= ~Qt::KeypadModifier;
        return (key == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
               (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
    }

    // The Menu key and Shift+F10 open the focused control's menu as a right
    // click on it does: a person picker's 人员管理, the good-day list's
    // editing entries and 全年一览…, a box's editing entries. (An editable
    // drop-down would show its text field's plain menu instead.)
    static void contextMenu(QWidget* focused)
    {
        QWidget* target = focused;
        if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->lineEdit()) {
            target = combo->lineEdit();
        }
        QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        if (!target->rect().contains(at)) {
            at = target->rect().center();
        }
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
        QCoreApplication::sendEvent(target, &menu);
    }

    bool chartKey(int key, Qt::KeyboardModifiers modifiers)
    {
        ChartImage* chart = form_.chartImage;
        if (modifiers == Qt::NoModifier && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            // A click on the left or the right half of the chart.
            const int x = key == Qt::Key_Left ? 0 : form_.chartWidth - 1;
            form_.guarded([this, x] { form_.chartImagePressed(Qt::LeftButton, x); });
            return true;
        }
        if ((key == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
            (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
            emit chart->customContextMenuRequested(chart->rect().center());
            return true;
        }
        return false;
    }

    MainWindow& form_;
    int held_ = 0; // the arrow key whose step is held, 0 when none
};

class LinkKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            emit static_cast<LinkLabel*>(watched)->clicked();
            return true;
        }
        return false;
    }
};

} // namespace

void installMainKeyboard(MainWindow& form)
{
    new MainKeyboard(form);
}

void installHelpKeyboard(HelpWindow& window)
{
    auto* keys = new LinkKeys(&window);
    for (LinkLabel* link : {window.mailLink, window.downloadLink, window.relatedLink}) {
        link->installEventFilter(keys);
    }
}
