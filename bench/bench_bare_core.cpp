// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the command line's start-up: a bare QtCore program that
// prints one line, as small as a Qt command-line tool can be.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::printf("%s\n", qPrintable(QCoreApplication::applicationName()));
    return 0;
}
