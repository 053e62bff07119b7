#pragma once

#include <QObject>
#include <QVector>

#include <memory>

namespace runtime {

class Timer;

// Where a microphone's sound comes from while it captures: a system input or the test tone.
class AudioCapture : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts delivering mono samples; returns their rate, or 0 when the device cannot run.
    virtual int start() = 0;
    virtual void stop() = 0;

signals:
    // Mono samples from -1 to 1, in order.
    void samples(const QVector<float>& samples);
    void failed(const QString& reason);
};

// The test microphone: a steady tone (its pitch set by the microphone's number), made on the
// runtime's timers in step with the scheduler's clock (so a manual scheduler drives it).
class TestToneCapture : public AudioCapture {
    Q_OBJECT
public:
    static constexpr int kSampleRate = 8000;

    explicit TestToneCapture(int number, QObject* parent = nullptr);
    ~TestToneCapture() override;

    int start() override;
    void stop() override;
    double frequency() const { return m_frequency; }

private:
    void tick();

    double m_frequency;
    double m_started = 0;
    qint64 m_made = 0;
    std::unique_ptr<Timer> m_timer;
};

// An audio input of the system, through Qt Multimedia.
std::unique_ptr<AudioCapture> makeSystemAudioCapture(int index, QObject* parent = nullptr);

} // namespace runtime
