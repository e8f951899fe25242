// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/common/Environment.h"

#include <QDialog>
#include <QLabel>
#include <QTextEdit>

class QAction;
class QMenu;

// The help box: plain text in rows of a fixed height, read-only, copies its
// selection as plain text only, and reports every mouse movement over its
// text (the link labels' hover colours reset there).
class HelpTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit HelpTextView(QWidget* parent = nullptr);

    // Shows the rows, each row's lines the given number of pixels apart.
    void setRows(const QStringList& rows, int rowHeight);

    // The band of a row's first line (rows counted from 0): from the left
    // edge of the text to the end of the line's text, one row high, in the
    // coordinates of viewport(). A null rectangle when the row does not exist.
    QRectF lineRect(int row) const;
    // How far below the top of that band the row's text stands on its line.
    qreal baseline(int row) const;

signals:
    void mouseMoved();
    void resized();

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// A link label: clicked when the left button is pressed and released over it,
// and reports every mouse movement over it. Its text stands on a baseline set
// from outside, so that it continues a row of the help box exactly.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    void setBaseline(qreal baseline);

signals:
    void clicked();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
    qreal baseline_ = 0;
};

// The help window: the usage text, which can be read and copied, and three
// links handed to the desktop. It is created once and only hidden when closed,
// so the links keep their colours between openings. Controls are public fields
// and handlers public methods, like the main window's.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(const Environment& env, QWidget* parent = nullptr);

    // ---- Controls ---------------------------------------------------------
    HelpTextView* helpText;
    LinkLabel* mailLink;     // mail link
    LinkLabel* downloadLink; // download link
    LinkLabel* relatedLink;  // related-program link
    QMenu* copyMenu;
    QAction* copyAction; // "复制"

    // ---- Handlers ----------------------------------------------------------
    void copyActionTriggered();
    void mailLinkClicked();
    void downloadLinkClicked();
    void relatedLinkClicked();
    void mailLinkHovered();
    void downloadLinkHovered();
    void relatedLinkHovered();
    void helpTextHovered();

    // Centres the window on another one (the main window), kept on its screen.
    void centreOn(const QWidget& window);

protected:
    // Centred on the parent window at every opening.
    void showEvent(QShowEvent* event) override;

private:
    // Sets each link label at the end of its label line, on that line's row.
    void placeLinks();

    Dialogs* dialogs_;
};
