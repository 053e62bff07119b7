#include "runtime/storage/documents_directory.h"

#include <QDir>
#include <QStandardPaths>

namespace runtime {

QString documentsDirectory() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (path.isEmpty() || !QDir().mkpath(path))
        return {};
    return path;
}

} // namespace runtime
