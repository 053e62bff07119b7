// FMS_CAMERA over the test devices: the set-up of camera and microphone, the camera switch and
// the device events, with what each leaves in the shared records.
#include "chat/FMS_CAMERA.h"

#include "model/AppModel.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "runtime/media/camera.h"
#include "runtime/media/capture_devices.h"
#include "runtime/media/microphone.h"
#include "runtime/system/status_event.h"

#include "tests/support/bus_recorder.h"
#include "tests/support/qt_printers.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Camera;
using runtime::CaptureDevices;
using runtime::Microphone;
using runtime::TestDeviceSettings;

namespace {

// Runs chat::FMS_CAMERA on simulated devices and reads the outcome from the shared APP, USER and
// FMS records. A test describes the devices with use(), calls AV_CONNECT() to choose and prepare
// them, and may then switch cameras with SET_SERVER_CAM_NU() or change access to provoke device
// events. SetUp saves the records and starts from default ones, and TearDown puts them back along
// with the default devices. Access changes reach the records through events, so those tests wait
// for them with qWaitFor.
class CameraSetUp : public testing::Test {
protected:
    // The contents are saved and replaced, not the record objects, so the references app and user
    // stay valid through the whole test.
    void SetUp() override {
        Model::getModel();
        m_app = *Model::APP;
        m_user = *Model::USER;
        m_fms = *Model::FMS;
        *Model::APP = model::AppModel();
        *Model::USER = model::UserModel();
        *Model::FMS = model::FmsModel();
    }
    void TearDown() override {
        *Model::APP = m_app;
        *Model::USER = m_user;
        *Model::FMS = m_fms;
        // CaptureDevices is a single shared instance, so settings left in place would carry over
        // into the next test.
        CaptureDevices::instance().useTestDevices(TestDeviceSettings{});
    }
    // The settings are, in order, the number of cameras, the number of microphones and whether
    // access is denied: {2, 1, false} is two cameras and one microphone, all allowed.
    static void use(TestDeviceSettings settings) {
        CaptureDevices::instance().useTestDevices(settings);
    }

