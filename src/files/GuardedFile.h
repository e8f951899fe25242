// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Files that two windows (or two programs) may change at the same time: read
// whole with a size bound, and written only while they still hold what was
// read, under a lock file beside them. The roster and the cycle diary both
// live this way.

#include <QByteArray>
#include <QString>

#include <optional>

namespace roster {

// Reads the file at `path` whole. Returns nullopt when there is no file (or
// no path). Throws FileReadError "Cannot open file <path>" when the file
// exists but cannot be read (a directory, no permission, a read error) or is
// no regular file (it is opened without blocking, so a FIFO is never waited
// on); when it is larger than `maxBytes`, the error carries `tooLarge` on a
// second line. Its reason says why in Chinese.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes,
                                          const QString& tooLarge);

// Creates the folder that is to hold `path` when it is missing, with
// `folderPermissions` (QFileDevice::Permissions bits; 0 keeps the default).
// Throws FileWriteError "Cannot create file <path>" with the reason.
void makeFolderFor(const QString& path, int folderPermissions = 0);

// Writes `bytes` to `path` (through writeFileBytes: whole or not at all) only
// while the file still holds `expected` (nullopt: no file), read again by
// `maxBytes`' rules, so that a file changed elsewhere since it was read is
// never overwritten. The check and the write run under "<path>.lock".
// Returns false, writing nothing, when the file changed; throws
// FileWriteError "Cannot create file <path>" with the reason the failed step
// met (the folder, the lock file, the temporary file, the rename): a full
// disk says 磁盘空间不足 at whichever step it is met.
// `filePermissions` (0: the default) are set on the new file.
bool writeFileIfUnchanged(const QString& path, const QByteArray& bytes,
                          const std::optional<QByteArray>& expected, qint64 maxBytes,
                          const QString& tooLarge, int filePermissions = 0);

} // namespace roster
