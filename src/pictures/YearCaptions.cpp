// SPDX-License-Identifier: GPL-3.0-or-later
#include "YearCaptions.h"

#include "paint/Fonts.h"

#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

// Draws short captions centred in boxes, going through drawText directly except on a PDF engine.
// For PDF, each distinct caption is laid out once and cached, and draw() appends its glyphs,
// shifted to their place on the page, to a batch chosen by ink and font. Those glyphs reach the
// painter only in finish(), so it must follow the last draw(), under the same painter transform.
QFont yearFont(int pixels, bool bold)
{
    QFont font = songti(pixels);
    font.setBold(bold);
    return font;
}

namespace {

// A caption laid out once: its glyphs placed on a line from the origin.
struct Caption {
    QList<QGlyphRun> runs;
    qreal advance = 0;
    qreal height = 0;
};

// The reference points into the cache: finish with it before the next call, whose insert may move
// the entries.
const Caption& caption(int pixels, bool bold, const QString& text)
{
    // Drawing happens on the main thread only.
    static QHash<QString, Caption> cache;
    // Size and weight share one number, so 11 bold gives 23 and 11 regular 22; the separator keeps
    // it apart from text that starts with digits.
    const QString key = QString::number(pixels * 2 + (bold ? 1 : 0)) + QChar(0x1f) + text;
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        QTextLayout layout(text, yearFont(pixels, bold));
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        found = cache.insert(key, Caption{layout.glyphRuns(), line.horizontalAdvance(),
                                          line.ascent() + line.descent()});
    }
    return *found;
}

} // namespace

// The painter must already be active, since its engine is dereferenced here.
CellCaptions::CellCaptions(QPainter& painter)
    : painter_(painter), batched_(painter.paintEngine()->type() == QPaintEngine::Pdf)
{
}

void CellCaptions::draw(const QRect& box, int pixels, bool bold, const QColor& ink,
                        const QString& text, int widest)
{
    const Caption& c = caption(pixels, bold, text);
    if (c.advance > widest) {
        // Narrowed about the box's centre; rare enough to go unbatched.
        const qreal centre = box.left() + box.width() / 2.0;
        painter_.save();
        painter_.translate(centre, 0);
        // With an advance of 50 and a widest of 40 the scale is 0.8.
        painter_.scale(widest / c.advance, 1);
        painter_.translate(-centre, 0);
        painter_.setPen(ink);
        painter_.setFont(yearFont(pixels, bold));
        painter_.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text);
        painter_.restore();
        return;
    }
    if (!batched_) {
        painter_.setPen(ink);
        painter_.setFont(yearFont(pixels, bold));
        painter_.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text);
        return;
    }
    // drawText rounds the vertical offset to a whole device pixel.
    qreal down = (box.height() - c.height) / 2;
    const QTransform& transform = painter_.transform();
    if (transform.type() <= QTransform::TxScale && transform.m22() != 0) {
        // At a scale of 2, an offset of 1.3 is 2.6 device pixels, rounded to 3, giving 1.5.
        down = -qRound(-down * transform.m22()) / transform.m22();
    }
    const QPointF origin(box.x() + (box.width() - c.advance) / 2, box.y() + down);
    for (const QGlyphRun& run : c.runs) {
        Batch& batch = batchFor(ink, run.rawFont());
        batch.glyphs += run.glyphIndexes();
        for (const QPointF& position : run.positions()) {
            batch.positions += origin + position;
        }
    }
}

void CellCaptions::finish()
{
    for (const Batch& batch : batches_) {
        QGlyphRun run;
        run.setRawFont(batch.font);
        run.setGlyphIndexes(batch.glyphs);
        run.setPositions(batch.positions);
        painter_.setPen(batch.ink);
        painter_.drawGlyphRun(QPointF(), run);
    }
    batches_.clear();
}

// The reference holds until a new batch is added, which may reallocate the vector.
CellCaptions::Batch& CellCaptions::batchFor(const QColor& ink, const QRawFont& font)
{
    for (Batch& batch : batches_) {
        if (batch.ink == ink && batch.font == font) {
            return batch;
        }
    }
    return batches_.emplace_back(Batch{ink, font, {}, {}});
}
