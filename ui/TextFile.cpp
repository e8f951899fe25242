/*
 * Encodes the lines in memory, then writes them through a QSaveFile, which replaces the target
 * only on commit.
 */
#include "TextFile.h"

#include "engine/error.h"

#include <QSaveFile>
#include <QStringEncoder>

void writeGbkLines(const QString& path, const QStringList& lines)
{
    QStringEncoder encoder("GBK");
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encoder.encode(line);
        bytes += "\r\n";
    }
    QSaveFile file(path);
    // The tests stop at the first failure, so commit is not reached.
    if (!encoder.isValid() || encoder.hasError() || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        throw engine::Error::cannotCreate(path.toStdString());
    }
}
