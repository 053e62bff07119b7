#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

namespace runtime {

// Where a player's sound goes, in PcmFormat. The system's sink plays it on the default sound
// device; where there is none (a server, CI) it plays in silence at the real pace, so the
// sound still clocks the pictures. Tests install a maker of their own to collect the samples.
class AudioSink {
public:
    virtual ~AudioSink() = default;

    // Queues samples; a sink keeps at most a few seconds and forgets the oldest beyond that.
    virtual void write(const QByteArray& pcm) = 0;
    // Milliseconds of sound played since the first write: the stream's clock.
    virtual qint64 playedMilliseconds() = 0;
    // 0 to 1.
    virtual void setVolume(double volume) = 0;

    // A sink for a new player: the installed maker's, else the system's.
    static std::unique_ptr<AudioSink> make();
    // Installs the maker every new player uses; an empty one restores the system's sink.
    static void installMaker(std::function<std::unique_ptr<AudioSink>()> maker);
};

// The system's sink: Qt Multimedia's QAudioSink on the default output (from the media module), or
// silence at the real pace when the device or the module is missing, or the device fails.
std::unique_ptr<AudioSink> makeSystemAudioSink();

} // namespace runtime
