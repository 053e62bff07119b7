/*
 * Builds the pop-up's dark panel, sizes it to the stage and turns the chosen tab into a state and
 * a command for the list screen inside. createChildren makes the parts, init measures them and
 * init1 asks for the first list. The pop-up holds no hosts itself: showList sets the state of the
 * navigator's active view and then raises a command on Model, which CALL_FMS_FRAM answers by
 * requesting the data.
 */
#include "views/room/CALLOUT_CONTENT.h"

#include "fxg/icons.h"
#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "ui/controls/button_bar.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/mobile/view_navigator.h"
#include "views/room/CALL_FMS_FRAM.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace views {

const model::LANGModel CALLOUT_CONTENT::MXML_001{u""_s, u"主持人列表"_s, u"主持人列表"_s};
const model::LANGModel CALLOUT_CONTENT::MXML_002{u""_s, u"我的最愛"_s, u"我的最爱"_s};
const model::LANGModel CALLOUT_CONTENT::MXML_003{u""_s, u"已消費主持人"_s, u"已消费主持人"_s};

CALLOUT_CONTENT::CALLOUT_CONTENT(QWidget* parent)
    : ui::SkinnablePopUpContainer(parent) {
    for (const QString& name : {u"DEFAULT"_s, u"CALL_LIST"_s, u"CALL_MY"_s, u"CALL_TRADE"_s})
        addState(ui::State(name));
    setPercentWidth(100);
    setPercentHeight(100);
    setStyle(u"backgroundColor"_s, 0x000000);
    setStyle(u"backgroundAlpha"_s, 0.4);
    // init sizes m_panel, so it may run only after createChildren has made it.
    addEventListener(ui::event::kInitialize, this, [this](runtime::Event&) { init(); });
    addEventListener(ui::event::kCreationComplete, this, [this](runtime::Event&) { init1(); });
}

CALLOUT_CONTENT::~CALLOUT_CONTENT() = default;

void CALLOUT_CONTENT::createChildren() {
    ui::SkinnablePopUpContainer::createChildren();
    m_panel = new ui::Group;
    m_panel->setHorizontalCenter(0);

    auto* background = new ui::Rect;
    background->setPercentWidth(100);
    background->setPercentHeight(100);
    background->setRadiusX(8);
    background->setRadiusY(8);
    background->setSolidFill(0x333333);
    m_panel->addElement(background);

    auto* column = new ui::VGroup;
    column->setPercentWidth(100);
    column->setPercentHeight(100);
    column->setPadding(10, 10, 10, 10);

    TOP_BTN = new ui::HGroup;
    TOP_BTN->setId(u"TOP_BTN"_s);
    TOP_BTN->setPercentWidth(100);
    BTNBAR = new ui::ButtonBar;
    BTNBAR->setId(u"BTNBAR"_s);
    BTNBAR->setPercentWidth(100);
    BTNBAR->setHeight(30);
    BTNBAR->setItems({{MXML_001.GET(), {}}, {MXML_002.GET(), {}}, {MXML_003.GET(), {}}});
    // A tab is always selected. The starting index 1 is set before the listener is added, and
    // init1 asks for the favourites itself, so bar and list begin on the same tab.
    BTNBAR->setRequireSelection(true);
    BTNBAR->setSelectedIndex(1);
    BTNBAR->setStyle(u"fontSize"_s, 11);
    BTNBAR->setStyle(u"fontFamily"_s, u"_sans"_s);
    BTNBAR->setStyle(u"color"_s, 0xFFFFFF);
    BTNBAR->setStyle(u"chromeColor"_s, 0x29303E);
    BTNBAR->addEventListener(ui::IndexChangeEvent::CHANGE, this, &CALLOUT_CONTENT::BTNBAR_CHANGE);
    TOP_BTN->addElement(BTNBAR);

    auto* closeArea = new ui::HGroup;
    closeArea->setWidth(30);
    closeArea->setHeight(30);
    closeArea->setHorizontalAlign(ui::HorizontalAlign::Center);
    closeArea->setVerticalAlign(ui::VerticalAlign::Middle);
    closeArea->addEventListener(ui::event::kClick, this, [this](runtime::Event&) { close(); });
    BI = new ui::BitmapImage;
    BI->setId(u"BI"_s);
    BI->setWidth(16);
    BI->setHeight(16);
    BI->setSmooth(true);
    BI->setSource(ui::ImageSource::graphic<fxg::ICON_ALERT_CLOSE>());
    closeArea->addElement(BI);
    TOP_BTN->addElement(closeArea);
    column->addElement(TOP_BTN);

    // The navigator gets a factory, not a finished screen, so showList has to look the screen up
    // through activeView each time.
    viewNav = new ui::ViewNavigator([] { return new CALL_FMS_FRAM; });
    viewNav->setId(u"viewNav"_s);
    viewNav->setPercentWidth(100);
    viewNav->setPercentHeight(100);
    column->addElement(viewNav);
    m_panel->addElement(column);
    addElement(m_panel);
}

void CALLOUT_CONTENT::init() {
    // The stage is the screen: the first opening has put the pop-up on it.
    const QWidget* stage = parentWidget();
    const double width = stage ? stage->width() : 0;
    const double height = stage ? stage->height() : 0;
    setWidth(width);
    setHeight(height);
    // On a stage of 360 by 640 with bars of 20 and 44, the panel is 345 wide and 561 high and
    // starts at 71. It ends at 632, which leaves 8 below it and 7.5 on either side.
    GROUP_W = static_cast<int>(width - 15);
    GROUP_H = static_cast<int>(height - STATUS_BAR_H - ACTION_BAR_H - 15);
    GROUP_Y = static_cast<int>(STATUS_BAR_H + ACTION_BAR_H + 7);
    m_panel->setWidth(GROUP_W);
    m_panel->setHeight(GROUP_H);
    m_panel->setY(GROUP_Y);
}

void CALLOUT_CONTENT::init1() {
    // This waits for creation complete because CALL_FMS_FRAM starts to listen for CON_264 only at
    // its own completion.
    showList(u"CALL_MY"_s, Model::CON_264);
}

void CALLOUT_CONTENT::BTNBAR_CHANGE(ui::IndexChangeEvent& e) {
    model::FMS_SOUND::CLICK_START();
    switch (e.newIndex()) {
    case 0:
        showList(u"CALL_LIST"_s, Model::CON_263);
        break;
    case 2:
        showList(u"CALL_TRADE"_s, Model::CON_265);
        break;
    // Index 1 lands here, as would -1 for no selection.
    default:
        showList(u"CALL_MY"_s, Model::CON_264);
        break;
    }
}

void CALLOUT_CONTENT::showList(const QString& state, const QString& command) {
    // The state goes first because the list screen's Handler_CON changes only its record and its
    // request and relies on the state being set. Without an active view the command is still
    // raised.
    if (ui::View* list = viewNav->activeView())
        list->setCurrentState(state);
    Model::setValue(command, runtime::Value::null());
}

} // namespace views
