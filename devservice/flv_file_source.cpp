#include "devservice/flv_file_source.h"

#include "runtime/rtmp/command.h"

#include <QPointer>

namespace devservice {

using runtime::MediaFrame;
namespace flv = runtime::flv;

FlvFileSource::FlvFileSource(flv::File file, QObject* parent)
    : MediaSource(parent) {
    for (const flv::Tag& tag : file.tags) {
        if (tag.type == flv::Audio || tag.type == flv::Video) {
            m_frames.append(MediaFrame{tag.type == flv::Audio ? MediaFrame::Kind::Audio
                                                              : MediaFrame::Kind::Video,
                                       tag.timestamp, tag.payload});
        } else if (tag.type == flv::ScriptData && m_metaData.isUndefined()) {
            const auto data = runtime::rtmp::readData(runtime::rtmp::makeMessage(
                runtime::rtmp::MessageType::DataAmf0, 0, 0, tag.payload));
            if (data.ok() && data.value().name == runtime::rtmp::command::kOnMetaData)
                m_metaData = data.value().arguments.value(0);
        }
    }
    if (!m_frames.isEmpty())
        // One round lasts to the last frame plus a typical frame's gap, so rounds do not overlap.
        m_roundLength = m_frames.last().timestamp + 40;
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &FlvFileSource::emitDue);
}

void FlvFileSource::start() {
    if (m_frames.isEmpty() || m_running)
        return;
    m_next = 0;
    m_offset = 0;
    m_running = true;
    m_clock.start();
    m_timer.start(0);
}

void FlvFileSource::stop() {
    m_running = false;
    m_timer.stop();
}

void FlvFileSource::emitDue() {
    const quint32 start = m_frames.first().timestamp;
    const qint64 now = m_clock.elapsed();
    while (m_next < m_frames.size()) {
        MediaFrame frame = m_frames[m_next];
        frame.timestamp += m_offset;
        const qint64 due = qint64(frame.timestamp) - start;
        if (due > now) {
            m_timer.start(int(due - now));
            return;
        }
        ++m_next;
        QPointer<FlvFileSource> self(this);
        emit frameReady(frame);
        if (!self || !m_running)
            return; // a receiver stopped or dropped the source
        if (m_next == m_frames.size() && m_loop) {
            m_next = 0;
            m_offset += m_roundLength;
        }
    }
    m_running = false;
    emit finished();
}

} // namespace devservice
