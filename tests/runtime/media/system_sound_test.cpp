// The system's sound output on a machine without a sound device (the run points the sound
// service nowhere): each sink plays silence at the real pace, and the warning that says so comes
// once a run, not once a sink (a sink is made for every room entered). Run alone, in a process
// of its own (capture_device_tests_system_sound), as Qt Multimedia's backend keeps what it
// allocates for the process's life.
#include "runtime/media/audio_sink.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList g_mediaWarnings;

void collectMediaWarnings(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (type == QtWarningMsg && context.category == QByteArrayView("zovante.media"))
        g_mediaWarnings << message;
}

TEST(SystemSoundOutput, SaysOnceARunThatThereIsNoSoundDevice) {
    const QtMessageHandler previous = qInstallMessageHandler(collectMediaWarnings);
    g_mediaWarnings.clear();
    for (int entry = 0; entry < 3; ++entry) {
        const std::unique_ptr<runtime::AudioSink> sink = runtime::makeSystemAudioSink();
        ASSERT_TRUE(sink);
        sink->write(QByteArray(4 * 441, '\0')); // 10 ms of 44.1 kHz stereo 16-bit
    }
    qInstallMessageHandler(previous);
    if (g_mediaWarnings.isEmpty())
        GTEST_SKIP() << "a sound device was found: nothing to say";
    EXPECT_EQ(g_mediaWarnings.join(u'\n').toStdString(), "no sound device; sound plays in silence");
}

} // namespace
