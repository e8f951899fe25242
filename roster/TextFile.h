#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The program's one way to write a file: the bytes replace the file whole or
// not at all. A failed open, write, flush or rename (a full disk included)
// leaves the old file byte for byte and throws engine::Error
// "Cannot create file <path>".
void writeFileBytes(const QString& path, const QByteArray& bytes);

// The GBK bytes of a text; empty when GBK is not available here or a
// character has no GBK code.
std::optional<QByteArray> gbkBytes(const QString& text);

// Writes lines as a text file of the Chinese desktop: GBK bytes, no
// byte-order mark, every line ended by CR LF, through writeFileBytes.
void writeGbkLines(const QString& path, const QStringList& lines);
