#include "views/pages/APP_DISCONNECT.h"

#include "comps/ALERT_RECONNECT_MSG.h"
#include "comps/Comp.h"
#include "model/Model.h"
#include "ui/controls/busy_indicator.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/layout/spacer.h"
#include "ui/text/label.h"
#include "ui/text/text_input.h"
#include "views/room/CALLOUT_CONTENT.h"
#include "views/room/FMS_CHAT_FRAM.h"

using namespace Qt::StringLiterals;
using comps::Comp;
using model::Model;

namespace views {

const model::LANGModel APP_DISCONNECT::MXML_001{u""_s, u"網路異常"_s, u"网路异常"_s};
const model::LANGModel APP_DISCONNECT::MXML_002{u""_s, u"請確認網路連接狀態後再試一次"_s,
                                                u"请确认网路连接状态后再试一次"_s};

APP_DISCONNECT::APP_DISCONNECT() {
    setTitle(MXML_001.GET());
    setStyle(u"textAlign"_s, u"center"_s);

    auto* background = new ui::Rect;
    background->setId(u"background"_s);
    background->setLeft(0);
    background->setRight(0);
    background->setTop(0);
    background->setBottom(0);
    background->setSolidFill(0x333333, 1);
    addElement(background);

    auto* cardShape = new ui::Rect;
    cardShape->setPercentWidth(100);
    cardShape->setPercentHeight(100);
    cardShape->setRadiusX(5);
    cardShape->setRadiusY(5);
    cardShape->setSolidFill(0xFFFFFF, 1);

    m_picture = new ui::BitmapImage;
    m_picture->setId(u"picture"_s);
    m_picture->setSource(ui::ImageSource::bitmap(u"assets/disconnect.png"_s));
    m_picture->setSmooth(true);
    m_spacer = new ui::Spacer;
    m_spacer->setId(u"spacer"_s);
    auto* message = new ui::Label(MXML_002.GET());
    message->setId(u"message"_s);
    message->setPercentWidth(100);
    message->setStyle(u"textAlign"_s, u"center"_s);
    message->setStyle(u"paddingLeft"_s, 10);
    message->setStyle(u"paddingRight"_s, 10);

    auto* inner = new ui::VGroup;
    inner->setId(u"content"_s);
    inner->setHorizontalAlign(ui::HorizontalAlign::Center);
    inner->setPaddingTop(15);
    inner->setPaddingBottom(15);
    inner->addElement(m_picture);
    inner->addElement(m_spacer);
    inner->addElement(message);

    auto* card = new ui::Group;
    card->setId(u"card"_s);
    card->addElement(cardShape);
    card->addElement(inner);

    LOADING = new ui::BusyIndicator;
    LOADING->setId(u"LOADING"_s);
    LOADING->setStyle(u"symbolColor"_s, 0xFFFFFF);

    m_outer = new ui::VGroup;
    m_outer->setId(u"outer"_s);
    m_outer->setPercentWidth(100);
    m_outer->setHorizontalAlign(ui::HorizontalAlign::Center);
    m_outer->addElement(card);
    m_outer->addElement(LOADING);
    addElement(m_outer);

    applySizes();
    addEventListener(ui::event::kResize, this, [this](runtime::Event&) { applySizes(); });
    addEventListener(ui::event::kCreationComplete, this, [this](runtime::Event&) { init(); });
    // Each time the screen comes on stage again (its navigator shown).
    addEventListener(ui::event::kViewActivate, this, &APP_DISCONNECT::Handler_ADD_TO_STAGE);
}

// The width drives the gap, the picture, the spacer and the busy indicator; the height the
// gap, the paddings and the distance from the top.
void APP_DISCONNECT::applySizes() {
    const double w = layoutWidth();
    const double h = layoutHeight();
    m_outer->setTop(0.1 * h);
    m_outer->setPaddingLeft(0.08 * h);
    m_outer->setPaddingRight(0.08 * h);
    m_outer->setGap(double(qint64(0.8 * h - 0.7 * w)));
    m_picture->setWidth(0.3 * w);
    m_picture->setHeight(0.3 * w);
    m_spacer->setHeight(0.025 * w);
    LOADING->setWidth(0.2 * w);
    LOADING->setHeight(0.2 * w);
}

void APP_DISCONNECT::init() {
    ui::clearStageFocus(this);
    ALERT_CLOSE();
    Model::getModel()->addEventListener(Model::ACT_276, this, &APP_DISCONNECT::Handler_ACT);
}

void APP_DISCONNECT::Handler_ACT(runtime::Event& e) {
    if (e.type() != Model::ACT_276)
        return;
    ALERT_CLOSE();
    ui::clearStageFocus(this);
}

void APP_DISCONNECT::Handler_ADD_TO_STAGE(runtime::Event&) {
    if (LOADING)
        LOADING->setVisible(true);
}

// Every dialog but the reconnect dialog, which the home view may have opened over this screen (and
// the web-page pop-up, which has no close operation). None of them reports a choice when closed
// this way, so the order is the pop-up manager's.
void APP_DISCONNECT::ALERT_CLOSE() {
    Comp::closeEveryDialogExcept(Comp::ALERT_RECONNECT());
    CALLOUT_CONTENT* callout = FMS_CHAT_FRAM::CALLOUT();
    if (callout->isOpen())
        callout->close(false);
}

} // namespace views
