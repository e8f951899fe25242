// SPDX-License-Identifier: GPL-3.0-or-later
#include "FocusRing.h"

#include "FocusStyle.h"

#include <QEvent>
#include <QPainter>

// Shows a hollow border behind a widget while another one has the focus. The ring is a sibling of
// the framed widget, so that it can reach beyond its edges, and lets mouse events through. As an
// event filter on both widgets it appears and hides with the focus and follows the framed one's
// moves and resizes.
FocusRing::FocusRing(QWidget* framed, QWidget* focused, int width)
    : QWidget(framed->parentWidget()), framed_(framed), width_(width)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    follow();
    focused->installEventFilter(this);
    framed->installEventFilter(this);
}

QColor FocusRing::colour() const
{
    return FocusStyle::markColour(FocusStyle::backgroundBehind(parentWidget()));
}

void FocusRing::follow()
{
    // With a width of 2, a 100x20 widget at (10, 10) gets a 104x24 ring at (8, 8).
    setGeometry(framed_->geometry().adjusted(-width_, -width_, width_, width_));
    stackUnder(framed_);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        follow();
        show();
        break;
    case QEvent::FocusOut:
        hide();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == framed_) {
            follow();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect all = rect();
    const QColor mark = colour();
    painter.fillRect(all.left(), all.top(), all.width(), width_, mark);
    painter.fillRect(all.left(), all.bottom() - width_ + 1, all.width(), width_, mark);
    painter.fillRect(all.left(), all.top(), width_, all.height(), mark);
    painter.fillRect(all.right() - width_ + 1, all.top(), width_, all.height(), mark);
}
