/*
 * Keeps one shared set of dialogs and offers static calls to reach, open, fill, close and size
 * them. The first call that needs a dialog builds the whole set, and later calls reuse the same
 * objects, so text or state written for one opening stays until another call replaces it. An
 * opening call goes through a common helper that opens the dialog and builds its content before
 * the caller fills it. What the host dialogs show also depends on Model::PUT_DATA and the edition
 * in Model::APP, which must be set before they are opened.
 */
#include "model/Comp.h"

#include "comps/ALERT1_MSG.h"
#include "comps/ALERT2_MSG.h"
#include "comps/ALERT4_MSG.h"
#include "comps/ALERT_FMS_LIST_MSG.h"
#include "comps/ALERT_FMS_MSG.h"
#include "comps/ALERT_GIFT_CONFORM_MSG.h"
#include "comps/ALERT_HTML_MSG.h"
#include "comps/ALERT_OPTION_MSG.h"
#include "comps/ALERT_PAY2_CONFORM_MSG.h"
#include "comps/ALERT_PAY2_MSG.h"
#include "comps/ALERT_PAY3_CONFORM_MSG.h"
#include "comps/ALERT_PAY3_MSG.h"
#include "comps/ALERT_PAY_MSG.h"
#include "comps/ALERT_RECONNECT_MSG.h"
#include "comps/ALERT_UPDATE_MSG.h"
#include "comps/MobileLoading.h"
#include "model/AppModel.h"
#include "model/Model.h"
#include "model/RoomModel.h"
#include "model/photo_address.h"
#include "ui/image.h"
#include "ui/label.h"

using namespace Qt::StringLiterals;

