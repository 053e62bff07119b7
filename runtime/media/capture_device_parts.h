#pragma once

// What the camera and the microphone share: one object per device for the run, the watch over
// what grants or withdraws access to it, the status reports and the activity events.
#include "runtime/event_dispatcher.h"
#include "runtime/media/activity_event.h"
#include "runtime/media/capture_devices.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace runtime::capture_parts {

// The objects of one kind handed out, one per device, kept for the run (or until tests replace
// the devices).
template <class Device>
std::vector<std::shared_ptr<Device>>& handedOut() {
    static std::vector<std::shared_ptr<Device>> devices;
    static const bool watching = [] {
        QObject::connect(&CaptureDevices::instance(), &CaptureDevices::devicesReplaced,
                         &CaptureDevices::instance(), [] { devices.clear(); });
        return true;
    }();
    Q_UNUSED(watching);
    return devices;
}

// The object of the device at `index` of `names`: the one handed out before, else a new one
// from make(index, name, test). Null when there is no such device.
template <class Device, class Make>
std::shared_ptr<Device> handOut(int index, const QStringList& names, Make make) {
    if (index < 0 || index >= names.size())
        return nullptr;
    auto& devices = handedOut<Device>();
    for (const auto& device : devices)
        if (device->index() == index && device->name() == names[index])
            return device;
    const bool test = CaptureDevices::instance().testDevices().has_value();
    std::shared_ptr<Device> device(make(index, names[index], test));
    devices.push_back(device);
    return device;
}

// Ties a device's object to what changes its access: the test devices' access, or the system's
// device lists. The devices are kept for the run and outlive the event loop, so their capture
// ends with the loop.
void watchAccess(QObject* device, bool test, std::function<void()> stopCapture,
                 std::function<void()> readAccess);

// Whether the device of that index is still the one of that name.
bool stillPresent(const QStringList& names, int index, const QString& name);

// Status reaches listeners from the event loop, as the system's own reports do.
void reportStatusLater(QObject* context, EventDispatcher* device, const QString& code);

// Follows a device's activity at time `now` (ms): a level over its threshold (`overThreshold`)
// makes it active at once and marks `lastActivity`; it turns inactive once `timeout` ms have
// passed since the last such level. Each change is dispatched as an ActivityEvent.
void followActivity(EventDispatcher* device, bool overThreshold, qint64 now, int timeout,
                    qint64& lastActivity, bool& active);

// Ends a device's capture, if any: the capture may be the sender of what ends it, so it goes
// once that has returned. The activity is then unknown, and a device that was active says it no
// longer is.
template <class Capture>
void endCapture(std::unique_ptr<Capture>& capture, EventDispatcher* device, double& activityLevel,
                bool& active) {
    if (!capture)
        return;
    std::unique_ptr<Capture> ending = std::move(capture);
    ending->stop();
    ending.release()->deleteLater();
    activityLevel = -1;
    if (active) {
        active = false;
        device->dispatchEvent(std::make_shared<ActivityEvent>(false));
    }
}

} // namespace runtime::capture_parts
