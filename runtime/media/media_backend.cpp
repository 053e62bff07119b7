#include "runtime/media/media_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QPluginLoader>

namespace runtime {

namespace {

// Beside the program first (as the client is deployed and built), then where the build made
// the module (for the tests and benchmarks, which run elsewhere).
QStringList moduleCandidates() {
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QDir(QCoreApplication::applicationDirPath())
                          .filePath(QStringLiteral(ZOVANTE_MEDIA_MODULE_NAME));
    candidates << QStringLiteral(ZOVANTE_MEDIA_MODULE_PATH);
    return candidates;
}

MediaBackend* backend(bool load) {
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    static bool tried = false;
    static MediaBackend* loaded = nullptr;
    if (tried || !load)
        return loaded;
    tried = true;
    for (const QString& path : moduleCandidates()) {
        if (!QFileInfo::exists(path))
            continue;
        QPluginLoader loader(path);
        loaded = qobject_cast<MediaBackend*>(loader.instance());
        if (loaded)
            return loaded;
        qWarning("The media module %s did not load: %s", qPrintable(path),
                 qPrintable(loader.errorString()));
    }
    qWarning("No media module (%s): streams play nothing and cameras and microphones capture "
             "nothing",
             ZOVANTE_MEDIA_MODULE_NAME);
    return nullptr;
}

} // namespace

MediaBackend* mediaBackend() {
    return backend(true);
}

bool mediaBackendLoaded() {
    return backend(false) != nullptr;
}

} // namespace runtime
