// The chat room's camera, microphone and camera-switch buttons. Only a viewer in a paid
// one-to-one show sends: anyone else is shown the one-to-one pay prompt, and the wish, the icons
// and the preview still follow the tap so that the viewer sees what paying would send.
#include "views/room/FMS_CHAT_FRAM.h"

#include "chat/FMS_CAMERA.h"
#include "comps/Comp.h"
#include "fxg/icons.h"
#include "model/AppModel.h"
#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "ui/graphics/bitmap_image.h"

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

namespace {

constexpr double kOneToOneShow = 3;

bool inOneToOneShow() {
    return Model::USER->VIEW == kOneToOneShow;
}

// Flips a "0"/"1" wish; in a one-to-one show the media connection is told to start or stop.
void flipWish(QString& wish, const QString& publish, const QString& stop) {
    const bool sending = inOneToOneShow();
    if (wish == u"1"_s) {
        wish = u"0"_s;
        if (sending)
            Model::setValue(stop, Value::null());
    } else {
        wish = u"1"_s;
        if (sending)
            Model::setValue(publish, Value::null());
    }
}

} // namespace

void FMS_CHAT_FRAM::CLICK_CAM() {
    model::FMS_SOUND::CLICK_START();
    if (!inOneToOneShow())
        comps::Comp::ALERT_PAY3_MSG_OPEN(this, AS_136.GET());
    flipWish(Model::USER->CAM_PUBLISH, Model::CON_223, Model::CON_224);
    CLICK_CAM_SET();
}

void FMS_CHAT_FRAM::CLICK_MIC() {
    model::FMS_SOUND::CLICK_START();
    if (!inOneToOneShow())
        comps::Comp::ALERT_PAY3_MSG_OPEN(this, AS_137.GET());
    flipWish(Model::USER->MIC_PUBLISH, Model::CON_225, Model::CON_226);
    CLICK_MIC_SET();
}

void FMS_CHAT_FRAM::CLICK_CAM_NU() {
    model::FMS_SOUND::CLICK_START();
    if (!inOneToOneShow())
        comps::Comp::ALERT_PAY3_MSG_OPEN(this, AS_136.GET());
    BTN_TURN_DOWN = !BTN_TURN_DOWN;
    BTN_TURN->setSource(BTN_TURN_DOWN ? ui::ImageSource::graphic<fxg::chat::ICON_CHAT_TURN2>()
                                      : ui::ImageSource::graphic<fxg::chat::ICON_CHAT_TURN>());
    // The devices' chooser is made at start-up; before it there is no camera to switch.
    if (const auto devices = std::dynamic_pointer_cast<chat::FMS_CAMERA>(Model::APP->SERVER_CAMERA))
        devices->SET_SERVER_CAM_NU();
    SET_MY_VIDEO();
}

} // namespace views
