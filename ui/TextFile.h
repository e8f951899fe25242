#pragma once

#include <QString>
#include <QStringList>

// Writes lines as a text file of the Chinese desktop: GBK bytes, no
// byte-order mark, every line ended by CR LF. The file is replaced whole or
// not at all; a failure throws engine::Error "Cannot create file <path>".
void writeGbkLines(const QString& path, const QStringList& lines);
