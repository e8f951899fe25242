#include "RosterFile.h"

#include "TextFile.h"
#include "engine/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace roster {

QList<QByteArray> splitRosterLines(const QByteArray& bytes)
{
    const char* const begin = bytes.constData();
    const char* end = begin + bytes.size();
    if (const void* nul = std::memchr(begin, '\0', static_cast<std::size_t>(bytes.size())))
        end = static_cast<const char*>(nul);

    // Every line but perhaps the last ends at a break, so counting the
    // breaks first lets the list be allocated once.
    qsizetype breaks = 0;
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
        if (stop < end && *stop++ == '\r' && stop < end && *stop == '\n')
            ++stop; // CR LF is one break
        start = stop;
    }
    return lines;
}

std::optional<QList<QByteArray>> loadRosterFile(const QString& path)
{
    if (path.isEmpty()) return std::nullopt; // no roster file named at all
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(path)) return std::nullopt;
        throw engine::Error::cannotOpen(path.toStdString());
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw engine::Error::cannotOpen(path.toStdString());
    return splitRosterLines(bytes);
}

void saveRosterFile(const QString& path, const QList<QByteArray>& lines)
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
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw engine::Error::cannotCreate(path.toStdString());
    writeFileBytes(path, bytes);
}

} // namespace roster
