// The test devices: how the setting reads, and the device lists and objects it gives.
#include "runtime/media/camera.h"
#include "runtime/media/microphone.h"

#include "tests/runtime/media/device_fixture.h"
#include "tests/support/mapped_libraries.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using runtime::Camera;
using runtime::Microphone;
using runtime::TestDeviceSettings;

namespace {

TEST(TestDeviceSettings, ReadsTheSetting) {
    // A part left out keeps its default, so "cameras:0" still gives one microphone, and a space
    // after the comma is accepted. One bad part refuses the whole setting: a count that is no
    // number, negative or too large, an unknown name, or a name without a count.
    const struct {
        QString text;
        std::optional<TestDeviceSettings> settings;
    } cases[] = {
        {u""_s, TestDeviceSettings{1, 1, false}},
        {u"cameras:2,microphones:1"_s, TestDeviceSettings{2, 1, false}},
        {u"cameras:0"_s, TestDeviceSettings{0, 1, false}},
        {u"microphones:0, denied"_s, TestDeviceSettings{1, 0, true}},
        {u"cameras:two"_s, std::nullopt},
        {u"cameras:-1"_s, std::nullopt},
        {u"cameras:99"_s, std::nullopt},
        {u"speakers:1"_s, std::nullopt},
        {u"cameras"_s, std::nullopt},
    };
    // An empty optional equals only another empty one, so a refused setting cannot pass for one
    // that reads as the defaults.
    for (const auto& c : cases)
        EXPECT_EQ(runtime::parseTestDeviceSettings(c.text), c.settings) << c.text.toStdString();
}

using DeviceLists = media_test::DeviceTest;

TEST_F(DeviceLists, HoldTheTestDevicesOneObjectEach) {
    use({2, 1, false});
    EXPECT_EQ(Camera::names(), QStringList({u"Test camera 1"_s, u"Test camera 2"_s}));
    EXPECT_EQ(Microphone::names(), QStringList{u"Test microphone 1"_s});

    // Cameras are asked for by their index written as text, microphones by a number; the names
    // count from 1 but the indexes from 0.
    const auto first = Camera::getCamera(u"0"_s);
    const auto second = Camera::getCamera(u"1"_s);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(Camera::getCamera(u"0"_s), first) << "one object per camera for the run";
    EXPECT_EQ(Camera::getCamera(), first);
    EXPECT_EQ(second->index(), 1);
    EXPECT_EQ(second->name(), u"Test camera 2"_s);
    // With two cameras the last index is 1, so "2" gives null, as does text that is not a number.
    EXPECT_FALSE(Camera::getCamera(u"2"_s));
    EXPECT_FALSE(Camera::getCamera(u"one"_s));
    EXPECT_EQ(Microphone::getMicrophone(0), Microphone::getMicrophone());
    EXPECT_FALSE(Microphone::getMicrophone(1));

    // An index that gave an object before gives null once the list is empty, even though this test
    // still holds that object.
    use({0, 0, false});
    EXPECT_TRUE(Camera::names().isEmpty());
    EXPECT_FALSE(Camera::getCamera(u"0"_s));
    EXPECT_FALSE(Microphone::getMicrophone(0));
}

TEST_F(DeviceLists, DeniedAccessMutesEveryTestDevice) {
    use({1, 1, true});
    EXPECT_TRUE(Camera::getCamera()->muted());
    EXPECT_TRUE(Microphone::getMicrophone()->muted());
    use({1, 1, false});
    // The devices are fetched again after each change of setting, so the test makes no claim about
    // objects obtained earlier.
    EXPECT_FALSE(Camera::getCamera()->muted());
    EXPECT_FALSE(Microphone::getMicrophone()->muted());
}

TEST_F(DeviceLists, ATestCameraSaysNoSideUntilToldAndForgetsItWithTheDevices) {
    use({2, 1, false});
    const auto first = Camera::getCamera(u"0"_s);
    const auto second = Camera::getCamera(u"1"_s);
    EXPECT_EQ(first->position(), runtime::CameraPosition::Unspecified);
    // The side is set after both objects were handed out, and they report it without being fetched
    // again.
    runtime::CaptureDevices::instance().setTestCameraPosition(0, runtime::CameraPosition::Back);
    runtime::CaptureDevices::instance().setTestCameraPosition(1, runtime::CameraPosition::Front);
    EXPECT_EQ(first->position(), runtime::CameraPosition::Back);
    EXPECT_EQ(second->position(), runtime::CameraPosition::Front);
    // The same counts as before, yet the sides are gone: setting the devices starts them afresh
    // even when nothing else differs.
    use({2, 1, false});
    EXPECT_EQ(Camera::getCamera(u"0"_s)->position(), runtime::CameraPosition::Unspecified);
}

// Qt Multimedia's libraries and the client's devices module mapped into this process.
QStringList devicesLibrariesMapped() {
    // Called before and after a video node appears, so that the difference shows what the listing
    // itself loaded.
    return testing_support::librariesMapped({"libQt6Multimedia", "zovante_media_devices"});
}

using SystemDeviceLists = media_test::DeviceTest;

TEST_F(SystemDeviceLists, AskQtMultimediaOnlyWhereAVideoNodeExists) {
    // Run alone (capture_device_tests_system_lists), in a process where nothing has loaded the
    // devices module yet.
    QTemporaryDir dev;
    ASSERT_TRUE(dev.isValid());
    auto& devices = runtime::CaptureDevices::instance();
    // An empty temporary folder takes the place of /dev, so the machine's own cameras cannot
    // affect the result. Passing nullopt below turns the test devices off and the system's lists
    // on.
    devices.setVideoNodeFolder(dev.path());
    devices.useTestDevices(std::nullopt);

    // No video node: no camera, and nothing of Qt Multimedia mapped to say so.
    EXPECT_TRUE(Camera::names().isEmpty()) << Camera::names().join(u", ").toStdString();
    EXPECT_FALSE(Camera::getCamera());
    // Taken after both names() and getCamera(), so it covers both calls. It has to come before the
    // node is made, since a library loaded later would hide an early load.
    const QStringList early = devicesLibrariesMapped();
    EXPECT_TRUE(early.isEmpty()) << early.join(u' ').toStdString();

    // A video node: the list is Qt Multimedia's, through the devices module.
    QFile node(dev.filePath(u"video0"_s));
    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    node.close();
    // The list is ignored because it depends on the machine; the call matters for the libraries it
    // brings in.
    Camera::names();
    const QStringList mapped = devicesLibrariesMapped();
    for (const QString& name : {u"^zovante_media_devices\\.so$"_s, u"^libQt6Multimedia"_s})
        EXPECT_FALSE(mapped.filter(QRegularExpression(name)).isEmpty())
            << name.toStdString() << " in " << mapped.join(u' ').toStdString();
    // The devices object outlives the test and TearDown resets only the test devices, so the
    // folder is put back here.
    devices.setVideoNodeFolder(u"/dev"_s);
}

} // namespace
