// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuardedFile.h"

#include "FileWriter.h"
#include "engine/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace roster {

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes,
                                          const QString& tooLarge)
{
    if (path.isEmpty()) return std::nullopt; // no file named at all
    const QByteArray native = QFile::encodeName(path);
    // Opened without blocking, so that a FIFO in the file's place cannot
    // stall the program; whatever was opened must then be a regular file.
    errno = 0;
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw FileReadError(path, readFailureReason(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        throw FileReadError(path, folder ? readFailureReason(EISDIR)
                                         : QStringLiteral("这不是一个普通文件"));
    }
    if (info.st_size > maxBytes) {
        ::close(fd);
        throw FileReadError(path, tooLarge, tooLarge);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw FileReadError(path, readFailureReason(0));
    }
    // The size just checked, even should the file grow meanwhile.
    errno = 0;
    const QByteArray bytes = file.read(info.st_size);
    if (file.error() != QFileDevice::NoError) throw FileReadError(path, readFailureReason(errno));
    return bytes;
}

void makeFolderFor(const QString& path, int folderPermissions)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(folder).isDir()) return;
    errno = 0;
    if (!QDir().mkpath(folder)) throw cannotCreateError(path, errno);
    errno = 0;
    if (folderPermissions != 0 &&
        !QFile::setPermissions(folder, QFileDevice::Permissions(folderPermissions)))
        throw cannotCreateError(path, errno);
}

bool writeFileIfUnchanged(const QString& path, const QByteArray& bytes,
                          const std::optional<QByteArray>& expected, qint64 maxBytes,
                          const QString& tooLarge, int filePermissions)
{
    makeFolderFor(path);
    QLockFile lock(path + QStringLiteral(".lock"));
    // A save takes milliseconds; a lock held longer than this is a crashed
    // program's, which QLockFile then removes.
    lock.setStaleLockTime(10000);
    errno = 0;
    if (!lock.tryLock(5000)) {
        // errno holds the reason the lock file could not be made (a full
        // disk, a read-only file system); a lock still held after the wait
        // is another program's write.
        const int reason = lock.error() == QLockFile::LockFailedError   ? EBUSY
                           : errno != 0                                 ? errno
                           : lock.error() == QLockFile::PermissionError ? EACCES
                                                                        : 0;
        throw cannotCreateError(path, reason);
    }
    if (readRegularFile(path, maxBytes, tooLarge) != expected) return false;
    writeFileBytes(path, bytes, filePermissions);
    return true;
}

} // namespace roster
