// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The program's one way to write a file: the bytes replace the file whole or
// not at all. A failed step (making the temporary file, writing, flushing,
// the rename into place; a full disk included) leaves the old file byte for
// byte and throws FileWriteError: "Cannot create file <path>", with the
// reason that step met in Chinese on a second line.
// `permissions` (QFileDevice::Permissions bits; 0 keeps the default, or the
// old file's) are given to the new file before it takes the old one's place.
void writeFileBytes(const QString& path, const QByteArray& bytes, int permissions = 0);

// What a system error number means for a write, in Chinese as the windows
// say it ("磁盘空间不足") and in English; a generic text for zero or an
// unknown number. EBUSY stands for a lock another program holds.
const char* writeFailureReason(int errorNumber);
const char* writeFailureReasonInEnglish(int errorNumber);

// A file that could not be written. what() is "Cannot create file <path>"
// and, on the next line, writeFailureReason(errorNumber); the path and the
// number are kept for a caller that words the message otherwise.
class FileWriteError : public engine::Error {
public:
    FileWriteError(const QString& path, int errorNumber);
    const QString& path() const { return path_; }
    int errorNumber() const { return errorNumber_; }

private:
    QString path_;
    int errorNumber_;
};

// The error of a file that could not be written, for the reason `errorNumber`.
FileWriteError cannotCreateError(const QString& path, int errorNumber);

// A file that exists but could not be read. what() is "Cannot open file
// <path>" (with a second line where one is given); reason() says why in
// Chinese ("没有读取权限"), for a window that words its messages in Chinese.
class FileReadError : public engine::Error {
public:
    FileReadError(const QString& path, QString reason, const QString& secondLine = QString());
    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};

// What a system error number means for a read, in Chinese; a generic text
// for zero or an unknown number.
QString readFailureReason(int errorNumber);

// The failures in Chinese, as the command line words them:
// "无法写入文件 <path>：磁盘空间不足", "无法读取文件 <path>：没有读取权限".
QString writeFailureMessage(const FileWriteError& error);
QString readFailureMessage(const FileReadError& error);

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
