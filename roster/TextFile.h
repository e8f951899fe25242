#pragma once

#include "engine/error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The program's one way to write a file: the bytes replace the file whole or
// not at all. A failed open, write, flush or rename (a full disk included)
// leaves the old file byte for byte and throws engine::Error
// "Cannot create file <path>", with the reason in Chinese on a second line.
// `permissions` (QFileDevice::Permissions bits; 0 keeps the default, or the
// old file's) are given to the new file before it takes the old one's place.
void writeFileBytes(const QString& path, const QByteArray& bytes, int permissions = 0);

// The error of a file that could not be written: "Cannot create file <path>"
// and, on the next line, what the system's error number `errorNumber` means
// in Chinese (a generic text for an unknown or zero number).
engine::Error cannotCreateError(const QString& path, int errorNumber);

// Makes a write beyond the file-size limit fail with EFBIG instead of killing
// the process with SIGXFSZ, so that the writer reports it and keeps the old
// file. Called at start-up; a second call changes nothing.
void ignoreFileSizeSignal();

// The GBK bytes of a text; empty when GBK is not available here or a
// character has no GBK code.
std::optional<QByteArray> gbkBytes(const QString& text);

// Writes lines as a text file of the Chinese desktop: GBK bytes, no
// byte-order mark, every line ended by CR LF, through writeFileBytes.
void writeGbkLines(const QString& path, const QStringList& lines);
