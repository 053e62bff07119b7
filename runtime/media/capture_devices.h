#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <QHash>

#include <optional>

namespace runtime {

// Which side of the device a camera looks out of; desktop cameras and test cameras not told
// otherwise do not say.
enum class CameraPosition { Unspecified, Back, Front };

// What the test devices are: how many test cameras and test microphones the device lists hold,
// and whether the user has denied access to them.
struct TestDeviceSettings {
    int cameras = 1;
    int microphones = 1;
    bool denied = false;

    bool operator==(const TestDeviceSettings&) const = default;
};

// Reads "cameras:2,microphones:1,denied" (every part optional, in any order; a missing count
// is 1); nothing for a text it cannot read.
std::optional<TestDeviceSettings> parseTestDeviceSettings(const QString& text);

// The device lists that the camera and the microphone read. With the environment variable
// ZOVANTE_TEST_DEVICES set (see parseTestDeviceSettings), the lists hold only test devices: a
// moving pattern and a tone, no hardware touched, so tests, CI and the demo run anywhere.
// Unset or empty, they are the system's cameras and audio inputs.
class CaptureDevices : public QObject {
    Q_OBJECT
public:
    static CaptureDevices& instance();

    // The test devices in use, or nothing for the system's devices.
    std::optional<TestDeviceSettings> testDevices() const { return m_test; }
    // For tests: other test devices (or the system's, with nothing). The camera and microphone
    // objects handed out so far are forgotten.
    void useTestDevices(std::optional<TestDeviceSettings> settings);
    // For tests: grants or withdraws access to the test devices, as a user would; to one test
    // camera alone with its number.
    void setTestAccess(bool granted);
    void setTestCameraAccess(int number, bool granted);
    bool isTestCameraDenied(int number) const;
    // For tests: the side a test camera looks out of (Unspecified until set; replacing the
    // devices forgets it).
    void setTestCameraPosition(int number, CameraPosition position);

    // The side the camera with this number looks out of.
    CameraPosition cameraPosition(int number) const;

    QStringList cameraNames() const;
    QStringList microphoneNames() const;

    // For tests: the folder whose video nodes tell whether the system has a camera at all
    // (/dev by default).
    void setVideoNodeFolder(const QString& folder);

signals:
    // The devices were replaced: objects handed out before belong to the old lists.
    void devicesReplaced();
    // Access to the test devices changed.
    void testAccessChanged();

private:
    CaptureDevices();

    // Whether the system may have a camera, judged without the media module (see cameraNames).
    bool mayHaveCameras() const;

    std::optional<TestDeviceSettings> m_test;
    QString m_videoNodeFolder;
    QList<int> m_deniedCameras;
    QHash<int, CameraPosition> m_testPositions;
};

} // namespace runtime
