#pragma once

#include "runtime/value.h"

#include <QList>
#include <QString>

class QWidget;

namespace ui {
class SkinnablePopUpContainer;
}

// Every dialog of the pop-up manager, in the order they are made: its class, its accessor and its
// close operation (none for the web-page pop-up, which cannot be closed through the manager). The
// forward declarations, the dialogs' holder, the accessors, the close operations and the lists
// that walk all dialogs come from this table.
#define ZOVANTE_COMP_DIALOGS(X)                                                                    \
    X(MobileLoading, ML, LOADING_CLOSE)                                                            \
    X(ALERT_HTML_MSG, ALERT_HTML)                                                                  \
    X(ALERT1_MSG, ALERT1, ALERT1_MSG_CLOSE)                                                        \
    X(ALERT2_MSG, ALERT2, ALERT2_MSG_CLOSE)                                                        \
    X(ALERT4_MSG, ALERT4, ALERT4_MSG_CLOSE)                                                        \
    X(ALERT_PAY_MSG, ALERT_PAY, ALERT_PAY_MSG_CLOSE)                                               \
    X(ALERT_PAY2_MSG, ALERT_PAY2, ALERT_PAY2_MSG_CLOSE)                                            \
    X(ALERT_PAY3_MSG, ALERT_PAY3, ALERT_PAY3_MSG_CLOSE)                                            \
    X(ALERT_FMS_MSG, ALERT_FMS, ALERT_FMS_MSG_CLOSE)                                               \
    X(ALERT_GIFT_CONFORM_MSG, ALERT_GIFT_CONFORM, ALERT_GIFT_CONFORM_MSG_CLOSE)                    \
    X(ALERT_PAY2_CONFORM_MSG, ALERT_PAY2_CONFORM, ALERT_PAY2_CONFORM_MSG_CLOSE)                    \
    X(ALERT_PAY3_CONFORM_MSG, ALERT_PAY3_CONFORM, ALERT_PAY3_CONFORM_MSG_CLOSE)                    \
    X(ALERT_UPDATE_MSG, ALERT_UPDATE, ALERT_UPDATE_MSG_CLOSE)                                      \
    X(ALERT_OPTION_MSG, ALERT_OPTION, ALERT_OPTION_MSG_CLOSE)                                      \
    X(ALERT_FMS_LIST_MSG, ALERT_FMS_LIST, ALERT_FMS_LIST_MSG_CLOSE)                                \
    X(ALERT_RECONNECT_MSG, ALERT_RECONNECT, ALERT_RECONNECT_MSG_CLOSE)

namespace comps {

class MobileAlert;
#define ZOVANTE_COMP_DECLARE_CLASS(Type, ...) class Type;
ZOVANTE_COMP_DIALOGS(ZOVANTE_COMP_DECLARE_CLASS)
#undef ZOVANTE_COMP_DECLARE_CLASS

// The pop-up manager: the one way a screen shows a dialog. It makes each dialog once, the first
// time it is used, and keeps it for the life of the client. An OPEN shows its dialog over the
// owner, not modal (an open dialog stays open), then fills it with what the caller passes; the
// last caller's text, event name and state win. A CLOSE hides its dialog; closing a closed one
// does nothing. A dialog reports a choice by raising commands on the bus, never to its opener.
//
// The dialogs are reached through these accessors (the first call of any makes all sixteen, in
// the order of the table); MA stays null.
class Comp {
public:
    static MobileAlert* MA();
#define ZOVANTE_COMP_DECLARE_ACCESSOR(Type, accessor, ...) static Type* accessor();
    ZOVANTE_COMP_DIALOGS(ZOVANTE_COMP_DECLARE_ACCESSOR)
#undef ZOVANTE_COMP_DECLARE_ACCESSOR

#define ZOVANTE_COMP_DECLARE_CLOSE(Type, accessor, ...) __VA_OPT__(static void __VA_ARGS__();)
    ZOVANTE_COMP_DIALOGS(ZOVANTE_COMP_DECLARE_CLOSE)
#undef ZOVANTE_COMP_DECLARE_CLOSE

    static void ALERT_RECONNECT_MSG_OPEN(QWidget* owner, const QString& text, const QString& event);
    static void ALERT1_MSG_OPEN(QWidget* owner, const QString& text, const QString& event);
    static void ALERT2_MSG_OPEN(QWidget* owner, const QString& text);
    // The host action menu for the host in Model::PUT_DATA: its photo, its name from the host
    // lists (none found clears the title), the state by edition and favourite, then the text.
    // The third argument is not read.
    static void ALERT4_MSG_OPEN(QWidget* owner, const QString& text, const QString& unused = {});
    static void ALERT_GIFT_CONFORM_MSG_OPEN(QWidget* owner, const QString& text);
    static void ALERT_PAY2_CONFORM_MSG_OPEN(QWidget* owner, const QString& text);
    static void ALERT_PAY3_CONFORM_MSG_OPEN(QWidget* owner, const QString& text);
    static void ALERT_PAY_MSG_OPEN(QWidget* owner, const QString& text);
    static void ALERT_PAY2_MSG_OPEN(QWidget* owner, const QString& text);
    static void ALERT_PAY3_MSG_OPEN(QWidget* owner, const QString& text);
    static void ALERT_FMS_MSG_OPEN(QWidget* owner, const QString& text);
    // The version record's APK_MEMO as the message and its APK_URL as the update page (either
    // missing, or no record, gives an empty text).
    static void ALERT_UPDATE_MSG_OPEN(QWidget* owner, const runtime::Value& version);
    // The room option menu in the state of the edition and of the host in Model::PUT_DATA.
    static void ALERT_OPTION_MSG_OPEN(QWidget* owner);
    // The list chooser in `state`, the list shown ("FMS_LIST", "FMS_MY", "FMS_TRADE",
    // "FMS_BUSY"); another name shows no list button.
    static void ALERT_FMS_LIST_MSG_OPEN(QWidget* owner, const QString& state);
    static void LOADING_OPEN(QWidget* owner);

    // Closes every dialog that has a close operation but `kept`, in the order of the table.
    static void closeEveryDialogExcept(const ui::SkinnablePopUpContainer* kept);
    // Every dialog in the order of the table, with its close operation (null for none).
    struct Entry {
        ui::SkinnablePopUpContainer* dialog;
        void (*close)() = nullptr;
    };
    static QList<Entry> everyDialog();

    // The home view sizes every dialog to the screen once at start (height, then width, in the
    // order of creation) and puts the busy indicator at 0, 0.
    static void sizeDialogs(double width, double height);

private:
    Comp() = default;
    struct Dialogs;
    static Dialogs& dialogs();
};

} // namespace comps
