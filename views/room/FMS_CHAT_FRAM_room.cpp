// The chat room's life cycle: the set-up at creation with its bus listeners, entering a room on
// CON_105, leaving it, the removal reaction, the delayed re-layout, and the bus handlers'
// shares that belong to entering and leaving.
#include "views/room/FMS_CHAT_FRAM.h"

#include "chat/REMOTING.h"
#include "comps/Comp.h"
#include "comps/WEBVIEW_RICHTEXT.h"
#include "fxg/icons.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/SayModel.h"
#include "model/UserModel.h"
#include "runtime/system/native_application.h"
#include "runtime/timer.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/layout/group.h"
#include "ui/media/image.h"
#include "ui/media/video_display.h"
#include "ui/text/label.h"
#include "views/room/CALLOUT_CONTENT.h"
#include "views/room/room_connection.h"

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

namespace {

// A new video picture, 320 × 240 until it is placed, inside `parent` (a video display) but
// outside any layout: its owner gives it its place.
ui::VideoDisplay* newPicture(QWidget* parent) {
    auto* picture = new ui::VideoDisplay(parent);
    picture->setLayoutBoundsSize(320, 240);
    picture->show();
    return picture;
}

void appendKeys(QStringList& keys, const QString& prefix, int first, int last) {
    for (int n = first; n <= last; ++n)
        keys << prefix + QString::number(n);
}

// The bus keys the room listens to, in the order it registers them: 98 keys, MSG_PAY_116 to
// MSG_PAY_119 not among them.
const QStringList& busKeys() {
    static const QStringList keys = [] {
        QStringList k{Model::FMS_CHAT_REMOVING_EVENT,
                      Model::CON_105,
                      Model::CON_218,
                      Model::CON_219,
                      Model::ERR_101,
                      Model::NET_112,
                      Model::NET_114};
        appendKeys(k, u"NET_"_s, 200, 205);
        appendKeys(k, u"ACT_"_s, 220, 225);
        k << Model::ACT_235 << Model::ACT_240 << Model::ACT_275;
        appendKeys(k, u"MSG_PAY_"_s, 100, 115);
        appendKeys(k, u"MSG_PAY_"_s, 120, 170);
        appendKeys(k, u"MSG_SAY_"_s, 100, 104);
        appendKeys(k, u"ALT_"_s, 100, 103);
        return k;
    }();
    return keys;
}

} // namespace

// --- Set-up -----------------------------------------------------------------------------------

void FMS_CHAT_FRAM::init() {
    SET_CURRENTSTATE(u"INIT"_s, AS_003.GET());
    FMS_DATA = Model::FMS;
    ensureRemoteVideo();
    placeRemoteVideo();
    MY_VIDEO[0] = newPicture(VIDEO_A);
    MY_VIDEO[1] = newPicture(VIDEO_B);
    // The third preview is never shown; it lives as long as the room.
    MY_VIDEO[2] = newPicture(this);
    MY_VIDEO[2]->hide();
    for (std::size_t i = 0; i < 2; ++i)
        MY_VIDEO[i]->setLayoutBoundsSize(120, 120 * 3.0 / 4);
    SET_MY_VIDEO();

    model::Model* bus = Model::getModel();
    for (const QString& key : busKeys()) {
        if (key == Model::FMS_CHAT_REMOVING_EVENT)
            bus->addEventListener(key, this, &FMS_CHAT_FRAM::Handler_REMOVING_EVENT);
        else if (key.startsWith(u"CON_"))
            bus->addEventListener(key, this, &FMS_CHAT_FRAM::Handler_CON);
        else if (key.startsWith(u"ERR_") || key.startsWith(u"NET_"))
            bus->addEventListener(key, this, &FMS_CHAT_FRAM::Handler_FMS_NET);
        else if (key.startsWith(u"ACT_"))
            bus->addEventListener(key, this, &FMS_CHAT_FRAM::Handler_ACT);
        else if (key.startsWith(u"MSG_PAY_"))
            bus->addEventListener(key, this, &FMS_CHAT_FRAM::Handler_MSG_PAY);
        else if (key.startsWith(u"MSG_SAY_"))
            bus->addEventListener(key, this, &FMS_CHAT_FRAM::Handler_MSG_SAY);
        else
            bus->addEventListener(key, this, &FMS_CHAT_FRAM::Handler_ALT);
    }

    // From start-up on, the media connection hears the room's commands.
    ensureRoomConnection();
    TIMER_RESIZE->addEventListener(runtime::TimerEvent::TIMER_COMPLETE, this,
                                   &FMS_CHAT_FRAM::Handler_TIMER_RESIZE);
    resize();
}

void FMS_CHAT_FRAM::ensureRemoteVideo() {
    if (!remoteVideo) {
        remoteVideo = newPicture(VIDEO1);
    } else if (remoteVideo->parentWidget() != VIDEO1) {
        // Taken out by the view's removal: it goes back into the video.
        remoteVideo->setParent(VIDEO1);
        remoteVideo->show();
    }
}

