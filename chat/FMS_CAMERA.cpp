#include "chat/FMS_CAMERA.h"

#include "model/AppModel.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "runtime/media/activity_event.h"
#include "runtime/media/camera.h"
#include "runtime/media/microphone.h"
#include "runtime/system/status_event.h"

#include <exception>

namespace chat {

using model::Model;
using namespace Qt::StringLiterals;

namespace {

// The frame rates the camera is asked for; any other gives 10.
constexpr quint32 kLowestFps = 6;
constexpr quint32 kHighestFps = 29;
constexpr quint32 kFallbackFps = 10;
constexpr int kMotionLevel = 100;
constexpr int kMotionTimeout = 2000;

} // namespace

FMS_CAMERA::FMS_CAMERA()
    : APP(Model::APP)
    , USER(Model::USER)
    , FMS_DATA(Model::FMS) {}

void FMS_CAMERA::AV_CONNECT() {
    try {
        USER->AV_CONNECT_STAT = 1;
        if (!APP->SERVER_CAM) {
            prepareCamera();
            if (!APP->SERVER_CAM)
                return;
        }
        if (!APP->SERVER_MIC)
            prepareMicrophone();
        FMS_DATA->UPDATE_SET_LIVE = 1;
    } catch (const std::exception& error) {
        DEV(QString::fromUtf8(error.what()));
    }
}

void FMS_CAMERA::prepareCamera() {
    const QStringList names = runtime::Camera::names();
    const qsizetype wanted = APP->SERVER_CAM_NU;
    const QString number =
        wanted < names.size() && !names[wanted].isEmpty() ? QString::number(wanted) : u"0"_s;
    APP->SERVER_CAM = runtime::Camera::getCamera(number == u"0"_s ? u"0"_s : u"1"_s);
    const auto camera = APP->SERVER_CAM;
    if (!camera) {
        USER->CAM = u"0"_s;
        return;
    }
    camera->addEventListener(runtime::StatusEvent::STATUS, this, &FMS_CAMERA::SERVER_CAMstatus);
    camera->addEventListener(runtime::ActivityEvent::ACTIVITY, this,
                             &FMS_CAMERA::SERVER_CAMactivity);
    const quint32 fps = APP->SETUP_VIDEO_FPS >= kLowestFps && APP->SETUP_VIDEO_FPS <= kHighestFps
                            ? APP->SETUP_VIDEO_FPS
                            : kFallbackFps;
    camera->setMode(int(APP->SETUP_VIDEO_W), int(APP->SETUP_VIDEO_H), fps, true);
    camera->setQuality(int(APP->SETUP_VIDEO_BANDWIDTH), int(APP->SETUP_VIDEO_QUALITY));
    camera->setMotionLevel(kMotionLevel, kMotionTimeout);
    USER->CAM = camera->muted() ? u"0"_s : u"1"_s;
}

void FMS_CAMERA::prepareMicrophone() {
    const QStringList names = runtime::Microphone::names();
    int number = 0;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i] == APP->SETUP_VIDEO_MIC) {
            number = int(i);
            break;
        }
    APP->SERVER_MIC = runtime::Microphone::getMicrophone(number);
    const auto microphone = APP->SERVER_MIC;
    if (!microphone)
        return;
    USER->MIC = microphone->muted() ? u"0"_s : u"1"_s;
    microphone->setUseEchoSuppression(true);
    microphone->addEventListener(runtime::ActivityEvent::ACTIVITY, this,
                                 &FMS_CAMERA::SERVER_MICactivity);
    microphone->addEventListener(runtime::StatusEvent::STATUS, this, &FMS_CAMERA::SERVER_MICstatus);
}

void FMS_CAMERA::SET_SERVER_CAM_NU() {
    const qsizetype cameras = runtime::Camera::names().size();
    APP->SERVER_CAM_NU = APP->SERVER_CAM_NU == 0 && cameras >= 2 ? 1 : 0;
    APP->SERVER_CAM = runtime::Camera::getCamera(APP->SERVER_CAM_NU == 1 ? u"1"_s : u"0"_s);
    Model::setValue(Model::ACT_227, runtime::Value::null());
}

void FMS_CAMERA::SERVER_CAMstatus(runtime::StatusEvent& evt) {
    Q_UNUSED(evt);
    if (APP->SERVER_CAM && APP->SERVER_CAM->muted()) {
        USER->CAM = u"0"_s;
        USER->AV_CONNECT_STAT = 0;
    } else {
        USER->CAM = u"1"_s;
    }
    FMS_DATA->UPDATE_SET_LIVE = 1;
}

void FMS_CAMERA::SERVER_CAMactivity(runtime::ActivityEvent& evt) {
    try {
        if (evt.activating())
            USER->CAM_TIME = 0;
    } catch (const std::exception& error) {
        DEV(QString::fromUtf8(error.what()));
    }
}

void FMS_CAMERA::SERVER_MICactivity(runtime::ActivityEvent& evt) {
    DEV(u"SERVER_MICactivity "_s + (evt.activating() ? u"true"_s : u"false"_s));
}

void FMS_CAMERA::SERVER_MICstatus(runtime::StatusEvent& evt) {
    Q_UNUSED(evt);
    if (APP->SERVER_MIC && APP->SERVER_MIC->muted()) {
        USER->MIC = u"0"_s;
        USER->AV_CONNECT_STAT = 0;
    } else {
        USER->MIC = u"1"_s;
    }
}

void FMS_CAMERA::DEV(const QString& message) {
    Q_UNUSED(message);
}

} // namespace chat
