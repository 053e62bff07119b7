// Speaking in the chat room: the pay-to-speak rule, the length check, the free-chat request with
// the line echoed at once, the refusals that come back from the media connection, and the room
// the screen makes for the soft keyboard.
#include "views/room/FMS_CHAT_FRAM.h"

#include "chat/REMOTING.h"
#include "comps/Comp.h"
#include "comps/WEBVIEW_RICHTEXT.h"
#include "model/FMS_SOUND.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/SayModel.h"
#include "model/UserModel.h"
#include "ui/layout/group.h"
#include "ui/mobile/action_bar.h"
#include "ui/mobile/view_navigator.h"
#include "ui/text/text_input.h"

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

namespace {

// The longest line the room takes, in UTF-16 code units.
constexpr qsizetype kMaxLineLength = 80;
// Screens no higher than this give the keyboard part of the video's height too.
constexpr double kShortScreen = 508;

bool inPaidShow(double viewerMode) {
    return viewerMode == 2 || viewerMode == 3;
}

double heightOf(const ui::Component* c) {
    return ui::isSet(c->explicitHeight()) ? c->explicitHeight() : c->layoutHeight();
}

} // namespace

void FMS_CHAT_FRAM::DOSEND() {
    model::FMS_SOUND::CLICK_START();
    const QString mustPayOneToMany = AS_083A.GET() + MOOD1_TITLE_DEFAULT + AS_083B.GET();
    const QString mustPayOneToOne = AS_084A.GET() + MOOD2_TITLE_DEFAULT + AS_084B.GET();
    const double viewer = Model::USER->VIEW;
    const double roomMode = FMS_DATA->VIEW;
    const double kind = FMS_DATA->PAY5;
    // The rule comes before the length check: an empty line in an unpaid room still asks for
    // the payment.
    if (roomMode == 2 && !inPaidShow(viewer)) {
        comps::Comp::ALERT_PAY2_MSG_OPEN(this, mustPayOneToMany);
        return;
    }
    if (roomMode == 3 && !inPaidShow(viewer)) {
        comps::Comp::ALERT_PAY3_MSG_OPEN(this, mustPayOneToOne);
        return;
    }
    if ((kind == 3 || kind == 4) && !inPaidShow(viewer)) {
        comps::Comp::ALERT_PAY2_MSG_OPEN(this, mustPayOneToMany);
        return;
    }
    if ((kind == 5 || kind == 6) && viewer != 3) {
        comps::Comp::ALERT_PAY3_MSG_OPEN(this, mustPayOneToOne);
        return;
    }

    const QString text = SAY->text();
    if (text.isEmpty() || text.size() > kMaxLineLength)
        return;
    if (!MY_REMOTING) {
        Model::setValue(Model::MSG_SAY_102, Value());
        return;
    }
    MY_REMOTING->FREECHAT_SENT(text, FMS_DATA->NAME, 1);

    model::SayModel echo;
    echo.LTIME = comps::WEBVIEW_RICHTEXT::LTIME_RETURN();
    echo.SEX = Model::USER->SEX;
    echo.NAME = Model::USER->NAME;
    echo.COLOR = u"000000"_s;
    echo.SAY = text;
    echo.TONAME = FMS_DATA->NAME;
    echo.AUTOTO = u"1"_s;
    echo.ROOM = FMS_DATA->AID;
    echo.AID = FMS_DATA->AID;
    SAY->setText(u""_s);
    WEBVIEW->R1(FMS_DATA, echo);
}

void FMS_CHAT_FRAM::Handler_MSG_SAY(runtime::Event& e) {
    const QString& type = e.type();
    if (type == Model::MSG_SAY_100) {
        comps::Comp::ALERT_PAY2_MSG_OPEN(this, AS_083A.GET() + MOOD1_TITLE_DEFAULT + AS_083B.GET());
    } else if (type == Model::MSG_SAY_101) {
        comps::Comp::ALERT_PAY3_MSG_OPEN(this, AS_084A.GET() + MOOD2_TITLE_DEFAULT + AS_084B.GET());
    } else if (type == Model::MSG_SAY_102) {
        comps::Comp::ALERT1_MSG_OPEN(this, AS_140.GET(), u""_s);
    }
    LAST_EVET = type;
}

// The chat row gives way to the keyboard, and on short screens the video shrinks to four fifths.
void FMS_CHAT_FRAM::KEYBOARD_ACTIVATE() {
    MIDDLE_GROUP->setHeight(0);
    setActionBarVisible(false);
    if (window()->height() <= kShortScreen)
        VIDEO1_GROUP->setHeight(layoutWidth() * 0.8 * 0.75);
}

void FMS_CHAT_FRAM::KEYBOARD_DEACTIVATE() {
    if (window()->height() <= kShortScreen)
        VIDEO1_GROUP->setHeight(layoutWidth() * 0.75);
    setActionBarVisible(true);
    const ui::ViewNavigator* nav = navigator();
    // The bar has no height of its own while hidden: its measured one is what it takes back.
    const double actionBar = nav ? nav->actionBar()->preferredHeight() : 0;
    MIDDLE_GROUP->setHeight(layoutHeight() - heightOf(VIDEO1_GROUP) - heightOf(BOTTOM_BAR) -
                            actionBar);
}

} // namespace views
