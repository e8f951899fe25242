#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The roster file: one roster line per person, read and written whole as
// raw bytes, so that lines the program did not write come back unchanged.
namespace roster {

// Reads the roster lines of the file at `path`. A line ends at CR, LF or
// CR LF, the last one may lack its break, and a NUL byte ends the text; every
// line, an empty one too, is a roster line ("a\r\n" holds one line,
// "a\r\n\r\n" two, an empty file none).
// Returns nullopt when there is no file at `path`, so the caller can keep
// the lines it holds. Throws engine::Error "Cannot open file <path>" when
// the file exists but cannot be read (a directory, no permission, a read
// error).
std::optional<QList<QByteArray>> loadRosterFile(const QString& path);

// Splits file bytes into roster lines by the rules of loadRosterFile.
QList<QByteArray> splitRosterLines(const QByteArray& bytes);

// Replaces the file at `path` with the lines, each followed by CR LF (no
// lines: a file of 0 bytes), creating its folder when missing. On failure
// the old file stays whole and engine::Error "Cannot create file <path>" is
// thrown. The lines must hold no CR, LF or NUL (rosterLine never makes one).
void saveRosterFile(const QString& path, const QList<QByteArray>& lines);

} // namespace roster
