#include "views/profile/REPORT_ABUSE_FORM.h"

#include "comps/Comp.h"
#include "fxg/icons.h"
#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "ui/controls/button.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"
#include "ui/text/text_area.h"
#include "views/accounts/account_form_parts.h"
#include "views/profile/member_action_return.h"
#include "views/profile/member_form_parts.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

const model::LANGModel REPORT_ABUSE_FORM::AS_001{u""_s, u"您檢舉不當使用已經送出,我們會盡快處理."_s,
                                                 u"您检举不当使用已经送出,我们会尽快处理."_s};
const model::LANGModel REPORT_ABUSE_FORM::AS_002{
    u""_s, u"檢舉不當使用失敗 : 會員帳號密碼錯誤請重新登入"_s,
    u"检举不当使用失败 : 会员账号密码错误请重新登入"_s};
const model::LANGModel REPORT_ABUSE_FORM::AS_003{
    u""_s, u"檢舉不當使用失敗 : 每3分鐘只能送一次檢舉不當使用"_s,
    u"检举不当使用失败 : 每3分钟只能送一次检举不当使用"_s};
const model::LANGModel REPORT_ABUSE_FORM::AS_004{u""_s, u"檢舉不當使用失敗"_s,
                                                 u"检举不当使用失败"_s};
const model::LANGModel REPORT_ABUSE_FORM::AS_005{u""_s, u"請選擇原因再點選[下一步]"_s,
                                                 u"请选择原因再点选[下一步]"_s};
const model::LANGModel REPORT_ABUSE_FORM::MXML_001{u""_s, u"檢舉"_s, u"检举"_s};
const model::LANGModel REPORT_ABUSE_FORM::MXML_002{u"NEXT"_s, u"下一步"_s, u"下一步"_s};
const model::LANGModel REPORT_ABUSE_FORM::MXML_004{u""_s, u"此為詐騙帳號"_s, u"此为诈骗账号"_s};
const model::LANGModel REPORT_ABUSE_FORM::MXML_005{u""_s, u"此為廣告帳號"_s, u"此为广告账号"_s};
const model::LANGModel REPORT_ABUSE_FORM::MXML_006{u""_s, u"此為援交帳號"_s, u"此为援交账号"_s};
const model::LANGModel REPORT_ABUSE_FORM::MXML_007{u""_s, u"她未滿18歲"_s, u"她未满18岁"_s};
const model::LANGModel REPORT_ABUSE_FORM::MXML_008{u""_s, u"此為不雅發言內容帳號"_s,
                                                   u"此为不雅发言内容账号"_s};
const model::LANGModel REPORT_ABUSE_FORM::MXML_009{u""_s, u"此為色情視訊內容帳號"_s,
                                                   u"此为色情视讯内容账号"_s};
const model::LANGModel REPORT_ABUSE_FORM::MXML_010{u""_s, u"請描述檢舉內容"_s, u"请描述检举内容"_s};
const model::LANGModel REPORT_ABUSE_FORM::MXML_011{u""_s, u"此帳號令人反感"_s, u"此帐号令人反感"_s};
const model::LANGModel REPORT_ABUSE_FORM::MXML_012{u""_s, u"此帳號過於裸露"_s, u"此帐号过于裸露"_s};
const model::LANGModel REPORT_ABUSE_FORM::MXML_013{u""_s, u"此帳號內容不當"_s, u"此帐号内容不当"_s};
const model::LANGModel REPORT_ABUSE_FORM::MXML_014{
    u""_s, u"經過查證屬實後，我們將會在24小時內刪除或封鎖其帳號"_s,
    u"经过查证属实后，我们将会在24小时内删除或封锁其帐号"_s};

namespace {

constexpr quint32 kRuleColor = 0x9E9E9E;

ui::Rect* rule() {
    auto* line = new ui::Rect;
    line->setPercentWidth(100);
    line->setHeight(1);
    line->setSolidFill(kRuleColor);
    return line;
}

} // namespace

REPORT_ABUSE_FORM::REPORT_ABUSE_FORM()
    : ICON_CHECKBOX_NO(ui::ImageSource::bitmap(u"assets/checkbox_no.png"_s))
    , ICON_CHECKBOX_OK(ui::ImageSource::bitmap(u"assets/checkbox_ok.png"_s)) {
    // A view paints no background of its own: the form's colour lies under its body.
    auto* background = new ui::Rect;
    background->setId(u"background"_s);
    background->setLeft(0);
    background->setRight(0);
    background->setTop(0);
    background->setBottom(0);
    background->setSolidFill(0xDED9D5);
    addElement(background);
    buildActionBarContent();
    buildBody();
    addEventListener(ui::event::kCreationComplete, this, [this](runtime::Event&) { init(); });
    addEventListener(ui::event::kRemove, this, [this](runtime::Event&) { removing(); });
}

