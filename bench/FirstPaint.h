// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start-up programs' common end: wait for a window's first paint, then
// print one line, `painted <VmRSS kB>`, the memory the process holds at
// that moment (from /proc/self/status), and return. The program that starts
// them reads the line: the time it took to come, and the memory it gives.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QWidget>

#include <cstdio>

namespace firstPaint {

// The resident memory of this process in kB, 0 when it cannot be read.
inline long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // Read whole: a file of /proc has no size to tell its end by.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}

class Watcher : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Shows `window`, waits until its first paint has been handled, then prints
// the line.
inline void showAndReport(QWidget& window)
{
    Watcher watcher;
    window.installEventFilter(&watcher);
    window.show();
    while (!watcher.painted) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    window.removeEventFilter(&watcher);
    std::printf("painted %ld\n", residentKb());
    std::fflush(stdout);
}

} // namespace firstPaint
