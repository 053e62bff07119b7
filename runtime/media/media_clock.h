#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <optional>

namespace runtime {

// The time of a stream as it is heard: the timestamp (ms) of the sound playing now. The player
// of a sound stream sets it as its sound plays; the player of a video stream that comes without
// sound (the picture and the sound arrive on two streams) shows its pictures by it. Between two
// settings it runs on with the real time; a clock not set for a while has stopped.
class MediaClock {
public:
    static constexpr qint64 kStaleAfterMs = 500;

    void set(qint64 streamMs) {
        m_value = streamMs;
        m_since.start();
    }
    void stop() { m_since.invalidate(); }
    std::optional<qint64> now() const {
        if (!m_since.isValid() || m_since.elapsed() > kStaleAfterMs)
            return std::nullopt;
        return m_value + m_since.elapsed();
    }

private:
    qint64 m_value = 0;
    QElapsedTimer m_since;
};

} // namespace runtime
