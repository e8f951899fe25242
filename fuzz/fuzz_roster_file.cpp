// SPDX-License-Identifier: GPL-3.0-or-later
// The roster file: splitting any bytes into lines, and a load and save
// round trip through a file. Input: a mode byte, a repeat byte, then the
// file bytes; in the huge mode the bytes are repeated into one large text.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "roster/RosterFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Lines by a plain route: the text up to the first NUL, every CR LF and
// then every lone CR made an LF, split at LF; a final break ends the last
// line rather than starting an empty one.
QList<QByteArray> reference(const QByteArray& bytes)
{
    QByteArray text = bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    if (text.isEmpty()) return {};
    if (text.endsWith('\n')) text.chop(1);
    return text.split('\n');
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // In memory where the machine has it: the save syncs to disk.
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/jpx-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/jpx-fuzz-XXXXXX"));
    FUZZ_CHECK(folder.isValid());
    const QString raw = folder.filePath(QStringLiteral("raw.txt"));
    const QString saved = folder.filePath(QStringLiteral("sub/roster.txt"));

    FuzzInput input(data, size);
    const unsigned mode = input.take(1);
    const unsigned repeat = input.take(1);
    const std::string_view rest = input.rest();
    QByteArray bytes(rest.data(), static_cast<qsizetype>(rest.size()));
    if (mode % 8 == 7) {
        // One line of up to 256 KB, far longer than any roster writes, put
        // in the middle of the input: ASCII, or GBK lead bytes.
        const char filler = repeat % 2 ? '\x81' : 'x';
        const qsizetype half = bytes.size() / 2;
        bytes = bytes.left(half) + QByteArray((repeat / 2 + 1) * qsizetype{2048}, filler) +
                bytes.mid(half);
    }

    const QList<QByteArray> lines = roster::splitRosterLines(bytes);
    FUZZ_CHECK(lines == reference(bytes));
    for (const QByteArray& line : lines)
        FUZZ_CHECK(!line.contains('\0') && !line.contains('\r') && !line.contains('\n'));

    // The same bytes read from a file give the same lines.
    writeBytes(raw, bytes);
    const auto loaded = roster::loadRosterFile(raw);
    FUZZ_CHECK(loaded.has_value() && *loaded == lines);

    // Saved and loaded again, every line keeps its bytes; the file holds
    // each line followed by CR LF.
    roster::saveRosterFile(saved, lines);
    QByteArray expected;
    for (const QByteArray& line : lines)
        expected += line + "\r\n";
    FUZZ_CHECK(fileBytes(saved) == expected);
    const auto reloaded = roster::loadRosterFile(saved);
    FUZZ_CHECK(reloaded.has_value() && *reloaded == lines);
    return 0;
}
