#include "TextFile.h"

#include "engine/error.h"

#include <QSaveFile>
#include <QStringEncoder>

void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    // QSaveFile buffers its writes: a disk that fills up shows only in flush()
    // and error(), and commit() would still rename the cut copy into place.
    written = written && file.flush() && file.error() == QFileDevice::NoError;
    if (!written) {
        file.cancelWriting();
        file.commit(); // discards the temporary file, keeps the old one
        throw engine::Error::cannotCreate(path.toStdString());
    }
    if (!file.commit())
        throw engine::Error::cannotCreate(path.toStdString());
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
