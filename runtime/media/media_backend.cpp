#include "runtime/media/media_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QPluginLoader>

namespace runtime {

namespace {

// One module, loaded with the first call that needs it.
template <class Interface>
class Module {
public:
    Module(const char* name, const char* buildPath)
        : m_name(QString::fromLatin1(name))
        , m_buildPath(QString::fromLatin1(buildPath)) {}

    Interface* get(bool load) {
        const QMutexLocker lock(&m_mutex);
        if (m_tried || !load)
            return m_loaded;
        m_tried = true;
        for (const QString& path : candidates()) {
            if (!QFileInfo::exists(path))
                continue;
            QPluginLoader loader(path);
            m_loaded = qobject_cast<Interface*>(loader.instance());
            if (m_loaded)
                return m_loaded;
            qWarning("The media module %s did not load: %s", qPrintable(path),
                     qPrintable(loader.errorString()));
        }
        qWarning("No media module %s: streams play nothing and cameras and microphones capture "
                 "nothing",
                 qPrintable(m_name));
        return nullptr;
    }

private:
    // Beside the program first (as the client is deployed and built), then where the build made
    // the module (for the tests and benchmarks, which run elsewhere).
    QStringList candidates() const {
        QStringList candidates;
        if (QCoreApplication::instance())
            candidates << QDir(QCoreApplication::applicationDirPath()).filePath(m_name);
        candidates << m_buildPath;
        return candidates;
    }

    QString m_name;
    QString m_buildPath;
    QMutex m_mutex;
    bool m_tried = false;
    Interface* m_loaded = nullptr;
};

Module<MediaCodecs>& codecs() {
    static Module<MediaCodecs> module(ZOVANTE_MEDIA_MODULE_NAME, ZOVANTE_MEDIA_MODULE_PATH);
    return module;
}

Module<MediaBackend>& devices() {
    static Module<MediaBackend> module(ZOVANTE_MEDIA_DEVICES_MODULE_NAME,
                                       ZOVANTE_MEDIA_DEVICES_MODULE_PATH);
    return module;
}

} // namespace

MediaCodecs* mediaCodecs() {
    return codecs().get(true);
}

MediaBackend* mediaBackend() {
    return devices().get(true);
}

bool mediaBackendLoaded() {
    return codecs().get(false) || devices().get(false);
}

} // namespace runtime
