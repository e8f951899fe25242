// SPDX-License-Identifier: GPL-3.0-or-later
#include "SavePath.h"

#include <QFileInfo>

QString replaceQuestion(const QString& path)
{
    return QStringLiteral("“%1”已经存在。要替换它吗？").arg(QFileInfo(path).fileName());
}

QString askSavePath(Dialogs& dialogs, const QString& proposedName, const QString& filter,
                    QString* selectedFilter, const std::function<QString(const QString&)>& complete)
{
    QString proposed = proposedName;
    for (;;) {
        QString path = dialogs.saveFileName(proposed, filter, selectedFilter);
        if (path.isEmpty()) {
            return path;
        }
        if (complete) {
            path = complete(path);
        }
        // A file is replaced only when the user says so; "取消", the default
        // (Enter, Escape), keeps it and asks for another name.
        if (!QFileInfo::exists(path) ||
            dialogs.ask(replaceQuestion(path), QStringLiteral("替换"), QStringLiteral("取消"))) {
            return path;
        }
        proposed = path;
    }
}
