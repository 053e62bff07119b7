#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

namespace runtime {

// A Qt plugin module that holds libraries the program does not link (the web engine, the media
// codecs and devices), loaded with the first call that needs it and kept for the life of the
// process. It is looked for beside the program first (as the client is deployed and built), then
// where the build made it (for the tests and benchmarks, which run elsewhere). Safe to use from
// any thread.
class PluginModule {
public:
    // `fileName` is the module's file name, `buildPath` where the build made it; `missing` says
    // in the warning what the program goes without when no module loads.
    PluginModule(QString fileName, QString buildPath, QString missing);

    // The module's root object, loaded when `load` is true and no load has been tried yet; null
    // when the module is not loaded (a warning said why).
    QObject* instance(bool load);

    template <class Interface>
    Interface* as(bool load) {
        return qobject_cast<Interface*>(instance(load));
    }

private:
    QStringList candidates() const;

    QString m_fileName;
    QString m_buildPath;
    QString m_missing;
    QMutex m_mutex;
    bool m_tried = false;
    QObject* m_instance = nullptr;
};

} // namespace runtime
