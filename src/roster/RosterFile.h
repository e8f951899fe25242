// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The roster file: one roster line per person, read and written whole as
// raw bytes, so that lines the program did not write come back unchanged.
namespace roster {

// The largest roster file read: far beyond any real roster (a line is about
// 25 bytes), small enough that reading it cannot exhaust the memory.
inline constexpr qint64 kMaxRosterBytes = 64 * 1024 * 1024;

// Reads the roster lines of the file at `path`. A line ends at CR, LF or
// CR LF, the last one may lack its break, and a NUL byte ends the text; every
// line, an empty one too, is a roster line ("a\r\n" holds one line,
// "a\r\n\r\n" two, an empty file none).
// Returns nullopt when there is no file at `path`, so the caller can keep
// the lines it holds. Throws engine::Error "Cannot open file <path>" when
// the file exists but cannot be read (a directory, no permission, a read
// error) or is no regular file (a FIFO is never waited on), and with a
// second line in Chinese when it is larger than kMaxRosterBytes.
std::optional<QList<QByteArray>> loadRosterFile(const QString& path);

// The bytes of the roster file, by the rules and with the errors of
// loadRosterFile; nullopt when there is no file.
std::optional<QByteArray> readRosterBytes(const QString& path);

// Splits file bytes into roster lines by the rules of loadRosterFile.
QList<QByteArray> splitRosterLines(const QByteArray& bytes);

// Replaces the file at `path` with the lines, each followed by CR LF (no
// lines: a file of 0 bytes), creating its folder when missing. On failure
// the old file stays whole and engine::Error "Cannot create file <path>" is
// thrown. The lines must hold no CR, LF or NUL (rosterLine never makes one).
void saveRosterFile(const QString& path, const QList<QByteArray>& lines);

// The roster's bytes as lines are saved: each line followed by CR LF.
QByteArray rosterBytes(const QList<QByteArray>& lines);

// Saves the lines only while the file still holds `expected` (nullopt: no
// file), so that a roster changed by another window since it was read is
// never overwritten. The check and the write run under a lock file beside
// the roster ("<path>.lock"), so two saves cannot interleave. Returns false,
// writing nothing, when the file changed; throws as saveRosterFile does, and
// "Cannot create file" when the lock cannot be taken.
bool saveRosterFileIfUnchanged(const QString& path, const QList<QByteArray>& lines,
                               const std::optional<QByteArray>& expected);

} // namespace roster
