#pragma once

#include "runtime/event.h"
#include "runtime/manual_scheduler.h"
#include "runtime/media/capture_devices.h"
#include "runtime/media/media_frame.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

namespace media_test {

// Test devices as each test sets them, on a manual clock; the suite's own devices afterwards.
class DeviceTest : public testing::Test {
protected:
    void SetUp() override { runtime::Scheduler::install(&clock); }
    void TearDown() override {
        runtime::CaptureDevices::instance().useTestDevices(runtime::TestDeviceSettings{});
        runtime::Scheduler::install(nullptr);
    }
    static void use(runtime::TestDeviceSettings settings) {
        runtime::CaptureDevices::instance().useTestDevices(settings);
    }

    runtime::ManualScheduler clock;
};

// Takes a source's frames, as a publishing stream would, while it holds the source.
class FrameSink : public QObject {
public:
    explicit FrameSink(runtime::MediaSource* source)
        : m_source(source) {
        connect(source, &runtime::MediaSource::frameReady, this,
                [this](const runtime::MediaFrame& frame) { frames << frame; });
        source->acquire();
    }
    ~FrameSink() override {
        if (m_source)
            m_source->release();
    }
    void release() {
        m_source->release();
        m_source = nullptr;
    }
    qint64 bytes() const {
        qint64 total = 0;
        for (const auto& f : frames)
            total += f.payload.size();
        return total;
    }

    QList<runtime::MediaFrame> frames;

private:
    runtime::MediaSource* m_source;
};

} // namespace media_test
