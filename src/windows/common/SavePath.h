// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Environment.h"

#include <QString>

#include <functional>

// Asks where to save: the save dialog (see Dialogs::saveFileName), the name
// picked put right by `complete` (a suffix added; none: used as picked), and,
// when a file of that name exists, whether to replace it. Declined, the
// dialog comes again with that name; cancelled, the answer is empty.
QString askSavePath(Dialogs& dialogs, const QString& proposedName, const QString& filter,
                    QString* selectedFilter,
                    const std::function<QString(const QString&)>& complete = {});

// The question before a file is replaced: "“好日子.txt”已经存在。要替换它吗？".
QString replaceQuestion(const QString& path);
