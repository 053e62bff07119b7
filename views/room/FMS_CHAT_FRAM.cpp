// The chat room's shell: construction, the host-list pop-up, and the screen's body from the
// video area down to the input bar.
#include "views/room/FMS_CHAT_FRAM.h"

#include "comps/FMS_CHAT_FACE.h"
#include "comps/HButton.h"
#include "comps/HTextInputSkinChat.h"
#include "comps/WEBVIEW_RICHTEXT.h"
#include "fxg/icons.h"
#include "model/FmsModel.h"
#include "runtime/timer.h"
#include "ui/controls/busy_indicator.h"
#include "ui/controls/scroller.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/media/image.h"
#include "ui/media/video_display.h"
#include "ui/text/label.h"
#include "ui/text/text_input.h"
#include "views/room/CALLOUT_CONTENT.h"

using namespace Qt::StringLiterals;

namespace views {

namespace {

ui::Rect* filledRect(quint32 color, double alpha = 1) {
    auto* r = new ui::Rect;
    r->setSolidFill(color, alpha);
    return r;
}

// A rectangle across the whole of its group.
ui::Rect* background(quint32 color, double alpha = 1) {
    ui::Rect* r = filledRect(color, alpha);
    r->setPercentWidth(100);
    r->setPercentHeight(100);
    return r;
}

// A one-unit line across its column.
ui::Rect* divider(quint32 color) {
    ui::Rect* r = filledRect(color);
    r->setPercentWidth(100);
    r->setHeight(1);
    return r;
}

} // namespace

FMS_CHAT_FRAM::FMS_CHAT_FRAM()
    : MOOD1_TITLE_DEFAULT(AS_001.GET())
    , MOOD2_TITLE_DEFAULT(AS_002.GET())
    , TIMER_RESIZE(std::make_unique<runtime::Timer>(500, 1)) {
    declareStates();
    setCurrentState(u"INIT"_s);
    addEventListener(ui::event::kCreationComplete, this, &FMS_CHAT_FRAM::onCreationComplete);
    addEventListener(ui::event::kResize, this, [this](runtime::Event&) { resize(); });
    addEventListener(ui::event::kRemove, this, [this](runtime::Event&) { removing(); });
    addEventListener(ui::TextInput::SOFT_KEYBOARD_ACTIVATE, this,
                     [this](runtime::Event&) { KEYBOARD_ACTIVATE(); });
    addEventListener(ui::TextInput::SOFT_KEYBOARD_DEACTIVATE, this,
                     [this](runtime::Event&) { KEYBOARD_DEACTIVATE(); });
}

FMS_CHAT_FRAM::~FMS_CHAT_FRAM() = default;

CALLOUT_CONTENT* FMS_CHAT_FRAM::CALLOUT() {
    // Never destroyed, like the dialogs: it may lie on the stage until the client ends.
    static CALLOUT_CONTENT* const callout = new CALLOUT_CONTENT;
    return callout;
}

void FMS_CHAT_FRAM::onCreationComplete(runtime::Event&) {
    init();
}

void FMS_CHAT_FRAM::DEV(const QString& message) {
    Q_UNUSED(message);
}

void FMS_CHAT_FRAM::createChildren() {
    ui::View::createChildren();
    m_scroller = new ui::Scroller;
    m_scroller->setPercentWidth(100);
    m_scroller->setPercentHeight(100);
    m_scroller->setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    m_scroller->setVerticalScrollPolicy(ui::Scroller::ScrollPolicy::Auto);

    CHAT = new ui::VGroup;
    CHAT->setId(u"CHAT"_s);
    CHAT->setGap(0);
    CHAT->addElement(makeVideoArea());
    CHAT->addElement(divider(0x646466));
    CHAT->addElement(makeMiddle());
    CHAT->addElement(makeInputBar());
    m_scroller->setViewport(CHAT);
    addElement(m_scroller);

    m_face = new comps::FMS_CHAT_FACE;
    m_face->setId(u"_FMS_CHAT_FACE"_s);
    m_face->setBottom(0);
    m_face->setPercentWidth(100);
    m_face->setHeight(200);
    m_face->setDepth(100);
    m_face->setVisible(false);
    m_face->_root = this;
    addElement(m_face);

    bindSizes();
}

ui::Component* FMS_CHAT_FRAM::makeVideoArea() {
    VIDEO1_GROUP = new ui::Group;
    VIDEO1_GROUP->setId(u"VIDEO1_GROUP"_s);
    VIDEO1_GROUP->addEventListener(ui::event::kClick, this,
                                   [this](runtime::Event&) { CLICK_VIDEO1(); });
    VIDEO1_GROUP->addElement(background(0x110000));

    VIDEO1 = new ui::VideoDisplay;
    VIDEO1->setId(u"VIDEO1"_s);
    VIDEO1_GROUP->addElement(VIDEO1);

    VIDEO1_MSG = new ui::Label;
    VIDEO1_MSG->setId(u"VIDEO1_MSG"_s);
    VIDEO1_MSG->setStyle(u"color"_s, 0x99FF99);
    VIDEO1_MSG->setStyle(u"fontSize"_s, 18);
    VIDEO1_MSG->setStyle(u"backgroundColor"_s, 0x330033);
    VIDEO1_MSG->setStyle(u"backgroundAlpha"_s, 0.5);
    VIDEO1_MSG->setStyle(u"lineBreak"_s, u"toFit"_s);
    VIDEO1_MSG->setStyle(u"lineHeight"_s, u"150%"_s);
    VIDEO1_MSG->setStyle(u"lineThrough"_s, false);
    VIDEO1_GROUP->addElement(VIDEO1_MSG);

    VIDEO1_PHOTO = new ui::Image;
    VIDEO1_PHOTO->setId(u"VIDEO1_PHOTO"_s);
    VIDEO1_PHOTO->addEventListener(ui::HttpStatusEvent::HTTP_STATUS, this,
                                   [this](runtime::Event& e) { img_httpStatus(e); });
    VIDEO1_GROUP->addElement(VIDEO1_PHOTO);

    VIDEO1_PHOTO_LOADING = new ui::BusyIndicator;
    VIDEO1_PHOTO_LOADING->setId(u"VIDEO1_PHOTO_LOADING"_s);
    VIDEO1_PHOTO_LOADING->setVisible(false);
    VIDEO1_PHOTO_LOADING->setHorizontalCenter(-10);
    VIDEO1_PHOTO_LOADING->setVerticalCenter(0);
    VIDEO1_PHOTO_LOADING->setRotationInterval(0);
    VIDEO1_PHOTO_LOADING->setStyle(u"symbolColor"_s, 0x808080);
    VIDEO1_GROUP->addElement(VIDEO1_PHOTO_LOADING);

    VIDEO1_LOADING = new ui::Group;
    VIDEO1_LOADING->setId(u"VIDEO1_LOADING"_s);
    VIDEO1_LOADING->setVisible(false);
    LOADING = new ui::BusyIndicator;
    LOADING->setId(u"LOADING"_s);
    LOADING->setHorizontalCenter(0);
    LOADING->setVerticalCenter(-12);
    LOADING->setRotationInterval(0);
    LOADING->setStyle(u"symbolColor"_s, 0x808080);
    VIDEO1_LOADING->addElement(LOADING);
    LOADING_MSG = new ui::Label(u"AAAAZZZZZZZABC"_s);
    LOADING_MSG->setId(u"LOADING_MSG"_s);
    LOADING_MSG->setPercentWidth(70);
    LOADING_MSG->setHorizontalCenter(0);
    LOADING_MSG->setVerticalCenter(12);
    LOADING_MSG->setStyle(u"textAlign"_s, u"center"_s);
    LOADING_MSG->setStyle(u"backgroundAlpha"_s, 0.5);
    LOADING_MSG->setStyle(u"color"_s, 0xFFFFFF);
    VIDEO1_LOADING->addElement(LOADING_MSG);
    VIDEO1_GROUP->addElement(VIDEO1_LOADING);
    return VIDEO1_GROUP;
}

ui::Component* FMS_CHAT_FRAM::makeMiddle() {
    MIDDLE_GROUP = new ui::VGroup;
    MIDDLE_GROUP->setId(u"MIDDLE_GROUP"_s);
    MIDDLE_GROUP->setGap(0);
    MIDDLE_GROUP->setPercentWidth(100);

    auto* strip = new ui::Group;
    strip->setPercentWidth(100);
    strip->addElement(background(0x000000, 0.9));
    TOP_MSG = new ui::Label;
    TOP_MSG->setId(u"TOP_MSG"_s);
    TOP_MSG->setStyle(u"color"_s, 0xFFFFFF);
    TOP_MSG->setStyle(u"fontSize"_s, 15);
    TOP_MSG->setStyle(u"lineBreak"_s, u"toFit"_s);
    TOP_MSG->setStyle(u"paddingTop"_s, 2);
    TOP_MSG->setStyle(u"paddingLeft"_s, 5);
    TOP_MSG->setStyle(u"paddingRight"_s, 5);
    TOP_MSG->setStyle(u"paddingBottom"_s, 3);
    TOP_MSG->setStyle(u"lineThrough"_s, false);
    strip->addElement(TOP_MSG);
    MIDDLE_GROUP->addElement(strip);
    MIDDLE_GROUP->addElement(divider(0x646466));

    WEBVIEW_GROUP = new ui::HGroup;
    WEBVIEW_GROUP->setId(u"WEBVIEW_GROUP"_s);
    WEBVIEW_GROUP->setGap(0);
    WEBVIEW_GROUP->setPadding(0, 0, 0, 0);
    WEBVIEW_GROUP->setPercentWidth(100);

    VIDEO_GROUP = new ui::Group;
    VIDEO_GROUP->setId(u"VIDEO_GROUP"_s);
    m_previewBackground = filledRect(0x464749);
    m_previewBackground->setId(u"_FMS_CHAT_FRAM_Rect5"_s);
    m_previewBackground->setWidth(90);
    VIDEO_GROUP->addElement(m_previewBackground);
    VIDEO_A = new ui::VideoDisplay;
    VIDEO_A->setId(u"VIDEO_A"_s);
    VIDEO_A->setWidth(90);
    VIDEO_A->setPercentHeight(100);
    VIDEO_GROUP->addElement(VIDEO_A);
    VIDEO_B = new ui::VideoDisplay;
    VIDEO_B->setId(u"VIDEO_B"_s);
    VIDEO_B->setWidth(90);
    VIDEO_B->setPercentHeight(100);
    VIDEO_GROUP->addElement(VIDEO_B);
    WEBVIEW_GROUP->addElement(VIDEO_GROUP);

    WEBVIEW = new comps::WEBVIEW_RICHTEXT;
    WEBVIEW->setId(u"WEBVIEW"_s);
    WEBVIEW->setPercentWidth(100);
    WEBVIEW->setHtmlText(MXML_015.GET());
    WEBVIEW->addEventListener(ui::event::kClick, this,
                              [this](runtime::Event&) { CLICK_WEBVIEW(); });
    WEBVIEW_GROUP->addElement(WEBVIEW);
    MIDDLE_GROUP->addElement(WEBVIEW_GROUP);
    return MIDDLE_GROUP;
}

ui::Component* FMS_CHAT_FRAM::makeInputBar() {
    BOTTOM_BAR = new ui::Group;
    BOTTOM_BAR->setId(u"BOTTOM_BAR"_s);
    BOTTOM_BAR->setPercentWidth(100);
    BOTTOM_BAR->setHeight(43);
    BOTTOM_BAR->addElement(background(0xE1E4E7));
    BOTTOM_BAR->addElement(divider(0x66696D));

    auto* row = new ui::HGroup;
    row->setPercentWidth(100);
    row->setGap(3);
    row->setPadding(2, 2, 2, 2);
    row->addElement(makeIconButton(BTN_CAM, u"BTN_CAM"_s, true, 2.6, 7, &FMS_CHAT_FRAM::CLICK_CAM));
    BTN_CAM->setSource(ui::ImageSource::graphic<fxg::chat::ICON_CHAT_CAM>());
    row->addElement(makeIconButton(BTN_MIC, u"BTN_MIC"_s, true, 0, 7, &FMS_CHAT_FRAM::CLICK_MIC));
    BTN_MIC->setSource(ui::ImageSource::graphic<fxg::chat::ICON_CHAT_MIC>());
    row->addElement(
        makeIconButton(BTN_TURN, u"BTN_TURN"_s, false, 2.8, 6, &FMS_CHAT_FRAM::CLICK_CAM_NU));
    BTN_TURN->setSource(ui::ImageSource::graphic<fxg::chat::ICON_CHAT_TURN>());

    SAY = new ui::TextInput;
    SAY->setId(u"SAY"_s);
    SAY->setPercentWidth(100);
    SAY->setHeight(39);
    SAY->setStyle(u"borderVisible"_s, true);
    SAY->setStyle(u"focusColor"_s, 0xEBEDF0);
    SAY->setStyle(u"skinClass"_s,
                  QVariant::fromValue(ui::SkinClass::of<comps::HTextInputSkinChat>()));
    // Enter only lowers the keyboard: a line is sent by its button alone.
    SAY->addEventListener(ui::TextInput::ENTER, this,
                          [this](runtime::Event&) { ui::clearStageFocus(this); });
    SAY->addEventListener(ui::TextInput::SOFT_KEYBOARD_ACTIVATE, this,
                          [this](runtime::Event&) { KEYBOARD_B = true; });
    SAY->addEventListener(ui::TextInput::SOFT_KEYBOARD_DEACTIVATE, this,
                          [this](runtime::Event&) { KEYBOARD_B = false; });
    row->addElement(SAY);

    SAY_BTN = new comps::HButton;
    SAY_BTN->setId(u"SAY_BTN"_s);
    SAY_BTN->setWidth(50);
    SAY_BTN->setHeight(39);
    SAY_BTN->setStyle(u"borderColor"_s, 0x858993);
    SAY_BTN->setStyle(u"chromeColor"_s, 0x2B6BB3);
    SAY_BTN->setStyle(u"color"_s, 0xFFFFFF);
    SAY_BTN->setStyle(u"fontSize"_s, 13);
    SAY_BTN->setStyle(u"fontWeight"_s, u"bold"_s);
    SAY_BTN->setLabel(MXML_016.GET());
    SAY_BTN->addEventListener(ui::event::kClick, this, [this](runtime::Event&) { DOSEND(); });
    row->addElement(SAY_BTN);
    BOTTOM_BAR->addElement(row);
    return BOTTOM_BAR;
}

// One of the input bar's small buttons: a rounded face with a 20 × 20 icon; a tap anywhere on
// the group is the button's.
ui::Group* FMS_CHAT_FRAM::makeIconButton(ui::BitmapImage*& image, const QString& id,
                                         bool translucent, double x, double y,
                                         void (FMS_CHAT_FRAM::*click)()) {
    auto* group = new ui::Group;
    group->setWidth(30);
    group->setHeight(39);
    auto* face = new ui::Rect;
    face->setPercentWidth(100);
    face->setPercentHeight(100);
    face->setRadiusX(2);
    const double alpha = translucent ? 0.85 : 1;
    face->setFill(ui::LinearGradient{90, {{0xFFFFFF, alpha}, {0xD8D8D8, alpha}}});
    face->setStroke(ui::Stroke{ui::SolidColor{0x646466, 1}, 1});
    group->addElement(face);
    image = new ui::BitmapImage;
    image->setId(id);
    image->setWidth(20);
    image->setHeight(20);
    image->setX(x);
    image->setY(y);
    image->setSmooth(true);
    group->addElement(image);
    group->addEventListener(ui::event::kClick, this,
                            [this, click](runtime::Event&) { (this->*click)(); });
    return group;
}

} // namespace views
