// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileWriter.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include <cerrno>
#include <csignal>

namespace {

struct Reason {
    int errorNumber;
    const char* chinese;
    const char* english;
};

constexpr Reason kReasons[] = {
    {ENOSPC, "磁盘空间不足", "no space left on the disk"},
    {EDQUOT, "磁盘空间不足", "disk quota exceeded"},
    {EACCES, "没有写入权限", "permission denied"},
    {EPERM, "没有写入权限", "operation not permitted"},
    {EISDIR, "这是一个文件夹", "it is a folder"},
    {EFBIG, "文件超过大小限制", "file too large"},
    {EROFS, "只读文件系统", "read-only file system"},
    {ENOENT, "文件夹不存在", "no such folder"},
    // A file stands where a folder is to be made.
    {ENOTDIR, "路径中有一项不是文件夹", "a part of the path is not a folder"},
    {EEXIST, "路径中有一项不是文件夹", "a part of the path is not a folder"},
    {ENAMETOOLONG, "文件名太长", "file name too long"},
    {EIO, "读写设备出错", "input/output error"},
    {EBUSY, "文件正被另一个程序写入", "another program is writing the file"},
};

const Reason* reasonOf(int errorNumber)
{
    for (const Reason& reason : kReasons) {
        if (reason.errorNumber == errorNumber) return &reason;
    }
    return nullptr;
}

// The error number of a failed step: errno, which the failed call set
// (cleared before each step), or else what QSaveFile's own error kind says.
int failureNumber(const QFileDevice& file)
{
    if (errno != 0) return errno;
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return ENOSPC;
    case QFileDevice::PermissionsError:
        return EACCES;
    default:
        return 0;
    }
}

} // namespace

const char* writeFailureReason(int errorNumber)
{
    const Reason* reason = reasonOf(errorNumber);
    return reason ? reason->chinese : "无法写入文件";
}

const char* writeFailureReasonInEnglish(int errorNumber)
{
    const Reason* reason = reasonOf(errorNumber);
    return reason ? reason->english : "the file could not be written";
}

FileWriteError::FileWriteError(const QString& path, int errorNumber)
    : engine::Error(engine::Error::cannotCreate(path.toStdString()).what() + std::string("\n") +
                    writeFailureReason(errorNumber)),
      path_(path), errorNumber_(errorNumber)
{
}

FileWriteError cannotCreateError(const QString& path, int errorNumber)
{
    return FileWriteError(path, errorNumber);
}

FileReadError::FileReadError(const QString& path, QString reason, const QString& secondLine)
    : engine::Error(engine::Error::cannotOpen(path.toStdString()).what() +
                    (secondLine.isEmpty() ? std::string() : "\n" + secondLine.toStdString())),
      path_(path), reason_(std::move(reason))
{
}

QString readFailureReason(int errorNumber)
{
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return QStringLiteral("没有读取权限");
    case EISDIR:
        return QStringLiteral("这是一个文件夹");
    case EIO:
        return QStringLiteral("读写设备出错");
    default:
        return QStringLiteral("无法读取文件");
    }
}

QString writeFailureMessage(const FileWriteError& error)
{
    return QStringLiteral("无法写入文件 %1：%2")
        .arg(error.path(), QString::fromUtf8(writeFailureReason(error.errorNumber())));
}

QString readFailureMessage(const FileReadError& error)
{
    return QStringLiteral("无法读取文件 %1：%2").arg(error.path(), error.reason());
}

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void writeFileBytes(const QString& path, const QByteArray& bytes, int permissions)
{
    if (QFileInfo(path).isDir()) throw cannotCreateError(path, EISDIR);
    QSaveFile file(path);
    // Each step starts with errno cleared, so that a failure is reported
    // with the reason of the step that met it.
    const auto step = [](auto&& call) {
        errno = 0;
        return call();
    };
    bool written = step([&] { return file.open(QIODevice::WriteOnly); });
    // Set on the temporary file, so the data is never readable by others,
    // not even for a moment.
    if (written && permissions != 0)
        written = step([&] { return file.setPermissions(QFileDevice::Permissions(permissions)); });
    written = written && step([&] { return file.write(bytes) == bytes.size(); });
    // QSaveFile buffers its writes: a disk that fills up shows only in flush()
    // and error(), and commit() would still rename the cut copy into place.
    written = written && step([&] { return file.flush() && file.error() == QFileDevice::NoError; });
    if (!written) {
        const int reason = failureNumber(file);
        file.cancelWriting();
        file.commit(); // discards the temporary file, keeps the old one
        throw cannotCreateError(path, reason);
    }
    if (!step([&] { return file.commit(); })) throw cannotCreateError(path, failureNumber(file));
}

std::optional<QByteArray> gbkBytes(const QString& text)
{
    QStringEncoder encoder("GBK");
    QByteArray bytes = encoder.encode(text);
    if (!encoder.isValid() || encoder.hasError()) return std::nullopt;
    return bytes;
}

void writeGbkLines(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    const std::optional<QByteArray> bytes = gbkBytes(text);
    if (!bytes) throw engine::Error::cannotCreate(path.toStdString());
    writeFileBytes(path, *bytes);
}
