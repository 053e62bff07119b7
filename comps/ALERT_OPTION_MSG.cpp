/*
 * Builds the room option menu as two rows, with gift and buy as fixed buttons and the rest
 * supplied by the current state. Comp picks the state from the edition and from whether the host
 * is a favourite, then calls showState on each opening. Every button ends in choose, which raises
 * its command on the model and closes the menu; the title bar closes it without passing through
 * there.
 */
#include "comps/ALERT_OPTION_MSG.h"

#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

using namespace Qt::StringLiterals;
using model::Model;
using namespace ui;

namespace comps {

const model::LANGModel ALERT_OPTION_MSG::MXML_001 = phrase(u""_s, u"功能選項"_s, u"功能选项"_s);
const model::LANGModel ALERT_OPTION_MSG::MXML_002 = phrase(u""_s, u"加入最愛"_s, u"加入最爱"_s);
const model::LANGModel ALERT_OPTION_MSG::MXML_003 = phrase(u""_s, u"贈送禮物"_s, u"赠送礼物"_s);
const model::LANGModel ALERT_OPTION_MSG::MXML_004 = phrase(u""_s, u"購買點數"_s, u"购买点数"_s);
const model::LANGModel ALERT_OPTION_MSG::MXML_005 = phrase(u""_s, u"移除最愛"_s, u"移除最爱"_s);
const model::LANGModel ALERT_OPTION_MSG::MXML_006 =
    phrase(u""_s, u"檢舉不當使用"_s, u"检举不当使用"_s);

ALERT_OPTION_MSG::ALERT_OPTION_MSG() {
    setId(u"ALERT_OPTION_MSG"_s);
    // The names must match those given to addState in buildContent; the one shown here is only a
    // starting state, replaced at each opening.
    declareStates({u"ZOVANTE_MY0"_s, u"ZOVANTE_MY1"_s, u"MY0"_s, u"MY1"_s});
    showState(u"ZOVANTE_MY0"_s);
}

void ALERT_OPTION_MSG::buildContent() {
    addPanel(false);
    const TitleBar bar = addTitleBar(TitleBarKind::Full, u"L"_s, MXML_001.GET());
    L = bar.title;
    BTN_CLOSE = bar.closeIcon;
    TITLE = bar.bar;
    TITLE->setId(u"TITLE"_s);
    bar.barRow->setId(u"_ALERT_OPTION_MSG_HGroup1"_s);
    bindWidth(bar.barRow);
    // The title bar only closes: no sound, no command.
    onTap(bar.titleRow, [this] { closeDialog(); });
    onTap(bar.closeArea, [this] { closeDialog(); });

    auto* rows = addButtonColumn();
    m_favouriteRow = new HGroup;
    m_favouriteRow->setId(u"_ALERT_OPTION_MSG_HGroup3"_s);
    m_favouriteRow->setPercentWidth(100);
    rows->addElement(m_favouriteRow);
    Button* gift = button(u"_ALERT_OPTION_MSG_Button3"_s, MXML_003, &ALERT_OPTION_MSG::ALERT_GIFT);
    m_favouriteRow->addElement(gift);
    m_pointsRow = new HGroup;
    m_pointsRow->setId(u"_ALERT_OPTION_MSG_HGroup4"_s);
    m_pointsRow->setPercentWidth(100);
    rows->addElement(m_pointsRow);
    Button* buy = button(u"_ALERT_OPTION_MSG_Button4"_s, MXML_004, &ALERT_OPTION_MSG::ALERT_BUY);
    m_pointsRow->addElement(buy);

    // These three buttons are deferred because no state shows them all: each is described here and
    // made through its factory when a state needs it.
    const auto add =
        deferredButton(u"_ALERT_OPTION_MSG_Button1"_s, MXML_002, &ALERT_OPTION_MSG::ALERT_FAV);
    const auto remove = deferredButton(u"_ALERT_OPTION_MSG_Button2"_s, MXML_005,
                                       &ALERT_OPTION_MSG::MOVE_A_MY_BTN_CLICK);
    const auto report =
        deferredButton(u"_ALERT_OPTION_MSG_Button5"_s, MXML_006, &ALERT_OPTION_MSG::ALERT_REPORT);
    // Placed first, the favourite button stands before the gift button. Both editions' states
    // share one deferred child, so add and remove take turns in the same spot.
    const auto favourite = [this](const std::shared_ptr<DeferredChild>& child) {
        return std::make_unique<AddChild>(child, m_favouriteRow, Position::first());
    };
    // Anchored to the buy button, the report button follows it in the points row.
    const auto afterBuy = [this, buy, report] {
        return std::make_unique<AddChild>(report, m_pointsRow, Position::after(buy));
    };
    addState(State(u"ZOVANTE_MY0"_s).add(favourite(add)));
    addState(State(u"ZOVANTE_MY1"_s).add(favourite(remove)));
    // In "MY0" the first row reads add, gift and the second buy, report; "ZOVANTE_MY0" differs
    // only in lacking report.
    addState(State(u"MY0"_s).add(favourite(add)).add(afterBuy()));
    addState(State(u"MY1"_s).add(favourite(remove)).add(afterBuy()));
}

Button* ALERT_OPTION_MSG::button(const QString& id, const model::LANGModel& text,
                                 void (ALERT_OPTION_MSG::*handler)()) {
    Button* b = makeButton(id, text.GET(), 50);
    onTap(b, [this, handler] { (this->*handler)(); });
    return b;
}

std::shared_ptr<DeferredChild>
ALERT_OPTION_MSG::deferredButton(const QString& id, const model::LANGModel& text,
                                 void (ALERT_OPTION_MSG::*handler)()) {
    // The text is captured by reference and read when the factory runs, so it must outlive this
    // call; the static MXML phrases passed here do.
    return std::make_shared<DeferredChild>(
        [this, id, &text, handler] { return button(id, text, handler); });
}

// The order matters: the room's removal event goes out before the command, so the room is told to
// leave before the next action is asked for, and the menu closes last. Favourite changes pass
// false and keep the viewer in the room.
void ALERT_OPTION_MSG::choose(const QString& command, bool leaveRoom) {
    model::FMS_SOUND::CLICK_START();
    if (leaveRoom)
        Model::setValue(Model::FMS_CHAT_REMOVING_EVENT, runtime::Value::null());
    Model::setValue(command, runtime::Value::null());
    closeDialog();
}

void ALERT_OPTION_MSG::ALERT_FAV() {
    choose(Model::CON_248, false);
}

void ALERT_OPTION_MSG::MOVE_A_MY_BTN_CLICK() {
    choose(Model::CON_249, false);
}

void ALERT_OPTION_MSG::ALERT_GIFT() {
    choose(Model::CON_245, true);
}

void ALERT_OPTION_MSG::ALERT_BUY() {
    choose(Model::CON_230, true);
}

void ALERT_OPTION_MSG::ALERT_REPORT() {
    choose(Model::CON_127, true);
}

} // namespace comps
