#include "runtime/media/audio_capture.h"

#include "runtime/scheduler.h"
#include "runtime/timer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace runtime {

namespace {

// Sound is made in slices of this many milliseconds.
constexpr double kSliceMs = 32;
// At most this much sound is made at once, after a stall of the event loop.
constexpr qint64 kMaxBacklog = TestToneCapture::kSampleRate / 2;

} // namespace

TestToneCapture::TestToneCapture(int number, QObject* parent)
    : AudioCapture(parent)
    , m_frequency(440.0 * (1 + number)) {}

TestToneCapture::~TestToneCapture() = default;

int TestToneCapture::start() {
    m_started = Scheduler::current().now();
    m_made = 0;
    m_timer = std::make_unique<Timer>(kSliceMs);
    m_timer->addEventListener(TimerEvent::TIMER, this, [this](Event&) { tick(); });
    m_timer->start();
    return kSampleRate;
}

void TestToneCapture::stop() {
    m_timer.reset();
}

void TestToneCapture::tick() {
    const double elapsed = Scheduler::current().now() - m_started;
    const qint64 due = qint64(elapsed * kSampleRate / 1000.0);
    if (due - m_made > kMaxBacklog)
        m_made = due - kMaxBacklog; // what a stall swallowed is not made up
    if (due <= m_made)
        return;
    QVector<float> out(due - m_made);
    for (qsizetype i = 0; i < out.size(); ++i) {
        const double t = double(m_made + i) / kSampleRate;
        out[i] = float(0.5 * std::sin(2 * std::numbers::pi * m_frequency * t));
    }
    m_made = due;
    emit samples(out);
}

} // namespace runtime
