// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// poppler-utils for the tests that read back a PDF: each test target gets
// the tools' paths (empty when they are missing) from CMake.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a poppler tool; its standard output, or a line saying it failed.
inline QByteArray poppler(const char* program, const QStringList& arguments)
{
    QProcess process;
    process.start(QString::fromLocal8Bit(program), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return "<" + QByteArray(program) + " failed: " + process.readAllStandardError() + ">";
    }
    return process.readAllStandardOutput();
}

#ifdef PDFTOTEXT_PROGRAM
// A PDF's text as pdftotext reads it, runs of blanks made one blank.
inline QString pdfText(const QString& path)
{
    return QString::fromUtf8(poppler(PDFTOTEXT_PROGRAM, {path, "-"})).simplified();
}
#endif
