// The chat room's preview of the viewer's own camera: which of the two preview displays shows
// the camera in use, and the matrix that turns the camera's landscape picture upright into the
// preview's portrait box.
#include "views/room/FMS_CHAT_FRAM.h"

#include "model/AppModel.h"
#include "model/Model.h"
#include "runtime/media/camera.h"
#include "runtime/system/capabilities.h"
#include "ui/media/camera_preview.h"
#include "ui/media/video_display.h"
#include "ui/mobile/application_window.h"

#include <numbers>

using namespace Qt::StringLiterals;
using model::Model;

namespace views {

namespace {

// The preview's matrix (a, b, c, d, tx, ty), built in the order of its steps: the scale is set
// first, the quarter turn follows it, and the translation written last replaces what the turn
// left.
struct PreviewMatrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // A turn by π/2 after the scale: clockwise on a screen whose y axis points down.
    void quarterTurn() {
        const QTransform turned = toTransform() * QTransform().rotateRadians(std::numbers::pi / 2);
        a = turned.m11();
        b = turned.m12();
        c = turned.m21();
        d = turned.m22();
        tx = turned.dx();
        ty = turned.dy();
    }

    QTransform toTransform() const { return QTransform(a, b, c, d, tx, ty); }
};

// The camera's own picture for `video`, or none. The preview that goes lets go of its camera,
// so a detached camera stops capturing once nothing else holds it.
void attachCamera(ui::VideoDisplay* video, const std::shared_ptr<runtime::Camera>& camera) {
    if (!video)
        return;
    ui::VideoFrameSource* previous = video->source();
    video->attachSource(camera ? new ui::CameraPreview(camera, video) : nullptr);
    if (previous && previous->parent() == video)
        delete previous;
}

bool onAppleHandheld() {
    const QString os = runtime::Capabilities::os();
    return os.contains(u"iPhone"_s) || os.contains(u"iPad"_s);
}

} // namespace

void FMS_CHAT_FRAM::SET_MY_VIDEO() {
    PreviewMatrix matrix;
    for (const QPointer<ui::VideoDisplay>& video : MY_VIDEO)
        attachCamera(video, nullptr);

    const std::shared_ptr<runtime::Camera> camera = Model::APP->SERVER_CAM;
    // A view outside any window has no stage; a stage wider than high is turned.
    const QWidget* stage = parentWidget() ? ui::stageOf(this) : nullptr;
    const bool stageTurned = stage && !ui::stageUpright(stage);

    if (camera && camera->position() == runtime::CameraPosition::Back) {
        attachCamera(MY_VIDEO[0], camera);
        VIDEO_A->setWidth(120);
        VIDEO_A->setHeight(90);
        if (stageTurned && !onAppleHandheld()) {
            matrix.a = -1;
            matrix.d = -1;
            matrix.quarterTurn();
            matrix.ty = 120;
        } else {
            matrix.quarterTurn();
            matrix.tx = 90;
        }
        VIDEO_A->setTransform(matrix.toTransform());
        VIDEO_A->setVisible(true);
        VIDEO_B->setVisible(false);
    } else {
        attachCamera(MY_VIDEO[1], camera);
        VIDEO_B->setWidth(120);
        VIDEO_B->setHeight(90);
        if (onAppleHandheld()) {
            matrix.quarterTurn();
            matrix.tx = 90;
        } else if (stageTurned) {
            matrix.d = -1;
            matrix.quarterTurn();
        } else {
            matrix.a = -1;
            matrix.quarterTurn();
            matrix.tx = 90;
            matrix.ty = 120;
        }
        VIDEO_B->setTransform(matrix.toTransform());
        VIDEO_A->setVisible(false);
        VIDEO_B->setVisible(true);
    }
    attachCamera(MY_VIDEO[2], camera);
}

} // namespace views
