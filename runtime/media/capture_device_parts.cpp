/*
 * Ties a capture device's object to the end of the application and to changes of access, and sends
 * its status and activity events. Status waits for the event loop, while activity is dispatched
 * inside the caller's own call.
 */
#include "runtime/media/capture_device_parts.h"

#include "runtime/media/media_backend.h"
#include "runtime/system/status_event.h"

#include <QCoreApplication>

namespace runtime::capture_parts {

using namespace Qt::StringLiterals;

void watchAccess(QObject* device, bool test, std::function<void()> stopCapture,
                 std::function<void()> readAccess) {
    if (QCoreApplication* application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, device,
                         std::move(stopCapture));
    if (test)
        QObject::connect(&CaptureDevices::instance(), &CaptureDevices::testAccessChanged, device,
                         std::move(readAccess));
    else if (MediaBackend* backend = mediaBackend())
        backend->watchDevices(device, std::move(readAccess));
}

bool stillPresent(const QStringList& names, int index, const QString& name) {
    // The name is compared too, because removing a device shifts those after it: when "A" leaves
    // the list "A", "B", number 0 is suddenly "B".
    return index >= 0 && index < names.size() && names[index] == name;
}

void reportStatusLater(QObject* context, EventDispatcher* device, const QString& code) {
    // The queued call is dropped if `context` is destroyed first. The device is held as a plain
    // pointer, so it must live at least as long as `context`.
    QMetaObject::invokeMethod(
        context,
        [device, code] { device->dispatchEvent(std::make_shared<StatusEvent>(code, u"status"_s)); },
        Qt::QueuedConnection);
}

void followActivity(EventDispatcher* device, bool overThreshold, qint64 now, int timeout,
                    qint64& lastActivity, bool& active) {
    if (overThreshold) {
        lastActivity = now;
        if (!active) {
            // Set before the event goes out, so a listener that ends the capture finds the device
            // active and endCapture sends the matching end.
            active = true;
            device->dispatchEvent(std::make_shared<ActivityEvent>(true));
        }
    } else if (active && now - lastActivity >= timeout) {
        active = false;
        device->dispatchEvent(std::make_shared<ActivityEvent>(false));
    }
}

} // namespace runtime::capture_parts
