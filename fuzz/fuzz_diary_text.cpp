// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle diary's text: any bytes read as a diary and written back keep
// every line's bytes, a record's line reads back as the record, and a record
// added and removed again leaves the text as it was. Input: the file bytes.
#include "FuzzCheck.h"
#include "diary/CycleDiary.h"

#include <QList>

namespace {

const engine::Date kToday = engine::makeDate(2027, 3, 10);

// The text's lines by a plain route: a leading byte-order mark set aside,
// every CR LF and then every lone CR made an LF, split at LF; a final break
// ends the last line rather than starting an empty one.
QList<QByteArray> reference(QByteArray text)
{
    if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    if (text.isEmpty()) return {};
    if (text.endsWith('\n')) text.chop(1);
    return text.split('\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const diary::CycleDiary read = diary::CycleDiary::fromBytes(bytes, kToday);
    const QByteArray written = read.toBytes();

    // Every line comes back with its bytes, in its order.
    FUZZ_CHECK(reference(written) == reference(bytes));
    FUZZ_CHECK(written.startsWith("\xEF\xBB\xBF") == bytes.startsWith("\xEF\xBB\xBF"));
    // Read again, the text is the same diary.
    const diary::CycleDiary again = diary::CycleDiary::fromBytes(written, kToday);
    FUZZ_CHECK(again.toBytes() == written);
    FUZZ_CHECK(again.records() == read.records());
    FUZZ_CHECK(again.problems().size() == read.problems().size());

    // Counted records keep the rule for a start among themselves, and each
    // one's own line reads back as it.
    const std::vector<diary::Record> records = read.records();
    for (std::size_t i = 0; i < records.size(); ++i) {
        FUZZ_CHECK(records[i].start <= kToday);
        if (i > 0) {
            FUZZ_CHECK(engine::daysBetween(records[i].start, records[i - 1].start) >
                       engine::kSamePeriodDays);
        }
        FUZZ_CHECK(diary::readRecordLine(diary::recordLine(records[i])) == records[i]);
    }

    // A start far from all the others, added and removed again, leaves the
    // text as it was (a diary with lines of its own keeps no new header).
    if (!written.isEmpty() && written != "\xEF\xBB\xBF") {
        diary::CycleDiary changed = read;
        const engine::Date start = engine::makeDate(1000, 1, 1);
        if (!changed.find(start) && !changed.add({start, 3, QStringLiteral("x")}, kToday)) {
            FUZZ_CHECK(!changed.remove(start));
            FUZZ_CHECK(changed.toBytes() == written);
        }
    }
    return 0;
}