void FMS_CHAT_FRAM::placeRemoteVideo() {
    if (!remoteVideo)
        return;
    const QRectF video = VIDEO1->layoutBounds();
    remoteVideo->setLayoutBoundsSize(video.width(), video.height());
    remoteVideo->setLayoutBoundsPosition(video.x(), video.y());
}

// --- Entering ---------------------------------------------------------------------------------

void FMS_CHAT_FRAM::Handler_CON(runtime::Event& e) {
    const QString& type = e.type();
    if (type == Model::CON_105) {
        Model::currentEVENT = Model::CON_105;
        CALLOUT()->close();
        CONNECT();
    } else if (type == Model::CON_218 || type == Model::CON_219) {
        SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    }
}

void FMS_CHAT_FRAM::CONNECT() {
    FRAM_STAT = true;
    Model::PAY_AUTO = u"0"_s;
    Model::PUT = u"FMS_CHAT_FRAM"_s;
    Model::FMS->AID = Model::PUT_DATA;
    SET_CURRENTSTATE(u"INIT"_s, AS_004.GET());
    ensureRoomConnection();
    ensureRemoteVideo();
    // The host's picture can come within a few tens of milliseconds; the first entry after
    // start finds the room never laid out, so the video area is laid out now for the picture
    // to cover it from the start, not from the delayed re-layout on.
    validateNow();
    placeRemoteVideo();
    if (!MY_REMOTING)
        MY_REMOTING = std::make_shared<chat::REMOTING>();
    MY_REMOTING->FMS_LIST(Model::FMS->AID);
    runtime::NativeApplication::nativeApplication()->setSystemIdleMode(
        runtime::SystemIdleMode::KeepAwake);
    SET_MY_VIDEO();
    CLICK_MIC_SET();
    CLICK_CAM_SET();
    resize();
}

// --- Leaving ----------------------------------------------------------------------------------

void FMS_CHAT_FRAM::Handler_REMOVING_EVENT(runtime::Event&) {
    DISCONNECT();
}

void FMS_CHAT_FRAM::DISCONNECT() {
    if (!FRAM_STAT)
        return;
    // Cleared first: whatever the steps below raise finds the room closed.
    FRAM_STAT = false;
    VIDEO_PHOTO_STAT_LOAD = 0;
    VIDEO1_PHOTO->setSource(u""_s);
    FMS_DATA->RESET();
    // The media-connection object goes with every open room that is left.
    releaseRoomConnection();
    MY_REMOTING.reset();
    detachRemoteStream();
    delete remoteVideo.data();
    SET_CURRENTSTATE(u"DEFAULT"_s, u""_s);
    comps::Comp::ALERT_FMS_MSG_CLOSE();
    TOP_MSG_SHOW();
    VIDEO1_MSG_CLOSE();
    WEBVIEW->RESET();
}

void FMS_CHAT_FRAM::removing() {
    setActionBarVisible(false);
    comps::Comp::ALERT_FMS_MSG_CLOSE();
    if (remoteVideo && remoteVideo->parentWidget() == VIDEO1) {
        remoteVideo->hide();
        remoteVideo->setParent(this);
    }
}

// --- Re-layout --------------------------------------------------------------------------------

void FMS_CHAT_FRAM::resize() {
    if (!TIMER_RESIZE->running())
        TIMER_RESIZE->start();
}

void FMS_CHAT_FRAM::Handler_TIMER_RESIZE(runtime::Event&) {
    // The bar's buttons share the screen's width: a resized window sizes them again.
    applyBarButtonWidths();
    VIDEO1_PHOTO->setY(VIDEO1->layoutBounds().y());
    placeRemoteVideo();
    WEBVIEW->UPDATE();
}

// --- Display operations the life cycle uses ---------------------------------------------------

void FMS_CHAT_FRAM::TOP_MSG_SHOW(const QString& text) {
    if (!text.isEmpty()) {
        TOP_MSG->setVisible(true);
        TOP_MSG->setText(text);
    } else {
        TOP_MSG->setText(u""_s);
    }
    resize();
}

void FMS_CHAT_FRAM::VIDEO1_MSG_CLOSE() {
    VIDEO1_MSG->setText(u""_s);
    VIDEO1_MSG->setVisible(false);
}

void FMS_CHAT_FRAM::CLICK_CAM_SET() {
    const bool wanted = Model::USER->CAM_PUBLISH != u"0";
    const double width = wanted ? 90 : 0;
    VIDEO_GROUP->setWidth(width);
    VIDEO_GROUP->setVisible(wanted);
    VIDEO_A->setWidth(width);
    VIDEO_B->setWidth(width);
    BTN_CAM->setSource(wanted ? ui::ImageSource::graphic<fxg::chat::ICON_CHAT_CAM2>()
                              : ui::ImageSource::graphic<fxg::chat::ICON_CHAT_CAM>());
}

void FMS_CHAT_FRAM::CLICK_MIC_SET() {
    BTN_MIC->setSource(Model::USER->MIC_PUBLISH == u"0"
                           ? ui::ImageSource::graphic<fxg::chat::ICON_CHAT_MIC>()
                           : ui::ImageSource::graphic<fxg::chat::ICON_CHAT_MIC2>());
}

} // namespace views