    // The model's records exist before the references below are bound to them.
    bool m_modelMade = (Model::getModel(), true);
    // Members are initialised in the order they are declared, so m_modelMade has to stay above
    // these two references.
    model::AppModel& app = *Model::APP;
    model::UserModel& user = *Model::USER;

private:
    model::AppModel m_app;
    model::UserModel m_user;
    model::FmsModel m_fms;
};

TEST_F(CameraSetUp, PreparesTheFirstCameraAndTheMicrophone) {
    use({2, 1, false});
    chat::FMS_CAMERA devices;
    devices.AV_CONNECT();

    ASSERT_TRUE(app.SERVER_CAM);
    EXPECT_EQ(app.SERVER_CAM, Camera::getCamera(u"0"_s));
    EXPECT_EQ(app.SERVER_CAM->width(), 320);
    EXPECT_EQ(app.SERVER_CAM->height(), 240);
    EXPECT_EQ(app.SERVER_CAM->fps(), 10);
    EXPECT_TRUE(app.SERVER_CAM->favorArea());
    EXPECT_EQ(app.SERVER_CAM->bandwidth(), 327680);
    EXPECT_EQ(app.SERVER_CAM->quality(), 90);
    EXPECT_EQ(app.SERVER_CAM->motionLevel(), 100);
    EXPECT_EQ(app.SERVER_CAM->motionTimeout(), 2000);
    EXPECT_FALSE(app.SERVER_CAM->capturing()) << "preparing captures nothing";
    ASSERT_TRUE(app.SERVER_MIC);
    EXPECT_TRUE(app.SERVER_MIC->useEchoSuppression());
    EXPECT_EQ(user.CAM, u"1"_s);
    EXPECT_EQ(user.MIC, u"1"_s);
    EXPECT_EQ(user.AV_CONNECT_STAT, 1u);
    EXPECT_EQ(Model::FMS->UPDATE_SET_LIVE, 1);

    // Again, with both devices held: only the two flags are written.
    const auto camera = app.SERVER_CAM;
    // A mode that preparation does not use: had the second AV_CONNECT() prepared the camera again,
    // the width would be back at 320.
    camera->setMode(100, 100, 3);
    // Both flags are cleared so that finding them at 1 shows the second call wrote them.
    user.AV_CONNECT_STAT = 0;
    Model::FMS->UPDATE_SET_LIVE = 0;
    devices.AV_CONNECT();
    EXPECT_EQ(app.SERVER_CAM, camera);
    EXPECT_EQ(camera->width(), 100);
    EXPECT_EQ(user.AV_CONNECT_STAT, 1u);
    EXPECT_EQ(Model::FMS->UPDATE_SET_LIVE, 1);
}

// The cases sit on both edges of the range: 6 and 29 are taken as they are, while 5, 30 and 0 fall
// back to 10.
TEST_F(CameraSetUp, AsksForTheFrameRateOnlyFromSixToTwentyNine) {
    use({1, 1, false});
    const struct {
        quint32 setting;
        double fps;
    } cases[] = {{5, 10}, {6, 6}, {29, 29}, {30, 10}, {0, 10}};
    for (const auto& c : cases) {
        use({1, 1, false}); // a new camera object each time
        // AV_CONNECT() leaves a held camera as it is, so without this reset the new setting would
        // not be applied.
        app.SERVER_CAM.reset();
        app.SETUP_VIDEO_FPS = c.setting;
        chat::FMS_CAMERA().AV_CONNECT();
        ASSERT_TRUE(app.SERVER_CAM);
        EXPECT_EQ(app.SERVER_CAM->fps(), c.fps) << c.setting;
    }
}

TEST_F(CameraSetUp, DeniedDevicesAreChosenAndMarkedUnusable) {
    use({1, 1, true});
    chat::FMS_CAMERA().AV_CONNECT();
    // Denial does not leave the pointers empty. Code that needs a usable device has to look at the
    // "0" in CAM and MIC.
    EXPECT_TRUE(app.SERVER_CAM && app.SERVER_MIC);
    EXPECT_EQ(user.CAM, u"0"_s);
    EXPECT_EQ(user.MIC, u"0"_s);
}

TEST_F(CameraSetUp, WithoutACameraTheMicrophoneIsNeverPrepared) {
    use({0, 1, false});
    chat::FMS_CAMERA devices;
    // Repeated calls must not get any further than the first: the missing camera stops the set-up
    // each time.
    for (int i = 0; i < 3; ++i) {
        devices.AV_CONNECT();
        EXPECT_FALSE(app.SERVER_CAM);
        EXPECT_FALSE(app.SERVER_MIC);
        EXPECT_EQ(user.CAM, u"0"_s);
        // Still the default empty text, and not the "0" that a denied microphone gets.
        EXPECT_EQ(user.MIC, u""_s);
        EXPECT_EQ(Model::FMS->UPDATE_SET_LIVE, 0);
    }
}

TEST_F(CameraSetUp, TakesTheNamedMicrophoneOrTheFirst) {
    use({1, 2, false});
    app.SETUP_VIDEO_MIC = u"Test microphone 2"_s;
    chat::FMS_CAMERA().AV_CONNECT();
    // Device names count from 1 and indexes from 0, so "Test microphone 2" is index 1.
    EXPECT_EQ(app.SERVER_MIC, Microphone::getMicrophone(1));

    app.SERVER_MIC.reset();
    app.SETUP_VIDEO_MIC = u"No such microphone"_s;
    chat::FMS_CAMERA().AV_CONNECT();
    EXPECT_EQ(app.SERVER_MIC, Microphone::getMicrophone(0));
}

TEST_F(CameraSetUp, StartsOnTheSecondCameraWhenItIsChosenAndPresent) {
    use({2, 1, false});
    app.SERVER_CAM_NU = 1;
    chat::FMS_CAMERA().AV_CONNECT();
    EXPECT_EQ(app.SERVER_CAM, Camera::getCamera(u"1"_s));

    use({1, 1, false});
    // The held camera is dropped so that AV_CONNECT() chooses again. SERVER_CAM_NU is still 1,
    // which now names a camera that is not there.
    app.SERVER_CAM.reset();
    chat::FMS_CAMERA().AV_CONNECT();
    EXPECT_EQ(app.SERVER_CAM, Camera::getCamera(u"0"_s)) << "no second camera: the first";
}

TEST_F(CameraSetUp, SwitchTogglesBetweenTwoCamerasAndAlwaysRaises) {
    const struct {
        int cameras;
        QList<quint32> numbers; // after each of three switches
    } cases[] = {{2, {1, 0, 1}}, {1, {0, 0, 0}}, {0, {0, 0, 0}}};
    for (const auto& c : cases) {
        use({c.cameras, 1, false});
        // The case with two cameras ends on 1, so the number is put back for the next one.
        app.SERVER_CAM_NU = 0;
        chat::FMS_CAMERA devices;
        devices.AV_CONNECT();
        // Created after AV_CONNECT(), so the entries come from the three switches alone.
        BusRecorder bus({Model::ACT_227});
        for (quint32 expected : c.numbers) {
            devices.SET_SERVER_CAM_NU();
            EXPECT_EQ(app.SERVER_CAM_NU, expected) << c.cameras << " cameras";
            EXPECT_EQ(app.SERVER_CAM, Camera::getCamera(QString::number(expected)));
        }
        // Three switches give three entries even with one camera or none, where the number stays
        // at 0.
        EXPECT_EQ(bus.entries(), QStringList(3, u"ACT_227=null"_s)) << c.cameras << " cameras";
    }
    // The camera switched to is not prepared.
    use({2, 1, false});
    app.SERVER_CAM.reset();
    app.SERVER_CAM_NU = 0;
    chat::FMS_CAMERA devices;
    devices.AV_CONNECT();
    // AV_CONNECT() prepared camera 0. The switch takes camera 1 as it comes, with a width of 160
    // instead of 320 and a motion level of 50 instead of 100.
    devices.SET_SERVER_CAM_NU();
    EXPECT_EQ(app.SERVER_CAM->width(), 160) << "the device's own mode";
    EXPECT_EQ(app.SERVER_CAM->motionLevel(), 50);
}

TEST_F(CameraSetUp, StatusEventsReadTheDeviceHeldNow) {
    use({2, 1, false});
    chat::FMS_CAMERA devices;
    devices.AV_CONNECT();
    const auto first = app.SERVER_CAM;

    // Access withdrawn: both devices report, the flags follow.
    CaptureDevices::instance().setTestAccess(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return user.CAM == u"0"_s && user.MIC == u"0"_s; }, 5000));
    EXPECT_EQ(user.AV_CONNECT_STAT, 0u);
    CaptureDevices::instance().setTestAccess(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return user.CAM == u"1"_s && user.MIC == u"1"_s; }, 5000));

    // After a switch the listener stays on the first camera and reads the second, held now:
    // the second denied, the first granted again, and the flag says what the second is.
    devices.SET_SERVER_CAM_NU();
    ASSERT_NE(app.SERVER_CAM, first);
    EXPECT_FALSE(app.SERVER_CAM->hasEventListener(runtime::StatusEvent::STATUS));
    CaptureDevices::instance().setTestCameraAccess(1, false);
    // Camera 1 has no listener, so its denial alone changes no flag. This change on camera 0
    // brings the event whose handler then looks at camera 1.
    CaptureDevices::instance().setTestCameraAccess(0, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return user.CAM == u"0"_s; }, 5000));
    // CAM is "0" before and after the next event and cannot show that it came, so this flag is
    // cleared to serve as the sign.
    Model::FMS->UPDATE_SET_LIVE = 0;
    CaptureDevices::instance().setTestCameraAccess(0, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Model::FMS->UPDATE_SET_LIVE == 1; }, 5000));
    EXPECT_EQ(user.CAM, u"0"_s) << "the camera held is still denied";
    EXPECT_FALSE(first->muted());

    CaptureDevices::instance().setTestCameraAccess(1, true);
    // Camera 0 is already granted at this point. It is denied and granted again to produce events,
    // and the handler then finds camera 1 usable.
    CaptureDevices::instance().setTestCameraAccess(0, false);
    CaptureDevices::instance().setTestCameraAccess(0, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return user.CAM == u"1"_s; }, 5000));
}

TEST_F(CameraSetUp, CameraActivityClearsTheCameraTime) {
    use({1, 1, false});
    chat::FMS_CAMERA devices;
    devices.AV_CONNECT();
    // Any value but 0 would do, so that the clearing can be seen.
    user.CAM_TIME = 7;
    app.SERVER_CAM->setMotionLevel(0, 2000); // any picture counts as motion
    // The check follows without a wait, so the activity has to be reported before acquire()
    // returns.
    app.SERVER_CAM->acquire();
    EXPECT_EQ(user.CAM_TIME, 0);
    app.SERVER_CAM->release();
}

} // namespace
