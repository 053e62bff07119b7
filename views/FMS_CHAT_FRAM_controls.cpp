// The chat room's controls. The host-list button (and the connecting message beside it) leaves
// the room for the list the viewer came from. The paid-show, option, callout, camera, speaking,
// keyboard and video-area handlers are wired to their components and change nothing.
#include "views/FMS_CHAT_FRAM.h"

#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "ui/mobile/callout.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace views {

void FMS_CHAT_FRAM::FMS_LIST_ALL_UPDATE_BTN_CLICK() {
    model::FMS_SOUND::CLICK_START();
    DISCONNECT();
    if (Model::PUT_LEFT == u"FMS_MY")
        Model::setValue(Model::CON_250, runtime::Value::null());
    else if (Model::PUT_LEFT == u"FMS_TRADE")
        Model::setValue(Model::CON_254, runtime::Value::null());
    else
        Model::setValue(Model::CON_104, runtime::Value::null());
    if (CALLOUT()->isOpen())
        CALLOUT()->close();
}

void FMS_CHAT_FRAM::PAY2_START() {}
void FMS_CHAT_FRAM::PAY3_START() {}
void FMS_CHAT_FRAM::PAY2_CLOSE() {}
void FMS_CHAT_FRAM::PAY3_CLOSE() {}
void FMS_CHAT_FRAM::CANCEL_PAY2_CHECK() {}
void FMS_CHAT_FRAM::CANCEL_PAY3_CHECK() {}
void FMS_CHAT_FRAM::CALLOUT_OPEN() {}
void FMS_CHAT_FRAM::OTHER_OPTION() {}
void FMS_CHAT_FRAM::CLICK_VIDEO1() {}
void FMS_CHAT_FRAM::CLICK_WEBVIEW() {}
void FMS_CHAT_FRAM::CLICK_CAM() {}
void FMS_CHAT_FRAM::CLICK_MIC() {}
void FMS_CHAT_FRAM::CLICK_CAM_NU() {}
void FMS_CHAT_FRAM::DOSEND() {}
void FMS_CHAT_FRAM::KEYBOARD_ACTIVATE() {}
void FMS_CHAT_FRAM::KEYBOARD_DEACTIVATE() {}
void FMS_CHAT_FRAM::img_httpStatus(runtime::Event&) {}

} // namespace views
