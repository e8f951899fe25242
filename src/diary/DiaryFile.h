// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The cycle diary's file: where it lives, how it is read, and the document a
// window or a command changes it through. It is health data: the file is
// made readable by its owner only, and nothing of it leaves the machine.
// QtCore only.

#include "CycleDiary.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace diary {

// The largest diary file read: a record is some 20 bytes, so this holds
// centuries of them, and reading it cannot exhaust the memory.
inline constexpr qint64 kMaxDiaryBytes = 4 * 1024 * 1024;

// The file's name, in the program's data folder beside the roster.
inline constexpr char kDiaryFileName[] = "cycle-diary.txt";

// The diary's path in the program's data folder (QStandardPaths'
// AppDataLocation of the application "jiepaixing"):
// ~/.local/share/jiepaixing/cycle-diary.txt.
QString defaultDiaryPath();

// The file's bytes; nullopt when there is no file. Throws engine::Error
// "Cannot open file <path>" when it cannot be read or is no regular file,
// with a second line in Chinese when it is larger than kMaxDiaryBytes.
std::optional<QByteArray> readDiaryBytes(const QString& path);

// Writes the bytes only while the file still holds `expected` (nullopt: no
// file), under the lock the roster's saves use: false, writing nothing, when
// it changed. A missing folder is made readable by its owner only (an
// existing one is left as it is); the file is always made so. Throws
// roster's FileWriteError ("Cannot create file <path>" with the reason) when
// the write fails; the old file then stays whole.
bool saveDiaryIfUnchanged(const QString& path, const QByteArray& bytes,
                          const std::optional<QByteArray>& expected);

// The diary as a window or a command holds it: what was read, and changes
// that are each saved at once.
class DiaryDocument {
public:
    explicit DiaryDocument(QString path);

    // Reads the file again; no file is an empty diary. Throws as
    // readDiaryBytes does, keeping what it held.
    void load(engine::Date today);
    // Reads the file again only when it may have changed since the last
    // load (its inode, size or time of change differ, or it came or went)
    // or `today` is another day: cheap enough for every redraw of a window
    // that only shows the diary. Throws as load does, and tries again at
    // the next call.
    void refresh(engine::Date today);

    const QString& path() const { return path_; }
    const CycleDiary& diary() const { return diary_; }
    // There was a file when it was last read or written.
    bool fileExists() const { return read_.has_value(); }

    enum class Outcome {
        Saved,
        Refused,          // the rule for a start said no; nothing written
        ChangedElsewhere, // the file changed since it was read; nothing
                          // written, and the diary now holds the file's
    };
    struct Result {
        Outcome outcome;
        Message message; // empty when saved
    };

    // Each change is checked, then saved through saveDiaryIfUnchanged. A
    // failed write throws FileWriteError and the diary held stays as it was.
    Result add(const Record& record, engine::Date today);
    Result change(engine::Date start, const Record& record, engine::Date today);
    Result remove(engine::Date start, engine::Date today);

private:
    template <typename Edit> Result save(Edit edit, engine::Date today);

    QString path_;
    std::optional<QByteArray> read_;
    CycleDiary diary_;
    // What refresh() compares: the file's identity when it was last loaded
    // and the day it was loaded for.
    struct Stamp {
        bool exists = false;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 changedNs = 0;
        engine::Date today{};
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static Stamp stampOf(const QString& path, engine::Date today);
    std::optional<Stamp> loaded_;
};

} // namespace diary
