/*
 * Matches the kind name to one system call on the path, so an unknown kind gives false just as a
 * failed call does.
 */
#include "support/FileNodes.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <sys/sysmacros.h>

bool MakeNode(const QString& kind, const QString& path)
{
    const QByteArray local = QFile::encodeName(path);
    if (kind == u"fifo")
        return ::mkfifo(local.constData(), 0644) == 0;
    if (kind == u"device")
        return ::mknod(local.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (kind == u"folder")
        return QDir().mkdir(path);
    return false;
}
