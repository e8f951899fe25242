// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The usage text of the help window and the three links at its end. The
// links' addresses live here once, so that the captions on screen and the
// targets handed to the desktop always agree.
namespace help {

// The widest row the help box shows without wrapping, counted in half-width
// characters (a CJK character counts two).
inline constexpr int kRowWidth = 68;

// The rows of the usage text, in order.
const QStringList& rows();

// The keyboard section the help box shows after the usage text, a blank row
// between them: the keys that a sighted user finds by the mouse.
const QStringList& keyRows();

// Everything the help box shows: rows(), a blank row, keyRows().
QStringList shownRows();

// The width of a row in half-width characters.
int halfWidth(const QString& row);

enum class Link { Mail, Download, Related };

struct LinkLine {
    int row;         // index in rows() of the line the link continues
    QString caption; // the link's text, as it stands after its line
    QUrl target;     // what the desktop is asked to open
};

LinkLine link(Link which);

} // namespace help
