#pragma once

// Which shared libraries are mapped into this process, read from /proc/self/maps: how tests and
// the start-up benchmark tell that a module the client loads on demand is still asleep.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace testing_support {

// The files mapped into this process whose names begin with one of `prefixes`, each once, in
// the order the maps list them; "/proc/self/maps unreadable" alone when they cannot be read.
inline QStringList librariesMapped(std::initializer_list<const char*> prefixes) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("/proc/self/maps unreadable")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString name = QString::fromLocal8Bit(line.mid(line.lastIndexOf('/') + 1));
        for (const char* prefix : prefixes)
            if (name.startsWith(QLatin1StringView(prefix)) && !found.contains(name))
                found << name;
    }
    return found;
}

// The web engine's libraries, with Qt Quick and QML beneath it and the client's engine module.
inline QStringList webEngineLibrariesMapped() {
    return librariesMapped({"libQt6WebEngine", "libQt6Quick", "libQt6Qml", "zovante_web_engine"});
}

// FFmpeg's and Qt Multimedia's libraries, and the client's media module.
inline QStringList mediaLibrariesMapped() {
    return librariesMapped({"libavcodec", "libavutil", "libavformat", "libswscale", "libswresample",
                            "libQt6Multimedia", "zovante_media"});
}

} // namespace testing_support
