/*
 * Builds the frame as a tree of ui elements from the outside in and returns pointers to the parts
 * a caller may want to fill or measure. Backgrounds are added to a group before its content,
 * because later elements lie on top. The column stacks an orange line, the title bar, the message,
 * a grey line and the button area. No handlers are connected here, so the close icon and the
 * button do nothing until the caller wires them.
 */
#include "gallery/dialog_frame_sample.h"

#include "comps/HALERT_Button.h"
#include "fxg/icons.h"

using namespace Qt::StringLiterals;
using namespace ui;

namespace gallery {

namespace {

// The rectangle has no size yet; it is meant to go through filling() or line().
Rect* solid(quint32 color, double alpha) {
    auto* r = new Rect;
    r->setSolidFill(color, alpha);
    return r;
}

Rect* filling(Rect* r) {
    r->setPercentWidth(100);
    r->setPercentHeight(100);
    return r;
}

// A rule that is fixed in one direction and stretches in the other. The argument for the
// stretching direction is ignored, which is why callers pass 0 there.
Rect* line(Rect* r, double width, double height, bool percentWidth) {
    if (percentWidth) {
        r->setPercentWidth(100);
        r->setHeight(height);
    } else {
        r->setWidth(width);
        r->setPercentHeight(100);
    }
    return r;
}

} // namespace

// The result is a plain struct of pointers: copying it copies no elements, and letting it go
// destroys none.
DialogFrameSample buildDialogFrame(double screenWidth, double screenHeight, QWidget* parent) {
    DialogFrameSample f;
    f.dialog = new Group(parent);
    f.dialog->setId(u"dialog"_s);
    f.dialog->setWidth(screenWidth);
    f.dialog->setHeight(screenHeight);
    // The veil comes first, so the panel added later stays undimmed.
    f.dialog->addElement(filling(solid(0x000000, 0.4)));

    f.panel = new Group;
    f.panel->setId(u"panel"_s);
    // The panel gets a centre but no size of its own; inside it, the message label brings a fixed
    // width.
    f.panel->setHorizontalCenter(0);
    f.panel->setVerticalCenter(0);
    f.panel->setStyle(u"color"_s, 0x000000);
    f.panel->setDropShadow(DropShadow{2, 90, 0x000000, 1, 8, 6});
    f.dialog->addElement(f.panel);
    f.panel->addElement(filling(solid(0xEEEEEE, 1)));

    f.column = new VGroup;
    f.column->setGap(0);
    f.panel->addElement(f.column);
    f.column->addElement(line(solid(0xFE6C00, 0.5), 0, 1, true));

    f.titleBar = new Group;
    f.titleBar->setId(u"titleBar"_s);
    f.titleBar->setPercentWidth(100);
    f.titleBar->setPercentHeight(100);
    f.titleFill = filling(new Rect);
    // One orange from top to bottom stop, with only the opacity rising from 0.7 to 0.9, so the
    // panel's grey shows through.
    f.titleFill->setFill(LinearGradient{90, {{0xFE6C00, 0.7, 0}, {0xFE6C00, 0.9, 1}}});
    f.titleBar->addElement(f.titleFill);
    auto* titleBarRow = new HGroup;
    titleBarRow->setPercentWidth(100);
    titleBarRow->setVerticalAlign(VerticalAlign::Middle);
    titleBarRow->setGap(0);
    f.titleBar->addElement(titleBarRow);

    f.titleRow = new HGroup;
    f.titleRow->setGap(5);
    f.titleRow->setPercentWidth(100);
    f.titleRow->setPadding(10, 7, 10, 8);
    f.titleRow->setVerticalAlign(VerticalAlign::Middle);
    auto* titleIcon = new BitmapImage;
    titleIcon->setSource(ImageSource::bitmap(u"assets/alert2.png"_s));
    titleIcon->setSmooth(true);
    f.titleRow->addElement(titleIcon);
    f.title = new Label(u"系統提醒"_s);
    f.title->setId(u"L"_s);
    f.title->setPercentWidth(100);
    f.title->setStyle(u"color"_s, 0xFFFFFF);
    f.title->setStyle(u"fontWeight"_s, u"bold"_s);
    f.title->setStyle(u"paddingTop"_s, 2);
    f.title->setStyle(u"verticalAlign"_s, u"middle"_s);
    f.titleRow->addElement(f.title);
    titleBarRow->addElement(f.titleRow);
    // Two rules of one unit side by side, the first twice as opaque as the second, part the title
    // from the close area.
    f.dividerLight = line(solid(0xFFFFFF, 0.4), 1, 0, false);
    f.dividerDim = line(solid(0xFFFFFF, 0.2), 1, 0, false);
    titleBarRow->addElement(f.dividerLight);
    titleBarRow->addElement(f.dividerDim);
    f.closeArea = new Group;
    f.closeArea->setWidth(40);
    f.closeArea->setPercentHeight(100);
    f.closeIcon = new BitmapImage;
    f.closeIcon->setId(u"BTN_CLOSE"_s);
    // The icon covers 12 to 27 of the 40 units, so the area around it is wider than the mark
    // itself.
    f.closeIcon->setLeft(12);
    f.closeIcon->setWidth(15);
    f.closeIcon->setHeight(15);
    f.closeIcon->setVerticalCenter(0);
    f.closeIcon->setSmooth(true);
    f.closeIcon->setSource(ImageSource::graphic<fxg::ICON_ALERT_CLOSE>());
    f.closeArea->addElement(f.closeIcon);
    titleBarRow->addElement(f.closeArea);
    f.column->addElement(f.titleBar);

    f.message = new Label;
    f.message->setId(u"POP_MSG"_s);
    f.message->setStyle(u"paddingLeft"_s, 15);
    f.message->setStyle(u"paddingTop"_s, 18);
    f.message->setStyle(u"paddingRight"_s, 15);
    f.message->setStyle(u"paddingBottom"_s, 22);
    // The one child of the column with a fixed width, 300 on a 320 screen; the others ask for 100
    // percent.
    f.message->setWidth(screenWidth - 20);
    f.column->addElement(f.message);
    f.column->addElement(line(solid(0xB8B8B8, 1), 0, 1, true));

    f.buttonArea = new Group;
    f.buttonArea->setPercentWidth(100);
    f.buttonArea->setPercentHeight(100);
    f.buttonArea->addElement(filling(solid(0xEBEBEB, 1)));
    auto* buttons = new HGroup;
    buttons->setPercentWidth(100);
    buttons->setPercentHeight(100);
    buttons->setPadding(10, 8, 10, 8);
    f.button = new Button(u"確認"_s);
    f.button->setId(u"_ALERT1_MSG_Button1"_s);
    f.button->setPercentWidth(100);
    f.button->setStyle(u"color"_s, 0x000000);
    f.button->setStyle(u"chromeColor"_s, 0xD8D8D8);
    // Style values are variants, so the skin class is wrapped to travel as one.
    f.button->setStyle(u"skinClass"_s, QVariant::fromValue(SkinClass::of<comps::HALERT_Button>()));
    buttons->addElement(f.button);
    f.buttonArea->addElement(buttons);
    f.column->addElement(f.buttonArea);
    return f;
}

} // namespace gallery
