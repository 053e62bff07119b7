/*
 * Builds the chooser between host lists and raises the command that asks for the chosen one. The
 * buttons are described once as deferred children, and each view state picks two of them for the
 * same column. A tap on a button goes through choose, which raises the command and closes the
 * dialog. The title row and close area close it without raising anything.
 */
#include "comps/ALERT_FMS_LIST_MSG.h"

#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

using namespace Qt::StringLiterals;
using model::Model;
using namespace ui;

namespace comps {

const model::LANGModel ALERT_FMS_LIST_MSG::MXML_001 = phrase(u""_s, u"選擇列表"_s, u"选择列表"_s);
const model::LANGModel ALERT_FMS_LIST_MSG::MXML_002 =
    phrase(u""_s, u"主持人列表"_s, u"主持人列表"_s);
const model::LANGModel ALERT_FMS_LIST_MSG::MXML_003 = phrase(u""_s, u"我的最愛"_s, u"我的最爱"_s);
const model::LANGModel ALERT_FMS_LIST_MSG::MXML_004 =
    phrase(u""_s, u"已消費主持人"_s, u"已消费主持人"_s);

ALERT_FMS_LIST_MSG::ALERT_FMS_LIST_MSG() {
    setId(u"ALERT_FMS_LIST_MSG"_s);
    // Every name here needs its addState in buildContent; a state without one would show no
    // button.
    declareStates({u"FMS_LIST"_s, u"FMS_MY"_s, u"FMS_TRADE"_s, u"FMS_BUSY"_s});
    showState(u"FMS_LIST"_s);
}

void ALERT_FMS_LIST_MSG::buildContent() {
    addPanel();
    const TitleBar bar = addTitleBar(TitleBarKind::Full, u"L"_s, MXML_001.GET());
    bar.bar->setId(u"_ALERT_FMS_LIST_MSG_Group2"_s);
    bindWidth(bar.bar);
    L = bar.title;
    BTN_CLOSE = bar.closeIcon;
    const auto justClose = [this] {
        model::FMS_SOUND::CLICK_START();
        closeDialog();
    };
    onTap(bar.titleRow, justClose);
    onTap(bar.closeArea, justClose);

    VGroup* buttons = addButtonColumn();
    buttons->setId(u"_ALERT_FMS_LIST_MSG_VGroup2"_s);
    // The maker runs after buildContent has returned, so what it holds by reference must outlive
    // that call: slot is a member of this dialog and text a static phrase. The id is copied. Until
    // a state first shows the button, its member stays null, so check FMS_LIST_BTN and the others
    // before use.
    const auto deferred = [this](Button*& slot, const QString& id, const model::LANGModel& text,
                                 void (ALERT_FMS_LIST_MSG::*handler)()) {
        return std::make_shared<DeferredChild>([this, &slot, id, &text, handler] {
            slot = makeButton(id, text.GET(), 100);
            onTap(slot, [this, handler] { (this->*handler)(); });
            return slot;
        });
    };
    const auto all = deferred(FMS_LIST_BTN, u"FMS_LIST_BTN"_s, MXML_002,
                              &ALERT_FMS_LIST_MSG::FMS_LIST_BTN_CLICK);
    const auto favourites =
        deferred(FMS_MY_BTN, u"FMS_MY_BTN"_s, MXML_003, &ALERT_FMS_LIST_MSG::FMS_MY_BTN_CLICK);
    const auto paid = deferred(FMS_TRADE_BTN, u"FMS_TRADE_BTN"_s, MXML_004,
                               &ALERT_FMS_LIST_MSG::FMS_TRADE_BTN_CLICK);
    // Two insertions at the top, the lower button first.
    const auto pair = [buttons](const QString& name, const std::shared_ptr<DeferredChild>& upper,
                                const std::shared_ptr<DeferredChild>& lower) {
        return State(name)
            .add(std::make_unique<AddChild>(lower, buttons, Position::first()))
            .add(std::make_unique<AddChild>(upper, buttons, Position::first()));
    };
    addState(pair(u"FMS_LIST"_s, favourites, paid));
    addState(pair(u"FMS_MY"_s, all, paid));
    addState(pair(u"FMS_TRADE"_s, all, favourites));
    // Offers the same pair as "FMS_LIST", sharing the same deferred children, so moving between
    // these two states needs no new buttons.
    addState(pair(u"FMS_BUSY"_s, favourites, paid));
}

// The command is raised while the dialog is still open; its listeners run before closeDialog.
void ALERT_FMS_LIST_MSG::choose(const QString& command) {
    model::FMS_SOUND::CLICK_START();
    Model::setValue(command, runtime::Value::null());
    closeDialog();
}

void ALERT_FMS_LIST_MSG::FMS_LIST_BTN_CLICK() {
    choose(Model::CON_104);
}

void ALERT_FMS_LIST_MSG::FMS_MY_BTN_CLICK() {
    choose(Model::CON_250);
}

void ALERT_FMS_LIST_MSG::FMS_TRADE_BTN_CLICK() {
    choose(Model::CON_254);
}

} // namespace comps
