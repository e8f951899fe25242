// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiaryFile.h"

#include "files/GuardedFile.h"

#include <QFile>
#include <QFileDevice>
#include <QStandardPaths>

#include <sys/stat.h>

namespace diary {

namespace {

// Keeps the diary file and its copy in memory in step: read_ holds the bytes last read or written,
// diary_ the records parsed from them. save() applies each edit to a copy, offers its bytes to the
// guarded write with read_ as the expected content, and takes the copy over only once it is
// written. refresh() compares stamps and leaves the reading to load(). A new document has read
// nothing, so load() or refresh() has to come before an edit; until then a save expects that no
// file exists.
const QString kTooLarge = QStringLiteral("周期记录文件太大（超过 4 MB），没有读入");

constexpr int kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                               QFileDevice::ReadUser | QFileDevice::WriteUser;
// A folder needs the execute bit as well: without it the owner could not open the files inside.
constexpr int kOwnerOnlyFolder = kOwnerOnlyFile | QFileDevice::ExeOwner | QFileDevice::ExeUser;

} // namespace

QString defaultDiaryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') +
           QLatin1String(kDiaryFileName);
}

std::optional<QByteArray> readDiaryBytes(const QString& path)
{
    return roster::readRegularFile(path, kMaxDiaryBytes, kTooLarge);
}

bool saveDiaryIfUnchanged(const QString& path, const QByteArray& bytes,
                          const std::optional<QByteArray>& expected)
{
    roster::makeFolderFor(path, kOwnerOnlyFolder);
    return roster::writeFileIfUnchanged(path, bytes, expected, kMaxDiaryBytes, kTooLarge,
                                        kOwnerOnlyFile);
}

DiaryDocument::DiaryDocument(QString path) : path_(std::move(path)) {}

void DiaryDocument::load(engine::Date today)
{
    // Taken before reading: a change made while it is read is seen next time.
    const Stamp stamp = stampOf(path_, today);
    // If the read below throws, the missing stamp makes the next refresh() load again, while
    // diary_ and read_ still hold the earlier state.
    loaded_.reset();
    std::optional<QByteArray> bytes = readDiaryBytes(path_);
    // A missing file and an empty one both give an empty diary; read_ keeps them apart, as nullopt
    // and as empty bytes, for the next save to compare.
    diary_ = bytes ? CycleDiary::fromBytes(*bytes, today) : CycleDiary();
    read_ = std::move(bytes);
    loaded_ = stamp;
}

void DiaryDocument::refresh(engine::Date today)
{
    if (!loaded_ || *loaded_ != stampOf(path_, today)) load(today);
}

DiaryDocument::Stamp DiaryDocument::stampOf(const QString& path, engine::Date today)
{
    Stamp stamp;
    // The day belongs to the stamp because a start that lay in the future yesterday may count
    // today, with the file unchanged.
    stamp.today = today;
    struct stat info {};
    // When stat fails for whatever reason, the fields stay at their defaults, so two failures on
    // the same day compare equal.
    if (!path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0) {
        stamp.exists = true;
        stamp.inode = info.st_ino;
        stamp.size = info.st_size;
        // Seconds and nanoseconds in one integer: 2 s and 5 ns give 2000000005.
        stamp.changedNs = qint64(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
    }
    return stamp;
}

template <typename Edit> DiaryDocument::Result DiaryDocument::save(Edit edit, engine::Date today)
{
    // The edit works on a copy, so a refusal or a write that throws leaves diary_ and read_ as
    // they were.
    CycleDiary changed = diary_;
    if (const std::optional<Message> refusal = edit(changed)) return {Outcome::Refused, *refusal};
    const QByteArray bytes = changed.toBytes();
    if (!saveDiaryIfUnchanged(path_, bytes, read_)) {
        load(today);
        return {Outcome::ChangedElsewhere,
                {QStringLiteral("周期记录已在别处被修改，没有保存。现在显示的是文件中的记录。"),
                 QStringLiteral("the diary was changed elsewhere meanwhile: nothing saved")}};
    }
    // The next save has to expect these bytes. loaded_ keeps its older stamp, so a refresh() that
    // finds the file's stamp different reads it once more.
    read_ = bytes;
    diary_ = std::move(changed);
    return {Outcome::Saved, {}};
}

DiaryDocument::Result DiaryDocument::add(const Record& record, engine::Date today)
{
    return save([&](CycleDiary& d) { return d.add(record, today); }, today);
}

DiaryDocument::Result DiaryDocument::change(engine::Date start, const Record& record,
                                            engine::Date today)
{
    return save([&](CycleDiary& d) { return d.change(start, record, today); }, today);
}

DiaryDocument::Result DiaryDocument::remove(engine::Date start, engine::Date today)
{
    // Removing needs no check against the day; `today` serves only the reload after a change made
    // elsewhere.
    return save([&](CycleDiary& d) { return d.remove(start); }, today);
}

} // namespace diary
