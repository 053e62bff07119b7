#include "runtime/system/plugin_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace runtime {

PluginModule::PluginModule(QString fileName, QString buildPath, QString missing)
    : m_fileName(std::move(fileName))
    , m_buildPath(std::move(buildPath))
    , m_missing(std::move(missing)) {}

QObject* PluginModule::instance(bool load) {
    const QMutexLocker lock(&m_mutex);
    if (m_tried || !load)
        return m_instance;
    m_tried = true;
    for (const QString& path : candidates()) {
        if (!QFileInfo::exists(path))
            continue;
        QPluginLoader loader(path);
        m_instance = loader.instance();
        if (m_instance)
            return m_instance;
        qWarning("The module %s did not load: %s", qPrintable(path),
                 qPrintable(loader.errorString()));
    }
    qWarning("No module %s: %s", qPrintable(m_fileName), qPrintable(m_missing));
    return nullptr;
}

QStringList PluginModule::candidates() const {
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QDir(QCoreApplication::applicationDirPath()).filePath(m_fileName);
    candidates << m_buildPath;
    return candidates;
}

} // namespace runtime
