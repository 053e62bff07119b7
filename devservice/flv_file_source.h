#pragma once

#include "runtime/media/flv.h"
#include "runtime/media/media_frame.h"
#include "runtime/value.h"

#include <QElapsedTimer>
#include <QTimer>

// A media source that plays the audio and video tags of an FLV file in real time, paced by
// their timestamps, optionally over and over: the publisher in tests and the demo's live
// stream. Frames carry the file's timestamps, moved on by the file's length on every round.
namespace devservice {

class FlvFileSource : public runtime::MediaSource {
    Q_OBJECT
public:
    explicit FlvFileSource(runtime::flv::File file, QObject* parent = nullptr);

    // The file's onMetaData object, or undefined.
    runtime::Value metaData() const { return m_metaData; }
    bool isEmpty() const { return m_frames.isEmpty(); }

    void setLoop(bool loop) { m_loop = loop; }
    void start();
    void stop();
    bool running() const { return m_running; }

signals:
    // The last frame went out (never while looping).
    void finished();

private:
    void emitDue();

    QList<runtime::MediaFrame> m_frames;
    runtime::Value m_metaData;
    quint32 m_roundLength = 0;
    bool m_loop = false;
    bool m_running = false;
    qsizetype m_next = 0;
    quint32 m_offset = 0;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

} // namespace devservice
