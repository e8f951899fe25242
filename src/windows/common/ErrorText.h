// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/error.h"
#include "files/FileWriter.h"

#include <QString>

#include <exception>
#include <new>

// The text the error box shows for an exception. The engine's error carries
// the text meant for the user; any other exception is a failure the program
// did not expect, and gets a Chinese message of its own, never an internal
// name such as std::bad_alloc.
inline QString errorText(const std::exception& e)
{
    if (dynamic_cast<const engine::Error*>(&e)) {
        return QString::fromUtf8(e.what());
    }
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        return QStringLiteral("内存不足，操作没有完成。");
    }
    return QStringLiteral("程序出现了意外的错误，操作没有完成。");
}

// The same in Chinese throughout, for a window no platform text is asked
// of: a file that cannot be written or read says so with its reason
// ("无法写入文件 <path>：没有写入权限"); any other error as errorText gives it.
inline QString chineseErrorText(const std::exception& e)
{
    if (const auto* write = dynamic_cast<const FileWriteError*>(&e)) {
        return writeFailureMessage(*write);
    }
    if (const auto* read = dynamic_cast<const FileReadError*>(&e)) {
        return readFailureMessage(*read);
    }
    return errorText(e);
}