namespace model {

// Made once, in this order, and never destroyed: the client keeps its dialogs to the end. A
// dialog lies on the stage while open and closed; the application window hands it back when
// the window goes.
struct Comp::Dialogs {
    // The initialisers run in declaration order, so moving a member changes the order in which the
    // dialogs are constructed.
    comps::MobileLoading* ML = new comps::MobileLoading;
    comps::ALERT_HTML_MSG* ALERT_HTML = new comps::ALERT_HTML_MSG;
    comps::ALERT1_MSG* ALERT1 = new comps::ALERT1_MSG;
    comps::ALERT2_MSG* ALERT2 = new comps::ALERT2_MSG;
    comps::ALERT4_MSG* ALERT4 = new comps::ALERT4_MSG;
    comps::ALERT_PAY_MSG* ALERT_PAY = new comps::ALERT_PAY_MSG;
    comps::ALERT_PAY2_MSG* ALERT_PAY2 = new comps::ALERT_PAY2_MSG;
    comps::ALERT_PAY3_MSG* ALERT_PAY3 = new comps::ALERT_PAY3_MSG;
    comps::ALERT_FMS_MSG* ALERT_FMS = new comps::ALERT_FMS_MSG;
    comps::ALERT_GIFT_CONFORM_MSG* ALERT_GIFT_CONFORM = new comps::ALERT_GIFT_CONFORM_MSG;
    comps::ALERT_PAY2_CONFORM_MSG* ALERT_PAY2_CONFORM = new comps::ALERT_PAY2_CONFORM_MSG;
    comps::ALERT_PAY3_CONFORM_MSG* ALERT_PAY3_CONFORM = new comps::ALERT_PAY3_CONFORM_MSG;
    comps::ALERT_UPDATE_MSG* ALERT_UPDATE = new comps::ALERT_UPDATE_MSG;
    comps::ALERT_OPTION_MSG* ALERT_OPTION = new comps::ALERT_OPTION_MSG;
    comps::ALERT_FMS_LIST_MSG* ALERT_FMS_LIST = new comps::ALERT_FMS_LIST_MSG;
    comps::ALERT_RECONNECT_MSG* ALERT_RECONNECT = new comps::ALERT_RECONNECT_MSG;
};

// Builds the set on first use and returns the same one afterwards. The accessors, openers, closers
// and sizing all come through here, so any of them may be the first caller.
Comp::Dialogs& Comp::dialogs() {
    // The static is a plain pointer, so program exit runs no destructor for the dialogs. A
    // dialog's constructor must not call back into this function, because entering a static's
    // initialiser again while it is still running is undefined.
    static Dialogs* dialogs = [] {
        // The dialogs' handlers reach the shared records (the sign-in notice resets Model::FMS).
        Model::getModel();
        return new Dialogs;
    }();
    return *dialogs;
}

namespace {

// Opens over `owner` (an open dialog stays open) and makes sure the content exists to be
// filled, also when there was no stage to open on.
template <class Dialog>
Dialog* opened(Dialog* dialog, QWidget* owner) {
    // The dialog comes back as its own type, so a caller can chain straight to its POP_MSG or
    // showState.
    dialog->open(owner, false);
    dialog->initialize();
    return dialog;
}

// "MY1"/"MY0" with `prefix` by whether the host in Model::PUT_DATA is a favourite.
QString favouriteState(const QString& prefix) {
    // Only a result of exactly 1 counts as a favourite. With the prefix "ABUSE_" a favourite gives
    // "ABUSE_MY1" and another host "ABUSE_MY0"; an empty prefix gives plain "MY1" or "MY0". The
    // result must match a state name the dialog knows.
    return prefix + (Model::CHECK_A_MY(Model::PUT_DATA) == 1 ? u"MY1"_s : u"MY0"_s);
}

bool isBrisola() {
    return Model::APP->VERSION == u"BRISOLA";
}

} // namespace

// There is no such dialog in the set, so callers always get null and must check before using it.
comps::MobileAlert* Comp::MA() {
    return nullptr;
}

// The name serves both as the accessor and as the member of Dialogs, so the two must be spelled
// alike. The pointer stays owned by the set; callers must not delete it.
#define ZOVANTE_COMP_DIALOG(Type, name)                                                            \
    comps::Type* Comp::name() {                                                                    \
        return dialogs().name;                                                                     \
    }
ZOVANTE_COMP_DIALOG(MobileLoading, ML)
ZOVANTE_COMP_DIALOG(ALERT_HTML_MSG, ALERT_HTML)
ZOVANTE_COMP_DIALOG(ALERT1_MSG, ALERT1)
ZOVANTE_COMP_DIALOG(ALERT2_MSG, ALERT2)
ZOVANTE_COMP_DIALOG(ALERT4_MSG, ALERT4)
ZOVANTE_COMP_DIALOG(ALERT_PAY_MSG, ALERT_PAY)
ZOVANTE_COMP_DIALOG(ALERT_PAY2_MSG, ALERT_PAY2)
ZOVANTE_COMP_DIALOG(ALERT_PAY3_MSG, ALERT_PAY3)
ZOVANTE_COMP_DIALOG(ALERT_FMS_MSG, ALERT_FMS)
ZOVANTE_COMP_DIALOG(ALERT_GIFT_CONFORM_MSG, ALERT_GIFT_CONFORM)
ZOVANTE_COMP_DIALOG(ALERT_PAY2_CONFORM_MSG, ALERT_PAY2_CONFORM)
ZOVANTE_COMP_DIALOG(ALERT_PAY3_CONFORM_MSG, ALERT_PAY3_CONFORM)
ZOVANTE_COMP_DIALOG(ALERT_UPDATE_MSG, ALERT_UPDATE)
ZOVANTE_COMP_DIALOG(ALERT_OPTION_MSG, ALERT_OPTION)
ZOVANTE_COMP_DIALOG(ALERT_FMS_LIST_MSG, ALERT_FMS_LIST)
ZOVANTE_COMP_DIALOG(ALERT_RECONNECT_MSG, ALERT_RECONNECT)
#undef ZOVANTE_COMP_DIALOG

void Comp::ALERT_RECONNECT_MSG_OPEN(QWidget* owner, const QString& text, const QString& event) {
    // EVENT and the text are written on every opening, so nothing remains from the previous use of
    // this shared dialog.
    auto* dialog = opened(ALERT_RECONNECT(), owner);
    dialog->EVENT = event;
    dialog->POP_MSG->setText(text);
}

void Comp::ALERT1_MSG_OPEN(QWidget* owner, const QString& text, const QString& event) {
    auto* dialog = opened(ALERT1(), owner);
    dialog->EVENT = event;
    dialog->POP_MSG->setText(text);
}

void Comp::ALERT2_MSG_OPEN(QWidget* owner, const QString& text) {
    opened(ALERT2(), owner)->POP_MSG->setText(text);
}

// The last parameter is unnamed because its value is ignored; the host shown comes from
// Model::PUT_DATA alone.
void Comp::ALERT4_MSG_OPEN(QWidget* owner, const QString& text, const QString&) {
    auto* dialog = opened(ALERT4(), owner);
    // Photo, name and favourite state are all looked up from the same PUT_DATA at opening time.
    // Changing PUT_DATA later does not run these lookups again.
    dialog->A_PH->setSource(
        hostPhotoAddress(Model::APP->A_PH_URL, Model::PUT_DATA, u"1-200x200.jpg"_s));
    // A host no list names leaves no name to show: never the previous host's.
    const auto room = Model::GETRoomModel(Model::PUT_DATA);
    dialog->TITLE->setText(room ? room->NAME : QString());
    // The BRISOLA edition picks "ABUSE_MY1" or "ABUSE_MY0", and other editions "MY1" or "MY0".
    dialog->showState(favouriteState(isBrisola() ? u"ABUSE_"_s : QString()));
    dialog->POP_MSG->setText(text);
}

void Comp::ALERT_GIFT_CONFORM_MSG_OPEN(QWidget* owner, const QString& text) {
    opened(ALERT_GIFT_CONFORM(), owner)->POP_MSG->setText(text);
}

void Comp::ALERT_PAY2_CONFORM_MSG_OPEN(QWidget* owner, const QString& text) {
    opened(ALERT_PAY2_CONFORM(), owner)->POP_MSG->setText(text);
}

void Comp::ALERT_PAY3_CONFORM_MSG_OPEN(QWidget* owner, const QString& text) {
    opened(ALERT_PAY3_CONFORM(), owner)->POP_MSG->setText(text);
}

void Comp::ALERT_PAY_MSG_OPEN(QWidget* owner, const QString& text) {
    opened(ALERT_PAY(), owner)->POP_MSG->setText(text);
}

void Comp::ALERT_PAY2_MSG_OPEN(QWidget* owner, const QString& text) {
    opened(ALERT_PAY2(), owner)->POP_MSG->setText(text);
}

void Comp::ALERT_PAY3_MSG_OPEN(QWidget* owner, const QString& text) {
    opened(ALERT_PAY3(), owner)->POP_MSG->setText(text);
}

void Comp::ALERT_FMS_MSG_OPEN(QWidget* owner, const QString& text) {
    opened(ALERT_FMS(), owner)->POP_MSG->setText(text);
}

void Comp::ALERT_UPDATE_MSG_OPEN(QWidget* owner, const runtime::Value& version) {
    auto* dialog = opened(ALERT_UPDATE(), owner);
    // Read by name; a missing record or field is no text.
    dialog->POP_MSG->setText(version[u"APK_MEMO"_s].asText());
    // The address is kept on the dialog from the same record as the text, so the two describe one
    // version.
    dialog->URL = version[u"APK_URL"_s].asText();
}

void Comp::ALERT_OPTION_MSG_OPEN(QWidget* owner) {
    // The prefix falls the other way round from ALERT4: here BRISOLA uses the bare "MY1" or "MY0",
    // and other editions "ZOVANTE_MY1" or "ZOVANTE_MY0".
    opened(ALERT_OPTION(), owner)
        ->showState(favouriteState(isBrisola() ? QString() : u"ZOVANTE_"_s));
}

void Comp::ALERT_FMS_LIST_MSG_OPEN(QWidget* owner, const QString& state) {
    // The caller's state name is passed on unchanged, without a favourite or edition prefix.
    opened(ALERT_FMS_LIST(), owner)->showState(state);
}

void Comp::LOADING_OPEN(QWidget* owner) {
    // Opened directly instead of through the helper, since nothing is filled in afterwards.
    ML()->open(owner, false);
}

// Closing goes through the accessor, so a close before any opening still builds the whole set
// first.
#define ZOVANTE_COMP_CLOSE(operation, name)                                                        \
    void Comp::operation() {                                                                       \
        name()->close(false, {});                                                                  \
    }
ZOVANTE_COMP_CLOSE(ALERT_RECONNECT_MSG_CLOSE, ALERT_RECONNECT)
ZOVANTE_COMP_CLOSE(ALERT1_MSG_CLOSE, ALERT1)
ZOVANTE_COMP_CLOSE(ALERT2_MSG_CLOSE, ALERT2)
ZOVANTE_COMP_CLOSE(ALERT4_MSG_CLOSE, ALERT4)
ZOVANTE_COMP_CLOSE(ALERT_GIFT_CONFORM_MSG_CLOSE, ALERT_GIFT_CONFORM)
ZOVANTE_COMP_CLOSE(ALERT_PAY2_CONFORM_MSG_CLOSE, ALERT_PAY2_CONFORM)
ZOVANTE_COMP_CLOSE(ALERT_PAY3_CONFORM_MSG_CLOSE, ALERT_PAY3_CONFORM)
ZOVANTE_COMP_CLOSE(ALERT_PAY_MSG_CLOSE, ALERT_PAY)
ZOVANTE_COMP_CLOSE(ALERT_PAY2_MSG_CLOSE, ALERT_PAY2)
ZOVANTE_COMP_CLOSE(ALERT_PAY3_MSG_CLOSE, ALERT_PAY3)
ZOVANTE_COMP_CLOSE(ALERT_FMS_MSG_CLOSE, ALERT_FMS)
ZOVANTE_COMP_CLOSE(ALERT_UPDATE_MSG_CLOSE, ALERT_UPDATE)
ZOVANTE_COMP_CLOSE(ALERT_OPTION_MSG_CLOSE, ALERT_OPTION)
ZOVANTE_COMP_CLOSE(ALERT_FMS_LIST_MSG_CLOSE, ALERT_FMS_LIST)
ZOVANTE_COMP_CLOSE(LOADING_CLOSE, ML)
#undef ZOVANTE_COMP_CLOSE

void Comp::sizeDialogs(double width, double height) {
    Dialogs& d = dialogs();
    // Lists every member of Dialogs; a dialog added there must be added here too, or it will not
    // follow the size given.
    const std::initializer_list<ui::Component*> sized = {d.ALERT_HTML,
                                                         d.ALERT1,
                                                         d.ALERT2,
                                                         d.ALERT4,
                                                         d.ALERT_PAY,
                                                         d.ALERT_PAY2,
                                                         d.ALERT_PAY3,
                                                         d.ALERT_FMS,
                                                         d.ALERT_GIFT_CONFORM,
                                                         d.ALERT_PAY2_CONFORM,
                                                         d.ALERT_PAY3_CONFORM,
                                                         d.ALERT_UPDATE,
                                                         d.ALERT_OPTION,
                                                         d.ALERT_FMS_LIST,
                                                         d.ALERT_RECONNECT,
                                                         d.ML};
    for (ui::Component* dialog : sized) {
        dialog->setHeight(height);
        dialog->setWidth(width);
    }
    // Only the loading dialog is also placed at the origin here; the others keep their position.
    d.ML->setX(0);
    d.ML->setY(0);
}

} // namespace model
