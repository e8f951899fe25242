// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small file system of its own (tmpfs, 64 KiB) mounted on a temporary
// folder, to meet the failures of a real disk: full, nearly full, read-only.
// Mounting needs the right to (root); without it `mounted()` is false and
// the test skips. The mount is taken away when the object goes.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

class SmallDisk {
public:
    SmallDisk()
    {
        mounted_ = dir_.isValid() && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(),
                                             "tmpfs", 0, "size=64k,mode=0700") == 0;
    }
    ~SmallDisk()
    {
        if (mounted_) {
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Fills the disk, leaving `freePages` pages of 4 KiB free.
    void fill(int freePages) const
    {
        QFile reserve(path(QStringLiteral(".reserve")));
        reserve.open(QIODevice::WriteOnly);
        reserve.write(QByteArray(4096 * freePages, 'r'));
        reserve.close();
        QFile filler(path(QStringLiteral(".filler")));
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
        filler.close();
        QFile::remove(reserve.fileName());
    }

    // Makes the file system read-only.
    bool makeReadOnly() const
    {
        return ::mount(nullptr, QFile::encodeName(dir_.path()).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
