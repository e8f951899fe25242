#include "RosterFile.h"

#include "TextFile.h"
#include "engine/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::optional<QByteArray> readRosterBytes(const QString& path)
{
    if (path.isEmpty()) return std::nullopt; // no roster file named at all
    const QByteArray native = QFile::encodeName(path);
    // Opened without blocking, so that a FIFO in the file's place cannot
    // stall the program; whatever was opened must then be a regular file.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw engine::Error::cannotOpen(path.toStdString());
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw engine::Error::cannotOpen(path.toStdString());
    }
    if (info.st_size > kMaxRosterBytes) {
        ::close(fd);
        throw engine::Error(engine::Error::cannotOpen(path.toStdString()).what() +
                            std::string("\n名单文件太大（超过 64 MB），没有读入"));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw engine::Error::cannotOpen(path.toStdString());
    }
    // The size just checked, even should the file grow meanwhile.
    const QByteArray bytes = file.read(info.st_size);
    if (file.error() != QFileDevice::NoError)
        throw engine::Error::cannotOpen(path.toStdString());
    return bytes;
}

std::optional<QList<QByteArray>> loadRosterFile(const QString& path)
{
    const std::optional<QByteArray> bytes = readRosterBytes(path);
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

namespace {

void makeFolder(const QString& path)
{
    errno = 0;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw cannotCreateError(path, errno);
}

} // namespace

void saveRosterFile(const QString& path, const QList<QByteArray>& lines)
{
    const QByteArray bytes = rosterBytes(lines);
    makeFolder(path);
    writeFileBytes(path, bytes);
}

bool saveRosterFileIfUnchanged(const QString& path, const QList<QByteArray>& lines,
                               const std::optional<QByteArray>& expected)
{
    const QByteArray bytes = rosterBytes(lines);
    makeFolder(path);
    QLockFile lock(path + QStringLiteral(".lock"));
    // A save takes milliseconds; a lock held longer than this is a crashed
    // program's, which QLockFile then removes.
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(5000))
        throw cannotCreateError(path, lock.error() == QLockFile::PermissionError ? EACCES : 0);
    if (readRosterBytes(path) != expected)
        return false;
    writeFileBytes(path, bytes);
    return true;
}

} // namespace roster
