#include "comps/MobileLoading.h"

#include "comps/dialog_frame.h"
#include "ui/controls/busy_indicator.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

using namespace Qt::StringLiterals;
using namespace ui;

namespace comps {

const model::LANGModel MobileLoading::MXML_001 = phrase(u"Cancel"_s, u"取消"_s, u"取消"_s);

MobileLoading::MobileLoading() {
    setId(u"MobileLoading"_s);
    setPercentWidth(100);
    setPercentHeight(100);
    setStyle(u"backgroundColor"_s, 0x000000);
    setStyle(u"backgroundAlpha"_s, 0.4);
    // The indicator keeps its size while the on-screen keyboard is up.
    setResizeForSoftKeyboard(false);
    addEventListener(PopUpEvent::OPEN, this, [this](runtime::Event&) {
        if (LOADING)
            LOADING->setVisible(true);
    });
}

void MobileLoading::createChildren() {
    auto* box = new Group;
    box->setId(u"box"_s);
    box->setHorizontalCenter(0);
    box->setVerticalCenter(0);
    box->setStyle(u"color"_s, 0x000000);
    box->setDropShadow(DropShadow{2, 90, 0x000000, 1, 8, 6});
    addElement(box);

    auto* background = new Rect;
    background->setPercentWidth(100);
    background->setPercentHeight(100);
    background->setRadiusX(8);
    background->setRadiusY(8);
    background->setSolidFill(0x000000, 0.6);
    box->addElement(background);

    auto* column = new VGroup;
    column->setWidth(120);
    column->setHeight(120);
    column->setHorizontalAlign(HorizontalAlign::Center);
    column->setVerticalAlign(VerticalAlign::Middle);
    column->setPaddingTop(8);
    column->setGap(8);
    box->addElement(column);

    LOADING = new BusyIndicator;
    LOADING->setId(u"LOADING"_s);
    LOADING->setWidth(60);
    LOADING->setHeight(60);
    LOADING->setStyle(u"symbolColor"_s, 0xFFFFFF);
    // As fast as the spinner turns.
    LOADING->setRotationInterval(0);
    column->addElement(LOADING);

    auto* rule = new Rect;
    rule->setPercentWidth(100);
    rule->setHeight(1);
    rule->setSolidFill(0xFFFFFF, 0.2);
    column->addElement(rule);

    auto* cancel = new Label(MXML_001.GET());
    cancel->setId(u"_MobileLoading_Label1"_s);
    cancel->setPercentWidth(100);
    cancel->setStyle(u"color"_s, 0xAAAAAA);
    cancel->setStyle(u"fontSize"_s, 14);
    cancel->setStyle(u"paddingTop"_s, 3);
    cancel->setStyle(u"textAlign"_s, u"center"_s);
    cancel->addEventListener(event::kClick, this,
                             [this](runtime::Event&) { FMS_LIST_ALL_UPDATE_BTN_CLICK(); });
    column->addElement(cancel);
}

void MobileLoading::FMS_LIST_ALL_UPDATE_BTN_CLICK() {
    // No click sound and no command: the request goes on and its result is handled as usual.
    close(false, {});
}

} // namespace comps
