#pragma once

#include "runtime/value.h"

#include <QString>

class QWidget;

namespace comps {
class ALERT1_MSG;
class ALERT2_MSG;
class ALERT4_MSG;
class ALERT_FMS_LIST_MSG;
class ALERT_FMS_MSG;
class ALERT_GIFT_CONFORM_MSG;
class ALERT_HTML_MSG;
class ALERT_OPTION_MSG;
class ALERT_PAY2_CONFORM_MSG;
class ALERT_PAY2_MSG;
class ALERT_PAY3_CONFORM_MSG;
class ALERT_PAY3_MSG;
class ALERT_PAY_MSG;
class ALERT_RECONNECT_MSG;
class ALERT_UPDATE_MSG;
class MobileAlert;
class MobileLoading;
} // namespace comps

namespace model {

// The pop-up manager: the one way a screen shows a dialog. It makes each dialog once, the first
// time it is used, and keeps it for the life of the client. An OPEN shows its dialog over the
// owner, not modal (an open dialog stays open), then fills it with what the caller passes; the
// last caller's text, event name and state win. A CLOSE hides its dialog; closing a closed one
// does nothing. A dialog reports a choice by raising commands on the bus, never to its opener.
//
// The dialogs are reached through these accessors (the first call of any makes all sixteen, in
// a fixed order); MA stays null.
class Comp {
public:
    static comps::MobileAlert* MA();
    static comps::MobileLoading* ML();
    static comps::ALERT_HTML_MSG* ALERT_HTML();
    static comps::ALERT1_MSG* ALERT1();
    static comps::ALERT2_MSG* ALERT2();
    static comps::ALERT4_MSG* ALERT4();
    static comps::ALERT_PAY_MSG* ALERT_PAY();
    static comps::ALERT_PAY2_MSG* ALERT_PAY2();
    static comps::ALERT_PAY3_MSG* ALERT_PAY3();
    static comps::ALERT_FMS_MSG* ALERT_FMS();
    static comps::ALERT_GIFT_CONFORM_MSG* ALERT_GIFT_CONFORM();
    static comps::ALERT_PAY2_CONFORM_MSG* ALERT_PAY2_CONFORM();
    static comps::ALERT_PAY3_CONFORM_MSG* ALERT_PAY3_CONFORM();
    static comps::ALERT_UPDATE_MSG* ALERT_UPDATE();
    static comps::ALERT_OPTION_MSG* ALERT_OPTION();
    static comps::ALERT_FMS_LIST_MSG* ALERT_FMS_LIST();
    static comps::ALERT_RECONNECT_MSG* ALERT_RECONNECT();

    static void ALERT_RECONNECT_MSG_OPEN(QWidget* owner, const QString& text, const QString& event);
    static void ALERT_RECONNECT_MSG_CLOSE();
    static void ALERT1_MSG_OPEN(QWidget* owner, const QString& text, const QString& event);
    static void ALERT1_MSG_CLOSE();
    static void ALERT2_MSG_OPEN(QWidget* owner, const QString& text);
    static void ALERT2_MSG_CLOSE();
    // The host action menu for the host in Model::PUT_DATA: its photo, its name from the host
    // lists (none found clears the title), the state by edition and favourite, then the text.
    // The third argument is not read.
    static void ALERT4_MSG_OPEN(QWidget* owner, const QString& text, const QString& unused = {});
    static void ALERT4_MSG_CLOSE();
    static void ALERT_GIFT_CONFORM_MSG_OPEN(QWidget* owner, const QString& text);
    static void ALERT_GIFT_CONFORM_MSG_CLOSE();
    static void ALERT_PAY2_CONFORM_MSG_OPEN(QWidget* owner, const QString& text);
    static void ALERT_PAY2_CONFORM_MSG_CLOSE();
    static void ALERT_PAY3_CONFORM_MSG_OPEN(QWidget* owner, const QString& text);
    static void ALERT_PAY3_CONFORM_MSG_CLOSE();
    static void ALERT_PAY_MSG_OPEN(QWidget* owner, const QString& text);
    static void ALERT_PAY_MSG_CLOSE();
    static void ALERT_PAY2_MSG_OPEN(QWidget* owner, const QString& text);
    static void ALERT_PAY2_MSG_CLOSE();
    static void ALERT_PAY3_MSG_OPEN(QWidget* owner, const QString& text);
    static void ALERT_PAY3_MSG_CLOSE();
    static void ALERT_FMS_MSG_OPEN(QWidget* owner, const QString& text);
    static void ALERT_FMS_MSG_CLOSE();
    // The version record's APK_MEMO as the message and its APK_URL as the update page (either
    // missing, or no record, gives an empty text).
    static void ALERT_UPDATE_MSG_OPEN(QWidget* owner, const runtime::Value& version);
    static void ALERT_UPDATE_MSG_CLOSE();
    // The room option menu in the state of the edition and of the host in Model::PUT_DATA.
    static void ALERT_OPTION_MSG_OPEN(QWidget* owner);
    static void ALERT_OPTION_MSG_CLOSE();
    // The list chooser in `state`, the list shown ("FMS_LIST", "FMS_MY", "FMS_TRADE",
    // "FMS_BUSY"); another name shows no list button.
    static void ALERT_FMS_LIST_MSG_OPEN(QWidget* owner, const QString& state);
    static void ALERT_FMS_LIST_MSG_CLOSE();
    static void LOADING_OPEN(QWidget* owner);
    static void LOADING_CLOSE();

    // The home view sizes every dialog to the screen once at start (height, then width, in the
    // order of creation) and puts the busy indicator at 0, 0.
    static void sizeDialogs(double width, double height);

private:
    Comp() = default;
    struct Dialogs;
    static Dialogs& dialogs();
};

} // namespace model
