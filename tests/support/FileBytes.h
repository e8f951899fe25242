// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tests' way to set up and look at a file as a user's disk holds it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The file's bytes, or "<missing>" when it cannot be read (so that a
// comparison with the expected bytes fails saying so).
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Makes `path` hold exactly `bytes`, making its folder first; whether it did.
[[nodiscard]] inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