REPORT_ABUSE_FORM::~REPORT_ABUSE_FORM() = default;

void REPORT_ABUSE_FORM::buildActionBarContent() {
    BTN_MENU = account::makeBackButton(this, [this] { BACK_BTN_CLICK(); });
    navigationContent()->addElement(BTN_MENU);

    // The title takes what the two buttons leave of the form's width.
    TITLE = member_form::addTitle(this, MXML_001.GET(), 130);
    BTN_NEXT = account::makeNextButton(this, MXML_002.GET(), [this] { REPORT_ABUSE_BTN_CLICK(); });
    actionContent()->addElement(BTN_NEXT);
}

void REPORT_ABUSE_FORM::buildBody() {
    REG_GROUP = new ui::VGroup;
    REG_GROUP->setId(u"REG_GROUP"_s);
    REG_GROUP->setPercentWidth(100);
    REG_GROUP->setPaddingTop(12);
    REG_GROUP->setPaddingLeft(10);
    REG_GROUP->setPaddingRight(10);
    REG_GROUP->setStyle(u"contentBackgroundColor"_s, 0xFFFFFF);

    // The white rounded frame lies under the column it holds.
    auto* frame = new ui::Group;
    frame->setId(u"frame"_s);
    frame->setPercentWidth(100);
    auto* frameRect = new ui::Rect;
    frameRect->setPercentWidth(100);
    frameRect->setPercentHeight(100);
    frameRect->setRadiusX(6);
    frameRect->setSolidFill(0xFFFFFF);
    frameRect->setStroke(ui::Stroke{ui::SolidColor{kRuleColor}, 1});
    frame->addElement(frameRect);

    auto* inner = new ui::VGroup;
    inner->setPercentWidth(100);
    inner->setGap(0);
    auto* memoBox = new ui::VGroup;
    memoBox->setPercentWidth(100);
    memoBox->setPercentHeight(100);
    memoBox->setPadding(5, 5, 5, 5);
    MEMO = new ui::TextArea;
    MEMO->setId(u"MEMO"_s);
    MEMO->setPercentWidth(100);
    MEMO->setPrompt(MXML_010.GET());
    memoBox->addElement(MEMO);
    inner->addElement(memoBox);
    inner->addElement(rule());

    auto* reasons = new ui::VGroup;
    reasons->setId(u"reasons"_s);
    reasons->setPercentWidth(100);
    reasons->setPadding(5, 5, 5, 5);
    reasons->setGap(0);
    // Top to bottom; a row's code is what the report carries.
    const std::pair<const char16_t*, const model::LANGModel*> rows[] = {
        {u"7", &MXML_011}, {u"8", &MXML_012}, {u"9", &MXML_013},
        {u"1", &MXML_004}, {u"2", &MXML_005}, {u"3", &MXML_006},
        {u"4", &MXML_007}, {u"5", &MXML_008}, {u"6", &MXML_009},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        m_rows[i] = makeReasonRow(QString::fromUtf16(rows[i].first), *rows[i].second);
        reasons->addElement(m_rows[i]);
    }
    inner->addElement(reasons);
    inner->addElement(rule());

    auto* notice = new ui::Label(MXML_014.GET());
    notice->setId(u"notice"_s);
    notice->setPercentWidth(100);
    notice->setStyle(u"paddingTop"_s, 3);
    notice->setStyle(u"paddingBottom"_s, 3);
    notice->setStyle(u"paddingLeft"_s, 5);
    notice->setStyle(u"paddingRight"_s, 5);
    notice->setStyle(u"color"_s, 0xFF0000);
    inner->addElement(notice);

    frame->addElement(inner);
    REG_GROUP->addElement(frame);
    addElement(REG_GROUP);
}

