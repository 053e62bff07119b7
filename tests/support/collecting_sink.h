#pragma once

// A sound sink for tests: it keeps every sample it is given, and its clock is either all that it
// was given (sound plays as fast as it comes) or the time the test sets.
#include "runtime/media/audio_decoder.h"
#include "runtime/media/audio_sink.h"

#include <memory>
#include <optional>

namespace testing_support {

struct CollectedSound {
    QByteArray samples;
    double volume = -1;
    std::optional<qint64> playedMs; // unset: everything written has played

    // The largest sample, as a sign that sound (not silence) came through.
    int peak() const {
        const auto* values = reinterpret_cast<const qint16*>(samples.constData());
        int peak = 0;
        for (qsizetype i = 0; i < samples.size() / 2; ++i)
            peak = std::max(peak, std::abs(int(values[i])));
        return peak;
    }
    qint64 milliseconds() const { return runtime::PcmFormat::millisecondsOf(samples.size()); }
};

class CollectingSink : public runtime::AudioSink {
public:
    explicit CollectingSink(std::shared_ptr<CollectedSound> sound)
        : m_sound(std::move(sound)) {}
    void write(const QByteArray& pcm) override { m_sound->samples += pcm; }
    qint64 playedMilliseconds() override {
        return m_sound->playedMs.value_or(m_sound->milliseconds());
    }
    void setVolume(double volume) override { m_sound->volume = volume; }

private:
    std::shared_ptr<CollectedSound> m_sound;
};

// Every player made while it lives collects into `sound`.
class CollectingSinks {
public:
    CollectingSinks() {
        runtime::AudioSink::installMaker(
            [sound = sound] { return std::make_unique<CollectingSink>(sound); });
    }
    ~CollectingSinks() { runtime::AudioSink::installMaker({}); }
    std::shared_ptr<CollectedSound> sound = std::make_shared<CollectedSound>();
};

} // namespace testing_support
