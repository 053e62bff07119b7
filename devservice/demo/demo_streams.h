#pragma once

#include "devservice/demo/demo_data.h"
#include "runtime/media/media_frame.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class QProcess;

// The live test patterns of the demo's online hosts. At start ffmpeg makes a ten-second clip for
// each (its lavfi pattern, H.264 video and AAC sound of the host's tone, in FLV); the clip then
// plays in a loop, the picture under the host's video stream name and the sound under the name
// with "_MIC", as the rooms' viewers play them.
namespace devservice {
class MediaServer;
class FlvFileSource;
} // namespace devservice

namespace devservice::demo {

// Passes on the frames of one kind from another source.
class MediaKindFilter : public runtime::MediaSource {
    Q_OBJECT
public:
    MediaKindFilter(runtime::MediaSource* source, runtime::MediaFrame::Kind kind,
                    QObject* parent = nullptr);
};

class DemoStreams : public QObject {
    Q_OBJECT
public:
    // `ffmpeg` empty: looked up on the PATH.
    DemoStreams(DemoData& data, MediaServer& media, QString ffmpeg, QObject* parent = nullptr);
    ~DemoStreams() override;

    // Starts making the clips; ready() follows once every one is served or has failed.
    void start();
    bool isReady() const { return m_started && m_pending == 0; }
    // The video stream names being served.
    const QStringList& served() const { return m_served; }
    const QStringList& failures() const { return m_failures; }

signals:
    void ready();

private:
    void make(const DemoHost& host, const QString& ffmpeg);
    void clipMade(const DemoHost& host, QProcess* process, const QString& file);
    void serve(const DemoHost& host, const QByteArray& clip);
    void finishOne();

    DemoData& m_data;
    MediaServer& m_media;
    QString m_ffmpeg;
    QTemporaryDir m_dir;
    bool m_started = false;
    int m_pending = 0;
    QStringList m_served;
    QStringList m_failures;
    std::vector<std::unique_ptr<QObject>> m_sources; // clip players, then their filters
};

} // namespace devservice::demo
