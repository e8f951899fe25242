// SPDX-License-Identifier: GPL-3.0-or-later
#include "RosterFile.h"

#include "engine/error.h"
#include "files/FileWriter.h"
#include "files/GuardedFile.h"

#include <cstring>

namespace roster {

namespace {

const QString kTooLarge = QStringLiteral("名单文件太大（超过 64 MB），没有读入");

} // namespace

// Works in two passes over the text before the first NUL: one counts the breaks, the other cuts
// the lines.
QList<QByteArray> splitRosterLines(const QByteArray& bytes)
{
    const char* const begin = bytes.constData();
    const char* end = begin + bytes.size();
    if (const void* nul = std::memchr(begin, '\0', static_cast<std::size_t>(bytes.size())))
        end = static_cast<const char*>(nul);

    // Every line but perhaps the last ends at a break, so counting the
    // breaks first lets the list be allocated once.
    qsizetype breaks = 0;
    // A CR directly before an LF is not counted, since the LF after it is: "a\r\n\r\n" gives 2
    // breaks, not 4. Testing p + 1 == end first keeps p[1] inside the text.
    for (const char* p = begin; p < end; ++p)
        breaks += *p == '\n' || (*p == '\r' && (p + 1 == end || p[1] != '\n'));
    QList<QByteArray> lines;
    lines.reserve(breaks + 1);
    const char* start = begin;
    while (start < end) {
        const char* stop = start;
        while (stop < end && *stop != '\r' && *stop != '\n')
            ++stop;
        lines.append(QByteArray(start, stop - start));
        // The post-increment steps over the break whichever character it is; only after a CR is an
        // LF looked for as well. With "a\r\n\r\n" start goes from 0 to 3 to 5, giving "a" and an
        // empty line.
        if (stop < end && *stop++ == '\r' && stop < end && *stop == '\n')
            ++stop; // CR LF is one break
        start = stop;
    }
    return lines;
}

std::optional<QByteArray> readRosterBytes(const QString& path)
{
    return readRegularFile(path, kMaxRosterBytes, kTooLarge);
}

std::optional<QList<QByteArray>> loadRosterFile(const QString& path)
{
    const std::optional<QByteArray> bytes = readRosterBytes(path);
    // No file stays distinct from an empty one, which yields an empty list.
    if (!bytes) return std::nullopt;
    return splitRosterLines(*bytes);
}

QByteArray rosterBytes(const QList<QByteArray>& lines)
{
    qsizetype size = 0;
    for (const QByteArray& line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QByteArray& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

void saveRosterFile(const QString& path, const QList<QByteArray>& lines)
{
    const QByteArray bytes = rosterBytes(lines);
    makeFolderFor(path);
    writeFileBytes(path, bytes);
}

bool saveRosterFileIfUnchanged(const QString& path, const QList<QByteArray>& lines,
                               const std::optional<QByteArray>& expected)
{
    // The comparison is on raw bytes, so `expected` has to be what readRosterBytes returned:
    // rosterBytes of the split lines would differ for a file with bare LF breaks.
    return writeFileIfUnchanged(path, rosterBytes(lines), expected, kMaxRosterBytes,
                                kTooLarge);
}

} // namespace roster
