#include "comps/Comp.h"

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
#include "ui/media/image.h"
#include "ui/text/label.h"

using namespace Qt::StringLiterals;

namespace comps {

using model::Model;

// Made once, in this order, and never destroyed: the client keeps its dialogs to the end. A
// dialog lies on the stage while open and closed; the application window hands it back when
// the window goes.
struct Comp::Dialogs {
#define ZOVANTE_COMP_HOLD(Type, accessor, ...) Type* accessor = new Type;
    ZOVANTE_COMP_DIALOGS(ZOVANTE_COMP_HOLD)
#undef ZOVANTE_COMP_HOLD
};

Comp::Dialogs& Comp::dialogs() {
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
    dialog->open(owner, false);
    dialog->initialize();
    return dialog;
}

// "MY1"/"MY0" with `prefix` by whether the host in Model::PUT_DATA is a favourite.
QString favouriteState(const QString& prefix) {
    return prefix + (Model::CHECK_A_MY(Model::PUT_DATA) == 1 ? u"MY1"_s : u"MY0"_s);
}

} // namespace

MobileAlert* Comp::MA() {
    return nullptr;
}

#define ZOVANTE_COMP_ACCESSOR(Type, accessor, ...)                                                 \
    Type* Comp::accessor() {                                                                       \
        return dialogs().accessor;                                                                 \
    }
ZOVANTE_COMP_DIALOGS(ZOVANTE_COMP_ACCESSOR)
#undef ZOVANTE_COMP_ACCESSOR

void Comp::ALERT_RECONNECT_MSG_OPEN(QWidget* owner, const QString& text, const QString& event) {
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

void Comp::ALERT4_MSG_OPEN(QWidget* owner, const QString& text, const QString&) {
    auto* dialog = opened(ALERT4(), owner);
    dialog->A_PH->setSource(
        model::hostPhotoAddress(Model::APP->A_PH_URL, Model::PUT_DATA, u"1-200x200.jpg"_s));
    // A host no list names leaves no name to show: never the previous host's.
    const auto room = Model::GETRoomModel(Model::PUT_DATA);
    dialog->TITLE->setText(room ? room->NAME : QString());
    dialog->showState(favouriteState(Model::APP->isBrisolaEdition() ? u"ABUSE_"_s : QString()));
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
    dialog->URL = version[u"APK_URL"_s].asText();
}

void Comp::ALERT_OPTION_MSG_OPEN(QWidget* owner) {
    opened(ALERT_OPTION(), owner)
        ->showState(favouriteState(Model::APP->isBrisolaEdition() ? QString() : u"ZOVANTE_"_s));
}

void Comp::ALERT_FMS_LIST_MSG_OPEN(QWidget* owner, const QString& state) {
    opened(ALERT_FMS_LIST(), owner)->showState(state);
}

void Comp::LOADING_OPEN(QWidget* owner) {
    ML()->open(owner, false);
}

#define ZOVANTE_COMP_CLOSE(Type, accessor, ...)                                                    \
    __VA_OPT__(void Comp::__VA_ARGS__() { accessor()->close(false, {}); })
ZOVANTE_COMP_DIALOGS(ZOVANTE_COMP_CLOSE)
#undef ZOVANTE_COMP_CLOSE

QList<Comp::Entry> Comp::everyDialog() {
    return {
#define ZOVANTE_COMP_ENTRY(Type, accessor, ...) {accessor(), __VA_OPT__(&Comp::__VA_ARGS__)},
        ZOVANTE_COMP_DIALOGS(ZOVANTE_COMP_ENTRY)
#undef ZOVANTE_COMP_ENTRY
    };
}

void Comp::closeEveryDialogExcept(const ui::SkinnablePopUpContainer* kept) {
    for (const Entry& entry : everyDialog()) {
        if (entry.close && entry.dialog != kept)
            entry.close();
    }
}

void Comp::sizeDialogs(double width, double height) {
    for (const Entry& entry : everyDialog()) {
        entry.dialog->setHeight(height);
        entry.dialog->setWidth(width);
    }
    ML()->setX(0);
    ML()->setY(0);
}

} // namespace comps
