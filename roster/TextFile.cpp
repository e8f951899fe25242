#include "TextFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include <cerrno>
#include <csignal>

namespace {

const char* reasonText(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return "磁盘空间不足";
    case EACCES:
    case EPERM:
        return "没有写入权限";
    case EISDIR:
        return "这是一个文件夹";
    case EFBIG:
        return "文件超过大小限制";
    case EROFS:
        return "只读文件系统";
    case ENOENT:
        return "文件夹不存在";
    case ENOTDIR:
    case EEXIST: // a file stands where a folder is to be made
        return "路径中有一项不是文件夹";
    default:
        return "无法写入文件";
    }
}

// QSaveFile keeps no error number, but errno still holds the one of the
// failed call; its own error kinds stand in where errno was not set.
int failureNumber(int savedErrno, const QFileDevice& file)
{
    if (savedErrno != 0)
        return savedErrno;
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

engine::Error cannotCreateError(const QString& path, int errorNumber)
{
    return engine::Error(engine::Error::cannotCreate(path.toStdString()).what() + std::string("\n") +
                         reasonText(errorNumber));
}

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void writeFileBytes(const QString& path, const QByteArray& bytes, int permissions)
{
    if (QFileInfo(path).isDir())
        throw cannotCreateError(path, EISDIR);
    QSaveFile file(path);
    errno = 0;
    bool written = file.open(QIODevice::WriteOnly);
    // Set on the temporary file, so the data is never readable by others,
    // not even for a moment.
    if (written && permissions != 0)
        written = file.setPermissions(QFileDevice::Permissions(permissions));
    written = written && file.write(bytes) == bytes.size();
    // QSaveFile buffers its writes: a disk that fills up shows only in flush()
    // and error(), and commit() would still rename the cut copy into place.
    written = written && file.flush() && file.error() == QFileDevice::NoError;
    if (!written) {
        const int reason = failureNumber(errno, file);
        file.cancelWriting();
        file.commit(); // discards the temporary file, keeps the old one
        throw cannotCreateError(path, reason);
    }
    errno = 0;
    if (!file.commit())
        throw cannotCreateError(path, failureNumber(errno, file));
}

std::optional<QByteArray> gbkBytes(const QString& text)
{
    QStringEncoder encoder("GBK");
    QByteArray bytes = encoder.encode(text);
    if (!encoder.isValid() || encoder.hasError())
        return std::nullopt;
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
    if (!bytes)
        throw engine::Error::cannotCreate(path.toStdString());
    writeFileBytes(path, *bytes);
}
