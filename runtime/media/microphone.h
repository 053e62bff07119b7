#pragma once

#include "runtime/event_dispatcher.h"
#include "runtime/media/media_frame.h"
#include "runtime/media/nellymoser_encoder.h"

#include <QStringList>

#include <memory>

namespace runtime {

class AudioCapture;
class AudioTagEncoder;

// The runtime's microphone: one audio input, as a source of Nellymoser sound (8 kHz, mono) for
// a publishing stream. It captures only while a stream it is attached to needs it. Status
// events ("Microphone.Muted", "Microphone.Unmuted") tell when access is withdrawn or granted;
// activity events when sound rises above the silence level, and when it stayed below for the
// silence timeout. getMicrophone hands out one object per device for the run.
class Microphone : public MediaSource, public EventDispatcher {
    Q_OBJECT
public:
    ~Microphone() override;

    static QStringList names();
    // The microphone of that index; null when there is none. -1 gives the first.
    static std::shared_ptr<Microphone> getMicrophone(int index = -1);

    int index() const { return m_index; }
    QString name() const { return m_name; }
    // Kept for the capture: the system's inputs here offer no echo suppression of their own.
    void setUseEchoSuppression(bool on) { m_echoSuppression = on; }
    bool useEchoSuppression() const { return m_echoSuppression; }
    void setSilenceLevel(int level, int timeout = 2000);
    int silenceLevel() const { return m_silenceLevel; }
    int silenceTimeout() const { return m_silenceTimeout; }
    // Sample rate of the sound sent, in kHz.
    int rate() const { return NellymoserEncoder::kSampleRate / 1000; }
    // The loudness of the latest sound, 0 to 100; -1 while the microphone does not capture.
    double activityLevel() const { return m_activityLevel; }
    bool muted() const { return m_muted; }
    bool capturing() const { return m_capture != nullptr; }

protected:
    void demandChanged(bool wanted) override;

private:
    Microphone(int index, QString name, bool test);
    void startCapture();
    void stopCapture();
    void onSamples(const QVector<float>& samples);
    void setMuted(bool muted);
    void readAccess();

    int m_index;
    QString m_name;
    bool m_test;
    bool m_echoSuppression = false;
    int m_silenceLevel = 10;
    int m_silenceTimeout = 2000;
    double m_activityLevel = -1;
    bool m_active = false;
    bool m_muted = false;
    int m_inputRate = 0;
    qint64 m_samplesIn = 0;
    qint64 m_lastSound = 0;
    qint64 m_blocksOut = 0;
    std::unique_ptr<AudioCapture> m_capture;
    // From the media module, with the first capture.
    std::unique_ptr<AudioTagEncoder> m_encoder;
};

} // namespace runtime