ui::Component* REPORT_ABUSE_FORM::makeReasonRow(const QString& code, const model::LANGModel& text) {
    auto* row = new ui::HGroup;
    row->setId(u"reason"_s + code);
    row->setPercentWidth(100);
    row->setHeight(28);
    row->setVerticalAlign(ui::VerticalAlign::Middle);

    auto* box = new ui::BitmapImage;
    box->setId(u"IMG"_s + code);
    box->setWidth(24);
    box->setHeight(24);
    box->setSmooth(true);
    box->setSource(ICON_CHECKBOX_NO);
    row->addElement(box);
    auto* label = new ui::Label(text.GET());
    label->setId(u"TYPE"_s + code);
    label->setVerticalCenter(0);
    label->setPercentWidth(100);
    row->addElement(label);

    const int index = code.toInt() - 1;
    ui::BitmapImage** boxes[] = {&IMG1, &IMG2, &IMG3, &IMG4, &IMG5, &IMG6, &IMG7, &IMG8, &IMG9};
    ui::Label** labels[] = {&TYPE1, &TYPE2, &TYPE3, &TYPE4, &TYPE5, &TYPE6, &TYPE7, &TYPE8, &TYPE9};
    *boxes[index] = box;
    *labels[index] = label;

    row->addEventListener(ui::event::kClick, this,
                          [this, code](runtime::Event&) { SELECT_ABUSE(code); });
    return row;
}

void REPORT_ABUSE_FORM::init() {
    auto* bus = Model::getModel();
    bus->addEventListener(Model::CON_127, this, &REPORT_ABUSE_FORM::Handler_CON);
    bus->addEventListener(Model::ACT_127, this, &REPORT_ABUSE_FORM::Handler_ACT);
    bus->addEventListener(Model::ACT_128, this, &REPORT_ABUSE_FORM::Handler_ACT);
    MEMO->setFocus();
}

void REPORT_ABUSE_FORM::removing() {}

// Each showing starts with no reason ticked; the description typed so far stays.
void REPORT_ABUSE_FORM::Handler_CON(runtime::Event& e) {
    comps::Comp::LOADING_CLOSE();
    if (e.type() != Model::CON_127)
        return;
    Model::currentEVENT = Model::CON_127;
    MEMO->setFocus();
    REST_BTN();
}

void REPORT_ABUSE_FORM::REST_BTN() {
    ABUSE = u""_s;
    for (ui::BitmapImage* box : checkBoxes())
        box->setSource(ICON_CHECKBOX_NO);
}

// A choice is replaced by another, never withdrawn.
void REPORT_ABUSE_FORM::SELECT_ABUSE(const QString& code) {
    model::FMS_SOUND::CLICK_START();
    REST_BTN();
    ABUSE = code;
    static const QStringList codes = {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s,
                                      u"6"_s, u"7"_s, u"8"_s, u"9"_s};
    const qsizetype index = codes.indexOf(code);
    if (index >= 0)
        checkBoxes()[std::size_t(index)]->setSource(ICON_CHECKBOX_OK);
}

// The description goes with the report and is emptied at once, whatever the answer.
void REPORT_ABUSE_FORM::REPORT_ABUSE_BTN_CLICK() {
    model::FMS_SOUND::CLICK_START();
    if (ABUSE.isEmpty()) {
        comps::Comp::ALERT1_MSG_OPEN(this, AS_005.GET(), QString());
        return;
    }
    const Value request = member_form::request(ABUSE, MEMO->text());
    MEMO->setText(u""_s);
    comps::Comp::LOADING_OPEN(this);
    Model::setValue(Model::CON_128, request);
}

void REPORT_ABUSE_FORM::Handler_ACT(runtime::Event& e) {
    comps::Comp::LOADING_CLOSE();
    if (e.type() == Model::ACT_127) {
        comps::Comp::ALERT1_MSG_OPEN(this, AS_001.GET(), QString());
        returnFromMemberAction();
    } else if (e.type() == Model::ACT_128) {
        // The reason stays ticked, so the viewer can send again.
        const model::LANGModel& text =
            member_form::refusalNotice(Model::getValue(Model::ACT_128),
                                       {{u"PASSWORD"_s, &AS_002}, {u"RESEND"_s, &AS_003}}, AS_004);
        comps::Comp::ALERT1_MSG_OPEN(this, text.GET(), QString());
    }
}

// The choice and the description stay until the form is shown again.
void REPORT_ABUSE_FORM::BACK_BTN_CLICK() {
    model::FMS_SOUND::CLICK_START();
    Model::setValue(Model::CON_280, Value::null());
}

void REPORT_ABUSE_FORM::DEV(const QString& message) {
    Q_UNUSED(message);
}

} // namespace views
