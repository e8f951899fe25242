// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRawFont>

#include <vector>

class QPainter;
class QRect;
class QString;

// 宋体 at a pixel height, bold or not: the year picture's one typeface.
QFont yearFont(int pixels, bool bold = false);

// The day cells' captions, each centred in its box as drawText with
// Qt::AlignCenter places it. A picture gets them through drawText itself
// (whose hinting under a scale a glyph run does not reproduce). A PDF page
// shows some 750 captions made of a hundred-odd distinct strings, and the
// PDF writer's cost is per call: there each string is laid out once, and
// the glyphs of all captions of one ink and font are written together by
// finish(), as one text object. Use on the main thread only.
class CellCaptions {
public:
    explicit CellCaptions(QPainter& painter);

    // A caption wider than `widest` is narrowed to that width (a leap
    // month's name in a day's cell).
    void draw(const QRect& box, int pixels, bool bold, const QColor& ink, const QString& text,
              int widest);
    // Writes what draw() has gathered; a picture has nothing left to write.
    void finish();

private:
    struct Batch {
        QColor ink;
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };

    Batch& batchFor(const QColor& ink, const QRawFont& font);

    QPainter& painter_;
    bool batched_;
    std::vector<Batch> batches_;
};
