/*
 * Checks whether a path exists with stat, and whether it is read-only through isReadOnlyPath,
 * after encoding the Qt path as a local file name.
 */
#include "platform/file_attributes.h"

#include "jpegio/safe_output_file.h"

#include <QFile>

#include <sys/stat.h>

namespace korimo {

bool fileAttributesReadable(const QString &path)
{
    struct stat st;
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

bool isReadOnlyFile(const QString &path)
{
    return isReadOnlyPath(QFile::encodeName(path).toStdString());
}

} // namespace korimo
