#include "platform/line_list_file.h"

#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace korimo {

QStringList readLineListFile(const QString &path)
{
    QStringList items;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return items;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString item = QString::fromUtf8(line).remove(u'\r');
        if (!item.isEmpty())
            items << item;
    }
    return items;
}

bool writeLineListFile(const QString &path, const QStringList &items)
{
    QByteArray text;
    for (const QString &item : items) {
        // A name holding a line break would come back as two entries.
        if (!item.contains(u'\n') && !item.contains(u'\r'))
            text += item.toUtf8() + "\r\n";
    }
    // The settings folder may not exist yet on a first start.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && writeFileAtomically(path, text);
}

} // namespace korimo
