/*
 * Answers which cameras and microphones there are, from the test settings when m_test holds a
 * value and from the media backend otherwise. One object serves the whole process; it reads the
 * environment once, when it is made, and tests may replace the settings later. Replacing them
 * emits devicesReplaced, so that objects handed out for the old lists are dropped. A camera's
 * number is its index in the list, and denials and positions are kept by that number.
 */
#include "runtime/media/capture_devices.h"

#include "runtime/media/media_backend.h"

#include <QDir>

namespace runtime {

using namespace Qt::StringLiterals;

std::optional<TestDeviceSettings> parseTestDeviceSettings(const QString& text) {
    TestDeviceSettings settings;
    // "cameras:2,denied" gives two cameras, the default one microphone and access denied. Empty
    // parts between commas are skipped, but a part of blanks alone has no colon and makes the text
    // unreadable.
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const QString item = part.trimmed();
        if (item == u"denied"_s) {
            settings.denied = true;
            continue;
        }
        const qsizetype colon = item.indexOf(u':');
        if (colon < 0)
            return std::nullopt;
        bool ok = false;
        const int count = item.mid(colon + 1).toInt(&ok);
        // A count of 0 is valid and gives an empty list of that kind.
        if (!ok || count < 0 || count > 8)
            return std::nullopt;
        const QString kind = item.left(colon);
        if (kind == u"cameras"_s)
            settings.cameras = count;
        else if (kind == u"microphones"_s)
            settings.microphones = count;
        else
            return std::nullopt;
    }
    return settings;
}

CaptureDevices::CaptureDevices()
    : m_videoNodeFolder(u"/dev"_s) {
    if (!qEnvironmentVariableIsEmpty("ZOVANTE_TEST_DEVICES")) {
        const QString text = qEnvironmentVariable("ZOVANTE_TEST_DEVICES");
        m_test = parseTestDeviceSettings(text);
        if (!m_test) {
            qWarning("ZOVANTE_TEST_DEVICES=%s cannot be read; one test camera and one test "
                     "microphone are used",
                     qPrintable(text));
            // An unreadable text still selects test devices, so a mistyped setting does not end up
            // opening real hardware.
            m_test = TestDeviceSettings{};
        }
    }
}

CaptureDevices& CaptureDevices::instance() {
    // Allocated once and not deleted, so that code running while static objects are destroyed can
    // still reach it.
    static CaptureDevices* devices = new CaptureDevices;
    return *devices;
}

void CaptureDevices::useTestDevices(std::optional<TestDeviceSettings> settings) {
    m_test = settings;
    // Denials and positions belong to numbers of the old list. They go before the signal, so its
    // listeners already see the new state.
    m_deniedCameras.clear();
    m_testPositions.clear();
    emit devicesReplaced();
}

void CaptureDevices::setTestAccess(bool granted) {
    // Nothing is emitted without test devices or when access is already as asked.
    if (!m_test || m_test->denied == !granted)
        return;
    m_test->denied = !granted;
    emit testAccessChanged();
}

void CaptureDevices::setTestCameraAccess(int number, bool granted) {
    // Kept apart from the denial of all devices: granting one camera does not lift m_test->denied,
    // as isTestCameraDenied checks both.
    if (granted)
        m_deniedCameras.removeAll(number);
    else if (!m_deniedCameras.contains(number))
        m_deniedCameras.append(number);
    emit testAccessChanged();
}

bool CaptureDevices::isTestCameraDenied(int number) const {
    return m_test && (m_test->denied || m_deniedCameras.contains(number));
}

void CaptureDevices::setTestCameraPosition(int number, CameraPosition position) {
    m_testPositions.insert(number, position);
}

void CaptureDevices::setVideoNodeFolder(const QString& folder) {
    m_videoNodeFolder = folder;
}

bool CaptureDevices::mayHaveCameras() const {
#ifdef Q_OS_LINUX
    // Every camera of a Linux system is a video4linux node; without one there is nothing for Qt
    // Multimedia to list, and listing it there would map Qt Multimedia and its backend (several
    // MiB) into a client that merely starts.
    return !QDir(m_videoNodeFolder)
                .entryList({u"video*"_s}, QDir::Files | QDir::System | QDir::NoDotAndDotDot)
                .isEmpty();
#else
    return true;
#endif
}

CameraPosition CaptureDevices::cameraPosition(int number) const {
    if (m_test)
        return m_testPositions.value(number, CameraPosition::Unspecified);
    if (!mayHaveCameras())
        return CameraPosition::Unspecified;
    MediaBackend* backend = mediaBackend();
    const QList<SystemCamera> cameras = backend ? backend->cameras() : QList<SystemCamera>();
    // Also covers a missing backend, whose list is empty, and a camera unplugged since its number
    // was given out.
    if (number < 0 || number >= cameras.size())
        return CameraPosition::Unspecified;
    return cameras[number].position;
}

QStringList CaptureDevices::cameraNames() const {
    QStringList names;
    if (m_test) {
        // The names count from 1 and the numbers from 0, so camera number 0 is "Test camera 1".
        for (int i = 0; i < m_test->cameras; ++i)
            names << u"Test camera %1"_s.arg(i + 1);
        return names;
    }
    // Must come before mediaBackend(), since the point of the check is to answer without it.
    if (!mayHaveCameras())
        return names;
    if (MediaBackend* backend = mediaBackend())
        for (const SystemCamera& camera : backend->cameras())
            names << camera.name;
    return names;
}

QStringList CaptureDevices::microphoneNames() const {
    QStringList names;
    if (m_test) {
        for (int i = 0; i < m_test->microphones; ++i)
            names << u"Test microphone %1"_s.arg(i + 1);
        return names;
    }
    if (MediaBackend* backend = mediaBackend())
        names = backend->audioInputs();
    return names;
}

} // namespace runtime
