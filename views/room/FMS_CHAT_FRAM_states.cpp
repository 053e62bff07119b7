// The chat room's view states: what each of the thirteen puts into the action bar, the bar's
// components (each made the first time a state shows it, then kept), and SET_CURRENTSTATE.
#include "views/room/FMS_CHAT_FRAM.h"

#include "comps/ACTION_CONTENT_BUTTON_SKIN.h"
#include "comps/NAVIGATION_CONTENT_BUTTON_SKIN_CHAT.h"
#include "fxg/icons.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "runtime/value.h"
#include "ui/controls/busy_indicator.h"
#include "ui/controls/button.h"
#include "ui/core/view_states.h"
#include "ui/layout/group.h"
#include "ui/mobile/application_window.h"
#include "ui/text/label.h"

#include <cmath>

using namespace Qt::StringLiterals;
using model::Model;

namespace views {

// The action bar's parts that states share. A part that holds others is itself deferred, so
// the states can add into it before it exists.
struct FMS_CHAT_FRAM::BarParts {
    using Part = std::shared_ptr<ui::DeferredChild>;
    // The row inside the navigation area that buttonRow puts in first; the other buttons and
    // message rows of those states go into it, never straight into the bar.
    Part btng;
    Part pay2;
    Part pay3;
    Part fav;
    Part option;
    Part connectingRow;
    Part busyRow;
    // Shared by both waiting states: PAY2_CHECK and PAY3_CHECK show the same row and differ only
    // in the cancel button placed in it.
    Part checkRow;
    // The row inside the check row that the waiting states put their cancel button into.
    Part checkRowContent;
    Part cancelPay2;
    Part cancelPay3;
    // Shared by PAY2 and PAY3, whose texts SET_CURRENTSTATE writes on entry.
    Part totals;
    Part pay2Close;
    Part pay3Close;
    // A second options button, for the states that show no BTN_OPTION: it sits in the action area
    // instead of the button row.
    Part option2;
};

namespace {

using Part = std::shared_ptr<ui::DeferredChild>;

// Nothing is built here, only the factory is stored. The states that show a part hold the same
// pointer, so they share one component instead of making one each.
Part deferred(std::function<ui::Component*()> factory) {
    return std::make_shared<ui::DeferredChild>(std::move(factory));
}

// For the bar's own areas, which already exist when the states are declared.
std::unique_ptr<ui::Override> into(const Part& child, ui::Group* destination) {
    return std::make_unique<ui::AddChild>(child, destination, ui::Position::last());
}

// For a destination that is itself a part: it is passed unresolved, so declaring the state does
// not force it into being.
std::unique_ptr<ui::Override> into(const Part& child, const Part& destination) {
    return std::make_unique<ui::AddChild>(child, destination, ui::Position::last());
}

ui::SkinClass chatBarSkin() {
    return ui::SkinClass::of<comps::NAVIGATION_CONTENT_BUTTON_SKIN_CHAT>();
}

} // namespace

// Gives the look only. The icon and the click are added by the factory that asks for the button,
// and the result has no parent until it is added to a row.
ui::Button* FMS_CHAT_FRAM::makeBarButton(const QString& id, const model::LANGModel& label) {
    auto* button = new ui::Button(label.GET());
    button->setId(id);
    button->setStyle(u"fontSize"_s, 10);
    button->setStyle(u"iconPlacement"_s, u"top"_s);
    button->setStyle(u"skinClass"_s, QVariant::fromValue(chatBarSkin()));
    return button;
}

// A button that only carries a message: no icon, the chat bar's skin.
ui::Button* FMS_CHAT_FRAM::makeMessageButton(const QString& id) {
    auto* button = new ui::Button;
    button->setId(id);
    button->setStyle(u"skinClass"_s, QVariant::fromValue(chatBarSkin()));
    return button;
}

// A full-width row with a white busy indicator centred in it; `row` receives the centred
// horizontal group, where the caller puts the message or the button.
ui::Group* FMS_CHAT_FRAM::makeBusyRow(const QString& groupId, const QString& rowId,
                                      const QString& indicatorId, ui::HGroup** row) {
    auto* group = new ui::Group;
    group->setId(groupId);
    // The group fills the area it is put into, so that centring the inner row centres it in that
    // whole area and not around its own content.
    group->setPercentWidth(100);
    group->setPercentHeight(100);
    auto* centred = new ui::HGroup;
    centred->setId(rowId);
    centred->setHorizontalCenter(0);
    centred->setVerticalCenter(0);
    centred->setVerticalAlign(ui::VerticalAlign::Middle);
    auto* indicator = new ui::BusyIndicator;
    indicator->setId(indicatorId);
    indicator->setStyle(u"symbolColor"_s, 0xFFFFFF);
    // Added before the row is handed back, so the indicator stands in front of whatever the caller
    // adds.
    centred->addElement(indicator);
    group->addElement(centred);
    *row = centred;
    return group;
}

// Stores factories and registers states, building none of the bar's components. It has to run
// before the first SET_CURRENTSTATE. Members such as BTN_FAV or INIT_MSG are assigned inside the
// factories, so each is usable only after a state containing it has been entered.
void FMS_CHAT_FRAM::declareStates() {
    m_bar = std::make_shared<BarParts>();
    BarParts& bar = *m_bar;
    // Returns the button so that making, wiring and assigning it fit one expression. The factories
    // capture this helper by value because they run after declareStates has returned, when the
    // local itself is gone.
    auto withClick = [this](ui::Button* button, void (FMS_CHAT_FRAM::*click)()) {
        button->addEventListener(ui::event::kClick, this,
                                 [this, click](runtime::Event&) { (this->*click)(); });
        return button;
    };

    bar.btng = deferred([this, withClick] {
        BTNG = new ui::HGroup;
        BTNG->setId(u"BTNG"_s);
        // No gap, because applyBarButtonWidths divides the whole screen width among the buttons:
        // at 480 wide, five buttons of 96 fill it exactly, and any gap would push the last one
        // outwards.
        BTNG->setGap(0);
        BTNG->setPercentHeight(100);
        BTN_FMS_LIST = withClick(makeBarButton(u"BTN_FMS_LIST"_s, MXML_001),
                                 &FMS_CHAT_FRAM::FMS_LIST_ALL_UPDATE_BTN_CLICK);
        BTN_FMS_LIST->setIcon(ui::ImageSource::graphic<fxg::chat::ICON_CHAT_LIST_21>());
        // The list button belongs to the row itself, so every state with the row offers the way
        // back to the host list, and the members a state adds come after it.
        BTNG->addElement(BTN_FMS_LIST);
        return BTNG;
    });
    bar.pay2 = deferred([this, withClick] {
        BTN_PAY2 = withClick(makeBarButton(u"BTN_PAY2"_s, MXML_002), &FMS_CHAT_FRAM::PAY2_START);
        BTN_PAY2->setIcon(ui::ImageSource::graphic<fxg::chat::ICON_CHAT_PAY2_21>());
        return BTN_PAY2;
    });
    bar.pay3 = deferred([this, withClick] {
        BTN_PAY3 = withClick(makeBarButton(u"BTN_PAY3"_s, MXML_003), &FMS_CHAT_FRAM::PAY3_START);
        BTN_PAY3->setIcon(ui::ImageSource::graphic<fxg::chat::ICON_CHAT_PAY3_21>());
        return BTN_PAY3;
    });
    bar.fav = deferred([this, withClick] {
        BTN_FAV = withClick(makeBarButton(u"BTN_FAV"_s, MXML_006), &FMS_CHAT_FRAM::CALLOUT_OPEN);
        BTN_FAV->setIcon(ui::ImageSource::graphic<fxg::chat::ICON_CHAT_FAV_21>());
        return BTN_FAV;
    });
    bar.option = deferred([this, withClick] {
        BTN_OPTION =
            withClick(makeBarButton(u"BTN_OPTION"_s, MXML_007), &FMS_CHAT_FRAM::OTHER_OPTION);
        BTN_OPTION->setIcon(ui::ImageSource::graphic<fxg::chat::ICON_CHAT_MORE_21>());
        return BTN_OPTION;
    });
    bar.connectingRow = deferred([this, withClick] {
        ui::HGroup* row = nullptr;
        ui::Group* group = makeBusyRow(u"_FMS_CHAT_FRAM_Group1"_s, u"_FMS_CHAT_FRAM_HGroup2"_s,
                                       u"_FMS_CHAT_FRAM_BusyIndicator1"_s, &row);
        // The message doubles as a way out: a click while connecting disconnects and returns to
        // the list, like BTN_FMS_LIST.
        INIT_MSG = withClick(makeMessageButton(u"INIT_MSG"_s),
                             &FMS_CHAT_FRAM::FMS_LIST_ALL_UPDATE_BTN_CLICK);
        // Only the first text; SET_CURRENTSTATE replaces it with its message each time INIT is
        // set.
        INIT_MSG->setLabel(MXML_004.GET());
        row->addElement(INIT_MSG);
        return group;
    });
    bar.busyRow = deferred([this] {
        ui::HGroup* row = nullptr;
        ui::Group* group = makeBusyRow(u"_FMS_CHAT_FRAM_Group2"_s, u"_FMS_CHAT_FRAM_HGroup4"_s,
                                       u"_FMS_CHAT_FRAM_BusyIndicator2"_s, &row);
        // Unlike INIT_MSG this one gets no click handler: it only shows its text, and leaving is
        // done with the list button beside it.
        DEFAULT_BUSY_MSG = makeMessageButton(u"DEFAULT_BUSY_MSG"_s);
        DEFAULT_BUSY_MSG->setLabel(MXML_005.GET());
        row->addElement(DEFAULT_BUSY_MSG);
        return group;
    });
    // Carries the inner row from the factory that makes it to the one below that hands it out. It
    // is shared because both factories outlive this function, and a QPointer so that it reads null
    // once the row is destroyed.
    auto checkContent = std::make_shared<QPointer<ui::HGroup>>();
    bar.checkRow = deferred([this, checkContent] {
        ui::HGroup* row = nullptr;
        ui::Group* group = makeBusyRow(u"_FMS_CHAT_FRAM_Group3"_s, u"_FMS_CHAT_FRAM_HGroup5"_s,
                                       u"_FMS_CHAT_FRAM_BusyIndicator3"_s, &row);
        *checkContent = row;
        return group;
    });
    // Makes no component of its own: it hands out the centred row inside the check row, so that
    // the cancel button lands beside the indicator and not in the outer group.
    bar.checkRowContent = deferred([checkRow = bar.checkRow, checkContent]() -> ui::Component* {
        // Called for its effect: the check row's factory must have run before the holder is read,
        // or it would still be empty.
        checkRow->instance();
        return checkContent->data();
    });
    // Cancelling takes the same path as stopping a running show: CANCEL_PAY2_CHECK calls
    // PAY2_CLOSE, which sets DEFAULT and raises CON_206.
    bar.cancelPay2 = deferred([this] {
        m_cancelPay2 = makeMessageButton(u"_FMS_CHAT_FRAM_Button10"_s);
        m_cancelPay2->setLabel(MXML_010.GET());
        m_cancelPay2->addEventListener(ui::event::kClick, this,
                                       [this](runtime::Event&) { CANCEL_PAY2_CHECK(); });
        return m_cancelPay2;
    });
    bar.cancelPay3 = deferred([this] {
        m_cancelPay3 = makeMessageButton(u"_FMS_CHAT_FRAM_Button11"_s);
        m_cancelPay3->setLabel(MXML_011.GET());
        m_cancelPay3->addEventListener(ui::event::kClick, this,
                                       [this](runtime::Event&) { CANCEL_PAY3_CHECK(); });
        return m_cancelPay3;
    });
    bar.totals = deferred([this] {
        auto* row = new ui::HGroup;
        row->setId(u"_FMS_CHAT_FRAM_HGroup6"_s);
        row->setPercentWidth(100);
        row->setVerticalAlign(ui::VerticalAlign::Middle);
        row->setStyle(u"fontSize"_s, 13);
        row->setStyle(u"color"_s, 0xFFFFFF);
        // This text and the one of UP2_AC stand only until SET_CURRENTSTATE fills in the amounts
        // for PAY2 or PAY3.
        TOTAL_PAY = new ui::Label(MXML_012.GET());
        TOTAL_PAY->setId(u"TOTAL_PAY"_s);
        TOTAL_PAY->setPercentWidth(50);
        row->addElement(TOTAL_PAY);
        UP2_AC = new ui::Label(MXML_013.GET());
        UP2_AC->setId(u"UP2_AC"_s);
        UP2_AC->setPercentWidth(50);
        row->addElement(UP2_AC);
        return row;
    });
    // The stop buttons keep the bar's own look for its navigation area.
    bar.pay2Close = deferred([this, withClick] {
        BTN_PAY2_CLOSE = withClick(new ui::Button(MXML_008.GET()), &FMS_CHAT_FRAM::PAY2_CLOSE);
        BTN_PAY2_CLOSE->setId(u"BTN_PAY2_CLOSE"_s);
        BTN_PAY2_CLOSE->setStyle(u"fontSize"_s, 10);
        return BTN_PAY2_CLOSE;
    });
    bar.pay3Close = deferred([this, withClick] {
        BTN_PAY3_CLOSE = withClick(new ui::Button(MXML_009.GET()), &FMS_CHAT_FRAM::PAY3_CLOSE);
        BTN_PAY3_CLOSE->setId(u"BTN_PAY3_CLOSE"_s);
        BTN_PAY3_CLOSE->setStyle(u"fontSize"_s, 10);
        return BTN_PAY3_CLOSE;
    });
    bar.option2 = deferred([this, withClick] {
        // Same label, icon and click as BTN_OPTION, but a component of its own, as it lives in
        // another area and wears that area's skin.
        BTN_OPTION2 =
            withClick(makeBarButton(u"BTN_OPTION2"_s, MXML_007), &FMS_CHAT_FRAM::OTHER_OPTION);
        BTN_OPTION2->setStyle(
            u"skinClass"_s,
            QVariant::fromValue(ui::SkinClass::of<comps::ACTION_CONTENT_BUTTON_SKIN>()));
        BTN_OPTION2->setIcon(ui::ImageSource::graphic<fxg::chat::ICON_CHAT_MORE_21>());
        return BTN_OPTION2;
    });

    ui::HGroup* const navigation = navigationContent();
    ui::HGroup* const title = titleContent();
    ui::HGroup* const action = actionContent();
    // The row goes in first because it is the destination of the members, which then follow in
    // list order. DEFAULT_2, for example, reads: list, PAY3, FAV, OPTION.
    auto buttonRow = [&](QString name, std::initializer_list<Part> members) {
        ui::State state(std::move(name));
        state.add(into(bar.btng, navigation));
        for (const Part& member : members)
            state.add(into(member, bar.btng));
        return state;
    };

    addState(buttonRow(u"INIT"_s, {bar.connectingRow}));
    addState(buttonRow(u"DEFAULT"_s, {bar.pay2, bar.pay3, bar.fav, bar.option}));
    // No overrides: this state, like DEFAULT_BUSY_3 and DEFAULT_BUSY_2 below, shows none of the
    // parts. SET_CURRENTSTATE does not turn DEFAULT into any of the three.
    addState(ui::State(u"DEFAULT_1"_s));
    addState(buttonRow(u"DEFAULT_2"_s, {bar.pay3, bar.fav, bar.option}));
    addState(buttonRow(u"DEFAULT_3"_s, {bar.pay2, bar.pay3, bar.fav, bar.option}));
    addState(buttonRow(u"DEFAULT_4"_s, {bar.pay2, bar.fav, bar.option}));
    addState(buttonRow(u"DEFAULT_BUSY"_s, {bar.busyRow}).add(into(bar.option2, action)));
    addState(ui::State(u"DEFAULT_BUSY_3"_s));
    addState(ui::State(u"DEFAULT_BUSY_2"_s));
    // The waiting states leave out the button row, so neither the list button nor the show buttons
    // can be pressed from the bar; cancelling is the one control it offers.
    addState(ui::State(u"PAY2_CHECK"_s)
                 .add(into(bar.checkRow, title))
                 .add(into(bar.cancelPay2, bar.checkRowContent)));
    addState(ui::State(u"PAY3_CHECK"_s)
                 .add(into(bar.checkRow, title))
                 .add(into(bar.cancelPay3, bar.checkRowContent)));
    addState(ui::State(u"PAY2"_s)
                 .add(into(bar.pay2Close, navigation))
                 .add(into(bar.totals, title))
                 .add(into(bar.option2, action)));
    addState(ui::State(u"PAY3"_s)
                 .add(into(bar.pay3Close, navigation))
                 .add(into(bar.totals, title))
                 .add(into(bar.option2, action)));
}

// Each pointer is dereferenced unchecked, so a list may name only buttons that the current state,
// or an earlier one, has already made.
void FMS_CHAT_FRAM::setBarButtonWidths(const QList<ui::Button*>& buttons, double width) {
    for (ui::Button* button : buttons)
        button->setWidth(width);
}

// Only the watching states size their buttons: the other states keep the widths the buttons
// last had. The watching state of the other room kinds shows the same five buttons as
// DEFAULT_3 and shares the width as it does, rather than keep widths set for another room's
// four buttons or for another window, which would push the last ones off screen.
void FMS_CHAT_FRAM::applyBarButtonWidths() {
    // Widths are rounded down so that their sum never exceeds the screen: at 412, a fifth is 82.4,
    // so five buttons of 82 take 410 and 2 stay free. At 414, a quarter is 103.5, so four of 103
    // take 412.
    const double screenWidth = ui::screenSize(this).width();
    const QString state = currentState();
    if (state == u"DEFAULT_3" || state == u"DEFAULT")
        setBarButtonWidths({BTN_FMS_LIST, BTN_PAY2, BTN_PAY3, BTN_FAV, BTN_OPTION},
                           std::floor(screenWidth / 5));
    else if (state == u"DEFAULT_2")
        setBarButtonWidths({BTN_FMS_LIST, BTN_PAY3, BTN_FAV, BTN_OPTION},
                           std::floor(screenWidth * 0.25));
    else if (state == u"DEFAULT_4")
        setBarButtonWidths({BTN_FMS_LIST, BTN_PAY2, BTN_FAV, BTN_OPTION},
                           std::floor(screenWidth * 0.25));
}

// Callers ask for DEFAULT and get the variant that fits the room's PAY5, so currentState() may
// differ afterwards from the name passed in. The message is used by INIT alone.
void FMS_CHAT_FRAM::SET_CURRENTSTATE(const QString& state, const QString& message) {
    // Compared with the requested name before any change: setting the state already noted as the
    // running show keeps the note, and any other state clears it.
    if (state != m_runningShow)
        m_runningShow.clear();
    // Has to precede the rest: entering the state is what makes INIT_MSG, TOTAL_PAY, UP2_AC and
    // the buttons used below.
    setCurrentState(state);
    if (state == u"DEFAULT") {
        // Without room data the kind counts as 0 and leads to DEFAULT_3. Kind 2 drops the PAY2
        // button, kind 4 the PAY3 button; a kind such as 1 or 5 matches no branch and stays in
        // DEFAULT with all five buttons.
        const double kind = FMS_DATA ? FMS_DATA->PAY5 : 0;
        if (kind == 3 || kind == 0)
            setCurrentState(u"DEFAULT_3"_s);
        else if (kind == 2)
            setCurrentState(u"DEFAULT_2"_s);
        else if (kind == 4)
            setCurrentState(u"DEFAULT_4"_s);
        // Comes after the variant is chosen, since it picks the buttons and their share of the
        // width from currentState().
        applyBarButtonWidths();
    } else if (state == u"INIT") {
        INIT_MSG->setLabel(message);
    } else if (state == u"PAY2" || state == u"PAY3") {
        // Read at each call, so setting PAY2 or PAY3 again while it is already shown refreshes
        // both amounts.
        const double spent = FMS_DATA ? FMS_DATA->TOTAL_PAY : 0;
        TOTAL_PAY->setText(AS_131A.GET() + runtime::Value(spent).toScriptString() + AS_131B.GET());
        UP2_AC->setText(AS_132A.GET() + runtime::Value(Model::USER->UP2_AC).toScriptString() +
                        AS_132B.GET());
    }
}

} // namespace views
