// The chat room's video area: the host's photo in place of the stream, the message over the
// video, the busy overlay, and the taps on the chat list and the video that raise or lower the
// soft keyboard.
#include "views/room/FMS_CHAT_FRAM.h"

#include "model/AppModel.h"
#include "model/FMS_SOUND.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/photo_address.h"
#include "ui/controls/busy_indicator.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/media/image.h"
#include "ui/media/video_display.h"
#include "ui/text/label.h"
#include "ui/text/text_input.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace views {

namespace {

// The video's place and size as its bindings give them, before the layout has run too.
QRectF videoBounds(const ui::Component* video) {
    const QRectF placed = video->layoutBounds();
    const double width =
        ui::isSet(video->explicitWidth()) ? video->explicitWidth() : placed.width();
    const double height =
        ui::isSet(video->explicitHeight()) ? video->explicitHeight() : placed.height();
    return {placed.x(), placed.y(), width, height};
}

} // namespace

void FMS_CHAT_FRAM::VIDEO_PHOTO_OPEN() {
    if (remoteVideo)
        remoteVideo->setVisible(false);
    // A new address cancels the request for the one before; the host id is one path segment.
    VIDEO1_PHOTO->setSource(
        model::hostPhotoAddress(Model::APP->A_PH_URL, Model::FMS->AID, u"1-200x200.jpg"_s));
    const QRectF video = videoBounds(VIDEO1);
    VIDEO1_PHOTO->setY(video.y());
    VIDEO1_PHOTO->setX(video.x());
    VIDEO1_PHOTO->setWidth(video.width());
    VIDEO1_PHOTO->setHeight(video.height());
    VIDEO1_PHOTO->setAlpha(0.4);
    // Loaded before in this room: shown at once; otherwise when its answer says it is there.
    VIDEO1_PHOTO->setVisible(VIDEO_PHOTO_STAT_LOAD == 1);
    VIDEO_PHOTO_STAT = 1;
}

void FMS_CHAT_FRAM::VIDEO_PHOTO_CLOSE() {
    if (remoteVideo)
        remoteVideo->setVisible(true);
    VIDEO1_PHOTO->setVisible(false);
    VIDEO_PHOTO_STAT = 0;
}

void FMS_CHAT_FRAM::img_httpStatus(runtime::Event& e) {
    VIDEO1_PHOTO_LOADING->setVisible(false);
    const auto* status = dynamic_cast<const ui::HttpStatusEvent*>(&e);
    if (status && status->status() == 200) {
        // An answer that comes after the photo was withdrawn leaves it hidden.
        if (VIDEO_PHOTO_STAT == 1) {
            VIDEO1_PHOTO->setVisible(true);
            VIDEO_PHOTO_STAT_LOAD = 1;
        }
    } else {
        VIDEO1_PHOTO->setVisible(false);
    }
    resize();
}

void FMS_CHAT_FRAM::VIDEO1_MSG_SHOW(const QString& text) {
    VIDEO1_MSG->setText(text);
    VIDEO1_MSG->setVisible(true);
}

void FMS_CHAT_FRAM::LOADING_OPEN(const QString& text) {
    // The overlay takes the photo's place; the stream's picture lies under it.
    VIDEO_PHOTO_CLOSE();
    const QRectF video = videoBounds(VIDEO1);
    VIDEO1_LOADING->setHeight(video.height());
    VIDEO1_LOADING->setWidth(video.width());
    VIDEO1_LOADING->setX(video.x());
    VIDEO1_LOADING->setY(video.y());
    LOADING_MSG->setY(video.y() + video.height() * 0.5 + LOADING->height());
    LOADING_MSG->setX(video.width() * 0.5 - LOADING_MSG->width() * 0.5);
    LOADING_MSG->setText(text);
    VIDEO1_LOADING->setVisible(true);
}

void FMS_CHAT_FRAM::LOADING_CLOSE() {
    VIDEO1_LOADING->setVisible(false);
}

void FMS_CHAT_FRAM::CLICK_WEBVIEW() {
    model::FMS_SOUND::CLICK_START();
    if (KEYBOARD_B) {
        KEYBOARD_B = false;
        SAY_BTN->setFocus();
    } else {
        KEYBOARD_B = true;
        SAY->setFocus();
    }
}

void FMS_CHAT_FRAM::CLICK_VIDEO1() {
    if (KEYBOARD_B) {
        KEYBOARD_B = false;
        ui::clearStageFocus(this);
    }
}

} // namespace views
