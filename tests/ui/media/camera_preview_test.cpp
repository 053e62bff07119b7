// The viewer's own camera in a VideoDisplay: the test pattern shows while the preview lives,
// and nothing once it is gone, when the camera stops too.
#include "ui/media/camera_preview.h"

#include "runtime/manual_scheduler.h"
#include "runtime/media/camera.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(CameraPreview, ShowsTheCameraInADisplayWhileItLives) {
    runtime::ManualScheduler clock;
    runtime::Scheduler::install(&clock);
    const auto camera = runtime::Camera::getCamera(QStringLiteral("0"));
    ASSERT_TRUE(camera);
    camera->setMode(320, 240, 10);
    ui::VideoDisplay display;
    display.resize(160, 240);
    {
        ui::CameraPreview preview(camera);
        display.attachSource(&preview);
        EXPECT_TRUE(camera->capturing());
        clock.advance(100);
        const QImage first = display.frame();
        ASSERT_EQ(first.size(), QSize(320, 240));
        clock.advance(100);
        EXPECT_NE(display.frame(), first) << "the pattern moves";
        // The pattern's colour bars, not a black picture.
        const QImage shown = display.grab().toImage();
        EXPECT_NE(shown.pixelColor(80, 110), QColor(Qt::black));
        // For looking at: the display with the pattern, beside the test binary.
        EXPECT_TRUE(shown.save(
            QDir(QCoreApplication::applicationDirPath()).filePath(u"camera_preview.png"_s)));
    }
    EXPECT_TRUE(display.frame().isNull());
    EXPECT_FALSE(camera->capturing());
    runtime::Scheduler::install(nullptr);
}

} // namespace
