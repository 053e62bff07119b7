#include "runtime/storage/documents_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace runtime {

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

} // namespace

QString documentsDirectory() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (path.isEmpty())
        return {};
    // Made for its user alone, and narrowed when an earlier version left it open to others.
    if (!QFileInfo::exists(path) && QDir().mkpath(QFileInfo(path).absolutePath()))
        QDir().mkdir(path, kOwnerOnly);
    const QFileInfo info(path);
    if (!info.isDir())
        return {};
    constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                           QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (info.permissions() & kOthers)
        QFile::setPermissions(path, kOwnerOnly);
    return path;
}

} // namespace runtime
