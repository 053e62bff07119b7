// What covers the host's video while there is no picture or the room waits: the host's photo,
// the message line over the video and the busy overlay; and CHECK_POPUP, which closes the
// room's pop-ups when its connection fails.
#include "views/FMS_CHAT_FRAM.h"

#include "comps/ALERT_OPTION_MSG.h"
#include "comps/ALERT_PAY2_CONFORM_MSG.h"
#include "comps/ALERT_PAY3_CONFORM_MSG.h"
#include "comps/Comp.h"
#include "model/AppModel.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/photo_address.h"
#include "ui/controls/busy_indicator.h"
#include "ui/layout/group.h"
#include "ui/media/image.h"
#include "ui/media/video_display.h"
#include "ui/mobile/callout.h"
#include "ui/mobile/popup_container.h"
#include "ui/text/label.h"
#include "ui/text/text_input.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace views {

void FMS_CHAT_FRAM::VIDEO_PHOTO_OPEN() {
    if (remoteVideo)
        remoteVideo->setVisible(false);
    VIDEO1_PHOTO->setSource(
        model::hostPhotoAddress(Model::APP->A_PH_URL, Model::FMS->AID, u"1-200x200.jpg"_s));
    const QRectF video = VIDEO1->layoutBounds();
    VIDEO1_PHOTO->setY(video.y());
    VIDEO1_PHOTO->setX(video.x());
    VIDEO1_PHOTO->setWidth(video.width());
    VIDEO1_PHOTO->setHeight(video.height());
    VIDEO1_PHOTO->setAlpha(0.4);
    // A photo that loaded before in this room shows at once; a new one once it has arrived.
    VIDEO1_PHOTO->setVisible(VIDEO_PHOTO_STAT_LOAD == 1);
    VIDEO_PHOTO_STAT = 1;
}

void FMS_CHAT_FRAM::VIDEO_PHOTO_CLOSE() {
    if (remoteVideo)
        remoteVideo->setVisible(true);
    VIDEO1_PHOTO->setVisible(false);
    VIDEO_PHOTO_STAT = 0;
}

void FMS_CHAT_FRAM::VIDEO1_MSG_SHOW(const QString& text) {
    VIDEO1_MSG->setText(text);
    VIDEO1_MSG->setVisible(true);
}

void FMS_CHAT_FRAM::LOADING_OPEN(const QString& text) {
    VIDEO_PHOTO_CLOSE();
    const QRectF video = VIDEO1->layoutBounds();
    VIDEO1_LOADING->setHeight(video.height());
    VIDEO1_LOADING->setWidth(video.width());
    VIDEO1_LOADING->setX(video.x());
    VIDEO1_LOADING->setY(video.y());
    // Centred by the width the label had before its new text.
    LOADING_MSG->setY(video.y() + video.height() * 0.5 + LOADING->layoutHeight());
    LOADING_MSG->setX(video.width() * 0.5 - LOADING_MSG->layoutWidth() * 0.5);
    LOADING_MSG->setText(text);
    VIDEO1_LOADING->setVisible(true);
}

void FMS_CHAT_FRAM::LOADING_CLOSE() {
    VIDEO1_LOADING->setVisible(false);
}

void FMS_CHAT_FRAM::CHECK_POPUP() {
    if (KEYBOARD_B) {
        KEYBOARD_B = false;
        ui::clearStageFocus(this);
    }
    for (ui::SkinnablePopUpContainer* confirmation :
         {static_cast<ui::SkinnablePopUpContainer*>(comps::Comp::ALERT_PAY2_CONFORM()),
          static_cast<ui::SkinnablePopUpContainer*>(comps::Comp::ALERT_PAY3_CONFORM())}) {
        if (confirmation && confirmation->isOpen())
            confirmation->close(false);
    }
    if (CALLOUT()->isOpen())
        CALLOUT()->close();
    if (comps::ALERT_OPTION_MSG* options = comps::Comp::ALERT_OPTION();
        options && options->isOpen())
        options->close(false);
}

} // namespace views
