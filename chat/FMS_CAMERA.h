#pragma once

#include "runtime/value.h"

#include <QObject>
#include <QString>

#include <memory>

namespace runtime {
class ActivityEvent;
class StatusEvent;
} // namespace runtime

namespace model {
class AppModel;
class FmsModel;
class UserModel;
} // namespace model

namespace chat {

// The viewer's own camera and microphone: chooses and prepares them for publishing, and keeps
// the user record's CAM and MIC in step with access to them. It publishes nothing; the media
// connection attaches the devices it prepared (AppModel::SERVER_CAM, SERVER_MIC) to its publish
// streams. The home view makes one per run, into AppModel::SERVER_CAMERA.
class FMS_CAMERA : public QObject, public runtime::HostObject {
public:
    FMS_CAMERA();

    // Chooses and prepares the devices not chosen yet. Without a camera it stops before the
    // microphone: USER.CAM is "0" and the microphone stays unprepared.
    virtual void AV_CONNECT();
    // Takes the other of the first two cameras (the first again when there are fewer than
    // two), unprepared, and raises ACT_227 so that the room publishes it.
    virtual void SET_SERVER_CAM_NU();

    std::shared_ptr<model::AppModel> APP;
    std::shared_ptr<model::UserModel> USER;
    std::shared_ptr<model::FmsModel> FMS_DATA;

private:
    // The handlers read the device held now, which after a switch is not the one reporting.
    virtual void SERVER_CAMstatus(runtime::StatusEvent& evt);
    virtual void SERVER_CAMactivity(runtime::ActivityEvent& evt);
    virtual void SERVER_MICactivity(runtime::ActivityEvent& evt);
    virtual void SERVER_MICstatus(runtime::StatusEvent& evt);
    virtual void DEV(const QString& message);

    void prepareCamera();
    void prepareMicrophone();
};

} // namespace chat
