// Publishing the viewer's camera and microphone: video on AVSHOW1, sound on AVSHOW1 + "_MIC",
// each on a stream of the room's connection, with a running flag per device that the streams'
// status keeps.
#include "chat/FMS.h"

#include "chat/FMS_CAMERA.h"
#include "model/AppModel.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "runtime/deferred_calls.h"
#include "runtime/media/camera.h"
#include "runtime/media/microphone.h"
#include "runtime/net/net_events.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/net/net_stream.h"

namespace chat {

using namespace Qt::StringLiterals;
using model::Model;

namespace {

const QString kPublishIdle = u"NetStream.Publish.Idle"_s;
const QString kPauseNotify = u"NetStream.Pause.Notify"_s;
const QString kUnpauseNotify = u"NetStream.Unpause.Notify"_s;

// The running flag a publish status code gives; nothing for a code that leaves it.
std::optional<double> runningFlagOf(const runtime::NetStatusEvent& event) {
    const runtime::Value code = event.info()[u"code"_s];
    if (!code.isString())
        return std::nullopt;
    const QString text = code.string();
    namespace status = runtime::status;
    if (text == status::kPublishStart || text == kPublishIdle || text == kPauseNotify ||
        text == kUnpauseNotify)
        return 1;
    if (text == status::kPublishBadName || text == status::kUnpublishSuccess)
        return 0;
    return std::nullopt;
}

// A publish name the server has not really given.
bool isMissingName(const QString& name) {
    return name.isEmpty() || name == u"null"_s || name == u"NULL"_s || name == u"undefined"_s;
}

} // namespace

void FMS::AV_PUBLISH() {
    if (FMS_DATA->SERVER_STAT_CAM == 1 && FMS_DATA->SERVER_STAT_MIC == 1)
        return;
    AV_PUBLISH_CAM();
    AV_PUBLISH_MIC();
}

void FMS::AV_PUBLISH_CAM() {
    publishDevice(true);
}

void FMS::AV_PUBLISH_MIC() {
    publishDevice(false);
}

void FMS::publishDevice(bool camera) {
    const auto self = pin();
    const auto record = FMS_DATA;
    const double& running = camera ? record->SERVER_STAT_CAM : record->SERVER_STAT_MIC;
    if (running == 1)
        return;
    if ((camera ? Model::USER->CAM_PUBLISH : Model::USER->MIC_PUBLISH) == u"0"_s)
        return;
    if (isMissingName(record->AVSHOW1))
        return;
    if (!(USER->CAM == u"1"_s && USER->MIC == u"1"_s)) {
        if (const auto devices = std::dynamic_pointer_cast<FMS_CAMERA>(Model::APP->SERVER_CAMERA))
            devices->AV_CONNECT();
    }
    if (USER->CAM != u"1"_s && USER->MIC != u"1"_s)
        return;
    const bool oneToOne = USER->VIEW == 3 && record->VIEW == 3;
    if (!isHost() && !oneToOne)
        return;
    if ((camera ? USER->CAM : USER->MIC) != u"1"_s)
        return;
    if (camera)
        record->SERVER_STAT_CAM = 1;

    std::shared_ptr<runtime::NetStream>& field = camera ? record->SERVER_NS : record->SERVER_NS_MIC;
    const auto listener = camera ? &FMS::SERVER_NS_STAT : &FMS::SERVER_NS_MIC_STAT;
    if (const std::shared_ptr<runtime::NetStream> old = std::exchange(field, nullptr)) {
        // A stream replaced goes back to the server at once and reports nothing more; it is
        // released once whatever is dispatching on it has returned.
        old->removeEventListener(runtime::NetStatusEvent::NET_STATUS, this, listener);
        old->close();
        runtime::callLater(this, [old] {});
    }
    const auto stream = std::make_shared<runtime::NetStream>(record->CLIENT_NC.get());
    field = stream;
    stream->addEventListener(runtime::NetStatusEvent::NET_STATUS, this, listener);
    if (camera)
        stream->attachCamera(Model::APP->SERVER_CAM.get(), -1);
    else
        stream->attachAudio(Model::APP->SERVER_MIC.get());
    stream->publish(camera ? record->AVSHOW1 : record->AVSHOW1 + u"_MIC"_s);
}

void FMS::SERVER_NS_STAT(runtime::NetStatusEvent& event) {
    if (const auto flag = runningFlagOf(event))
        FMS_DATA->SERVER_STAT_CAM = *flag;
}

void FMS::SERVER_NS_MIC_STAT(runtime::NetStatusEvent& event) {
    if (const auto flag = runningFlagOf(event))
        FMS_DATA->SERVER_STAT_MIC = *flag;
}

void FMS::STOP_PUBLISH() {
    stopPublishing(true);
    stopPublishing(false);
}

void FMS::stopPublishing(bool camera) {
    const auto self = pin();
    const auto record = FMS_DATA;
    double& running = camera ? record->SERVER_STAT_CAM : record->SERVER_STAT_MIC;
    if (running == 0)
        return;
    std::shared_ptr<runtime::NetStream>& field = camera ? record->SERVER_NS : record->SERVER_NS_MIC;
    if (const std::shared_ptr<runtime::NetStream> stream = std::exchange(field, nullptr)) {
        // The microphone's listener goes too: a closed stream reports nothing anyway.
        stream->removeEventListener(runtime::NetStatusEvent::NET_STATUS, this,
                                    camera ? &FMS::SERVER_NS_STAT : &FMS::SERVER_NS_MIC_STAT);
        if (camera)
            stream->attachCamera(nullptr, -1);
        else
            stream->attachAudio(nullptr);
        stream->close();
        runtime::callLater(this, [stream] {});
    }
    running = 0;
}

void FMS::STOP_PUBLISH_CAM() {
    if (USER->VIEW != 3) {
        Model::setValue(Model::MSG_PAY_113, runtime::Value::null());
        return;
    }
    stopPublishing(true);
}

void FMS::STOP_PUBLISH_MIC() {
    if (USER->VIEW != 3) {
        Model::setValue(Model::MSG_PAY_114, runtime::Value::null());
        return;
    }
    stopPublishing(false);
}

void FMS::PublishCam() {
    if (FMS_DATA->SERVER_NS)
        FMS_DATA->SERVER_NS->attachCamera(Model::APP->SERVER_CAM.get(), -1);
}

void FMS::StopCam() {
    if (FMS_DATA->SERVER_NS)
        FMS_DATA->SERVER_NS->attachCamera(nullptr, -1);
}

void FMS::PublishMic() {
    if (FMS_DATA->SERVER_NS_MIC)
        FMS_DATA->SERVER_NS_MIC->attachAudio(Model::APP->SERVER_MIC.get());
}

void FMS::StopMic() {
    if (FMS_DATA->SERVER_NS_MIC)
        FMS_DATA->SERVER_NS_MIC->attachAudio(nullptr);
}

} // namespace chat
