/*
 * Lets a member choose one of six gifts for a host, add a message and send both after a
 * confirmation. A tap on a cell stores the gift's price code in GIFT_SELECTED, the next button
 * opens the confirmation, and CON_247 then makes the form raise CON_246 with the request. The
 * answer comes back as ACT_254 for success or ACT_255 for a refusal. One form object serves
 * repeated openings, so reset() has to bring back the empty state each time. The order of gifts()
 * ties together the cells, their highlights and the codes.
 */
#include "views/profile/A_GIFT_FORM.h"

#include "comps/Comp.h"
#include "fxg/icons.h"
#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "model/RoomModel.h"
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

// reset() joins the three parts around the host's name and the member's balance: for a host Amy
// and 300 points the line reads 送禮給 : Amy   目前點數300點.
const model::LANGModel A_GIFT_FORM::AS_001A{u""_s, u"送禮給 : "_s, u"送礼给 : "_s};
const model::LANGModel A_GIFT_FORM::AS_001B{u""_s, u"   目前點數"_s, u"   目前点数"_s};
const model::LANGModel A_GIFT_FORM::AS_001C{u""_s, u"點"_s, u"点"_s};
const model::LANGModel A_GIFT_FORM::AS_002{u""_s, u"您贈送禮物已經完成"_s, u"您赠送礼物已经完成"_s};
const model::LANGModel A_GIFT_FORM::AS_003{u""_s, u"送禮失敗 : 會員帳號密碼錯誤請重新登入"_s,
                                           u"送礼失败 : 会员账号密码错误请重新登入"_s};
const model::LANGModel A_GIFT_FORM::AS_004{u""_s, u"送禮失敗 : 每3分鐘只能送一次禮物"_s,
                                           u"送礼失败 : 每3分钟只能送一次礼物"_s};
const model::LANGModel A_GIFT_FORM::AS_005{u""_s, u"送禮失敗 : 點數不足"_s,
                                           u"送礼失败 : 点数不足"_s};
const model::LANGModel A_GIFT_FORM::AS_006{u""_s, u"送禮失敗"_s, u"送礼失败"_s};
const model::LANGModel A_GIFT_FORM::AS_007{u""_s, u"請選擇您要送的禮物再點選[下一步]"_s,
                                           u"请选择您要送的礼物再点选[下一步]"_s};
// The price code is placed between the two parts, so the flowers' confirmation ends in 會扣100點.
const model::LANGModel A_GIFT_FORM::AS_008A{u""_s, u"請確認您要贈送禮物給主持人，會員帳號會扣"_s,
                                            u"请确认您要赠送礼物给主持人，会员账号会扣"_s};
const model::LANGModel A_GIFT_FORM::AS_008B{u""_s, u"點"_s, u"点"_s};
const model::LANGModel A_GIFT_FORM::MXML_001{u""_s, u"贈送禮物"_s, u"赠送礼物"_s};
// The price in each gift label is plain text, independent of the code in gifts() that is confirmed
// and sent. The two have to be changed together.
const model::LANGModel A_GIFT_FORM::MXML_002{u""_s, u"巧克力(50點)"_s, u"巧克力(50点)"_s};
const model::LANGModel A_GIFT_FORM::MXML_003{u""_s, u"鮮花(100點)"_s, u"鲜花(100点)"_s};
const model::LANGModel A_GIFT_FORM::MXML_004{u""_s, u"香水(200點)"_s, u"香水(200点)"_s};
const model::LANGModel A_GIFT_FORM::MXML_005{u""_s, u"手錶(300點)"_s, u"手表(300点)"_s};
const model::LANGModel A_GIFT_FORM::MXML_006{u""_s, u"鑽石(500點)"_s, u"钻石(500点)"_s};
const model::LANGModel A_GIFT_FORM::MXML_007{u""_s, u"您可在此留言給她"_s, u"您可在此留言给她"_s};
const model::LANGModel A_GIFT_FORM::MXML_008{u""_s, u"項鍊(150點)"_s, u"项链(150点)"_s};
const model::LANGModel A_GIFT_FORM::MXML_009{u""_s, u"留言:"_s, u"留言:"_s};

namespace {

// The gifts in grid order: selection code, price code, label and picture.
struct Gift {
    // Doubles as the ID of the gift's cell and, with _BLOCK added, of its highlight, so it has to
    // be unique.
    const char16_t* selection;
    // The price in points as text: it goes into both the confirmation and the request.
    const char16_t* code;
    // Points to one of the form's static texts and does not own it. GET() is called when the cell
    // is built, not when the table is.
    const model::LANGModel* label;
    const char16_t* picture;
};

const std::array<Gift, 6>& gifts() {
    // Created on the first call and then shared. A new order here must be repeated in
    // makeGiftCell() and highlights(), which list the highlight members by position.
    static const std::array<Gift, 6> table = {{
        {u"TYPE_PAY50", u"50", &A_GIFT_FORM::MXML_002, u"assets/gift/ICON_GIFT_CHOCOLATE.png"},
        {u"TYPE_PAY100", u"100", &A_GIFT_FORM::MXML_003, u"assets/gift/ICON_GIFT_FLOWER.png"},
        {u"TYPE_PAY150", u"150", &A_GIFT_FORM::MXML_008, u"assets/gift/ICON_GIFT_NECKLACE.png"},
        {u"TYPE_PAY200", u"200", &A_GIFT_FORM::MXML_004, u"assets/gift/ICON_GIFT_PERFUME.png"},
        {u"TYPE_PAY300", u"300", &A_GIFT_FORM::MXML_005, u"assets/gift/ICON_GIFT_WATCH.png"},
        {u"TYPE_PAY500", u"500", &A_GIFT_FORM::MXML_006, u"assets/gift/ICON_GIFT_DIAMOND.png"},
    }};
    return table;
}

// A dark and a light line next to each other form the grooves between the cells.
constexpr quint32 kGridLine = 0xC0C7D1;
constexpr quint32 kGridLight = 0xFFFFFF;

// One unit thick and stretched over the parent in the other direction; the caller adds the new
// shape to a group.
ui::Rect* line(quint32 colour, bool vertical) {
    auto* rect = new ui::Rect;
    if (vertical) {
        rect->setWidth(1);
        rect->setPercentHeight(100);
    } else {
        rect->setPercentWidth(100);
        rect->setHeight(1);
    }
    rect->setSolidFill(colour);
    return rect;
}

// A rectangle filling its group with a gradient from `top` to `bottom`.
ui::Rect* verticalGradient(quint32 top, quint32 bottom) {
    auto* rect = new ui::Rect;
    rect->setLeft(0);
    rect->setRight(0);
    rect->setTop(0);
    rect->setBottom(0);
    rect->setFill(ui::LinearGradient{90, {{top}, {bottom}}});
    return rect;
}

// The host's name from the first list that holds it with a name: the main list, then the
// favourites, then the hosts paid for.
QString hostName(const QString& aid) {
    QString name;
    for (const auto* list : {&Model::FMS_LIST_DATA, &Model::FMS_MY_DATA, &Model::FMS_TRADE_DATA}) {
        // The name is tested, not whether the host was found: a list that holds the host with an
        // empty name still lets the next list be tried.
        if (!name.isEmpty())
            break;
        const model::RoomList& rows = *list->get();
        for (int i = 0; i < rows.length(); ++i) {
            const auto row = rows.getItemAt(i);
            // Null rows are skipped. The comparison is the runtime's loose one and not an exact
            // match of strings.
            if (row && Value(row->AID).looseEquals(Value(aid))) {
                name = row->NAME;
                // Ends the search of this list at the first matching row, even if its name is
                // empty.
                break;
            }
        }
    }
    // Stays empty when none of the three lists can name the host; the headline then shows nothing
    // between its label and the balance.
    return name;
}

} // namespace

A_GIFT_FORM::A_GIFT_FORM() {
    // The controls are created before the listeners are added, because init() goes on to reset(),
    // which writes to GIFT_POINT, MEMO and the highlights.
    buildActionBarContent();
    buildBody();
    addEventListener(ui::event::kCreationComplete, this, [this](runtime::Event&) { init(); });
    addEventListener(ui::event::kRemove, this, [this](runtime::Event&) { removing(); });
}

A_GIFT_FORM::~A_GIFT_FORM() = default;

void A_GIFT_FORM::buildActionBarContent() {
    BTN_MENU = account::makeBackButton(this, [this] { BACK_BTN_CLICK(); });
    navigationContent()->addElement(BTN_MENU);

    // The title takes what the two buttons leave of the form's width.
    TITLE = member_form::addTitle(this, MXML_001.GET(), 125);
    // The caption is a literal and so does not change with the language. The button leads to the
    // confirmation and sends nothing itself.
    BTN_NEXT = account::makeNextButton(this, u"下一步"_s, [this] { A_GIFT_BTN_CLICK(); });
    actionContent()->addElement(BTN_NEXT);
}

void A_GIFT_FORM::buildBody() {
    auto* body = new ui::VGroup;
    body->setId(u"body"_s);
    body->setPercentWidth(100);
    body->setGap(0);

    GIFT_POINT = new ui::Label;
    GIFT_POINT->setId(u"GIFT_POINT"_s);
    GIFT_POINT->setPercentWidth(100);
    GIFT_POINT->setStyle(u"paddingTop"_s, 12);
    GIFT_POINT->setStyle(u"paddingLeft"_s, 10);
    GIFT_POINT->setStyle(u"paddingBottom"_s, 10);
    GIFT_POINT->setStyle(u"paddingRight"_s, 10);
    GIFT_POINT->setStyle(u"fontSize"_s, 18);
    GIFT_POINT->setStyle(u"color"_s, 0xCC0066);
    GIFT_POINT->setStyle(u"textAlign"_s, u"center"_s);
    GIFT_POINT->setStyle(u"verticalAlign"_s, u"middle"_s);
    GIFT_POINT->setStyle(u"backgroundColor"_s, 0xEDEDED);
    body->addElement(GIFT_POINT);
    body->addElement(makeMemoBox());
    body->addElement(line(0x7C8FB5, false));
    body->addElement(makeGiftGrid());
    addElement(body);
}

ui::Component* A_GIFT_FORM::makeMemoBox() {
    auto* box = new ui::Group;
    box->setId(u"memoBox"_s);
    box->setPercentWidth(100);
    // Added before the column so that it lies behind the label and the text field; with all four
    // edges at 0 it follows the height the column gives the box.
    auto* background = new ui::Rect;
    background->setLeft(0);
    background->setRight(0);
    background->setTop(0);
    background->setBottom(0);
    background->setSolidFill(0xAFB8CA);
    box->addElement(background);

    auto* column = new ui::VGroup;
    column->setPercentWidth(100);
    column->setGap(0);
    column->setPadding(5, 5, 5, 5);
    auto* label = new ui::Label(MXML_009.GET());
    label->setStyle(u"paddingBottom"_s, 2);
    column->addElement(label);
    MEMO = new ui::TextArea;
    MEMO->setId(u"MEMO"_s);
    MEMO->setPercentWidth(100);
    MEMO->setHeight(90);
    // The prompt is only a hint and not part of the text, so an untouched field sends an empty
    // message.
    MEMO->setPrompt(MXML_007.GET());
    column->addElement(MEMO);
    box->addElement(column);
    return box;
}

ui::Component* A_GIFT_FORM::makeGiftGrid() {
    auto* grid = new ui::VGroup;
    grid->setId(u"giftGrid"_s);
    grid->setPercentWidth(100);
    grid->setGap(0);
    grid->addElement(line(kGridLine, false));
    // A row shows three gifts counted from its first index: 0 to 2 here and 3 to 5 in the second
    // row.
    grid->addElement(makeGiftRow(0));
    grid->addElement(line(kGridLine, false));
    grid->addElement(line(kGridLight, false));
    grid->addElement(makeGiftRow(3));
    grid->addElement(line(kGridLine, false));
    return grid;
}

ui::Component* A_GIFT_FORM::makeGiftRow(int firstGift) {
    auto* row = new ui::Group;
    row->setPercentWidth(100);
    // The gradient goes in first so that the cells, with their highlights, are drawn over it.
    row->addElement(verticalGradient(0xDEE2E9, 0xC4CBD6));
    auto* cells = new ui::HGroup;
    cells->setPercentWidth(100);
    cells->setGap(0);
    cells->setVerticalAlign(ui::VerticalAlign::Middle);
    // The shares 33, 34 and 33 add up to the full width, with the middle cell taking the odd
    // percent.
    cells->addElement(makeGiftCell(firstGift, 33));
    cells->addElement(line(kGridLine, true));
    cells->addElement(line(kGridLight, true));
    cells->addElement(makeGiftCell(firstGift + 1, 34));
    cells->addElement(line(kGridLine, true));
    cells->addElement(line(kGridLight, true));
    cells->addElement(makeGiftCell(firstGift + 2, 33));
    row->addElement(cells);
    return row;
}

ui::Component* A_GIFT_FORM::makeGiftCell(int index, double percentWidth) {
    // The index is not checked, so it has to be between 0 and 5. makeGiftRow() keeps to that as
    // long as it is given 0 or 3.
    const Gift& gift = gifts()[std::size_t(index)];
    auto* cell = new ui::Group;
    cell->setId(QString::fromUtf16(gift.selection));
    cell->setPercentWidth(percentWidth);

    ui::Rect* highlight = verticalGradient(0xAAB8D0, 0xCAD7EE);
    highlight->setId(QString::fromUtf16(gift.selection) + u"_BLOCK"_s);
    // Hidden until SELECT_GIFT() shows it. It is added before the picture and the label so that it
    // lies beneath them.
    highlight->setVisible(false);
    cell->addElement(highlight);
    // Holds the addresses of the members, so the assignment below fills the member that belongs to
    // the index: index 2 sets TYPE_PAY150_BLOCK. The order must be that of gifts().
    ui::Rect** blocks[] = {&TYPE_PAY50_BLOCK,  &TYPE_PAY100_BLOCK, &TYPE_PAY150_BLOCK,
                           &TYPE_PAY200_BLOCK, &TYPE_PAY300_BLOCK, &TYPE_PAY500_BLOCK};
    *blocks[index] = highlight;

    auto* column = new ui::VGroup;
    column->setPercentWidth(100);
    column->setPaddingTop(10);
    column->setPaddingBottom(12);
    column->setHorizontalAlign(ui::HorizontalAlign::Center);
    column->setVerticalAlign(ui::VerticalAlign::Middle);
    auto* picture = new ui::BitmapImage;
    picture->setSource(ui::ImageSource::bitmap(QString::fromUtf16(gift.picture)));
    column->addElement(picture);
    auto* label = new ui::Label(gift.label->GET());
    label->setStyle(u"fontSize"_s, 12);
    column->addElement(label);
    cell->addElement(column);

    // The listener keeps its own copy of this string, because it runs long after this function has
    // returned.
    const QString selection = QString::fromUtf16(gift.selection);
    cell->addEventListener(ui::event::kClick, this,
                           [this, selection](runtime::Event&) { SELECT_GIFT(selection); });
    m_cells[std::size_t(index)] = cell;
    return cell;
}

std::array<ui::Rect*, 6> A_GIFT_FORM::highlights() const {
    // Same order as gifts(), since SELECT_GIFT() uses the table's index here. The pointers are set
    // by makeGiftCell(), so the body must be built before this is called.
    return {TYPE_PAY50_BLOCK,  TYPE_PAY100_BLOCK, TYPE_PAY150_BLOCK,
            TYPE_PAY200_BLOCK, TYPE_PAY300_BLOCK, TYPE_PAY500_BLOCK};
}

// The first opening reaches no form (the form is made because the home view shows it), so the
// form prepares itself here; later openings are prepared by its own CON_245 listener.
void A_GIFT_FORM::init() {
    auto* bus = Model::getModel();
    bus->addEventListener(Model::ACT_254, this, &A_GIFT_FORM::Handler_ACT);
    bus->addEventListener(Model::ACT_255, this, &A_GIFT_FORM::Handler_ACT);
    bus->addEventListener(Model::CON_245, this, &A_GIFT_FORM::Handler_CON);
    bus->addEventListener(Model::CON_247, this, &A_GIFT_FORM::Handler_CON);
    // Comes last, when the listeners are in place, and does for the first opening what CON_245
    // does for later ones.
    reset();
}

// Nothing is undone on removal: the CON_245 listener has to remain, or the next opening would not
// reach reset().
void A_GIFT_FORM::removing() {}

void A_GIFT_FORM::reset() {
    Model::currentEVENT = Model::CON_245;
    // PUT_DATA must already hold the chosen host's AID when the form is opened, because the name
    // is looked up from it here. The balance is read at the same moment and is not updated while
    // the form stays open.
    GIFT_POINT->setText(AS_001A.GET() + hostName(Model::PUT_DATA) + AS_001B.GET() +
                        Value(Model::USER->UP2_AC).asText() + AS_001C.GET());
    // Cleared along with the highlights, so that a choice from the previous opening cannot be
    // confirmed unseen for another host.
    GIFT_SELECTED = u""_s;
    REST_BTN();
    MEMO->setText(u""_s);
    MEMO->setFocus();
}

void A_GIFT_FORM::REST_BTN() {
    // Only the display is cleared; GIFT_SELECTED keeps its value, which is why reset() empties it
    // separately.
    for (ui::Rect* highlight : highlights())
        highlight->setVisible(false);
}

// A gift stays chosen until another is chosen or the form is opened again.
void A_GIFT_FORM::SELECT_GIFT(const QString& code) {
    model::FMS_SOUND::CLICK_START();
    // All highlights are hidden first, so that at most one is visible afterwards.
    REST_BTN();
    const auto& table = gifts();
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The parameter is the selection code, but the price code is what gets stored: TYPE_PAY150
        // matches index 2, sets GIFT_SELECTED to 150 and shows the third highlight.
        if (code == QStringView(table[i].selection)) {
            GIFT_SELECTED = QString::fromUtf16(table[i].code);
            highlights()[i]->setVisible(true);
            return;
        }
    }
}

// The confirmation names the points the gift costs; a message is not required.
void A_GIFT_FORM::A_GIFT_BTN_CLICK() {
    model::FMS_SOUND::CLICK_START();
    // An empty choice stops here with a notice, so the confirmation never opens without a price to
    // name.
    if (GIFT_SELECTED.isEmpty()) {
        comps::Comp::ALERT1_MSG_OPEN(this, AS_007.GET(), QString());
        return;
    }
    // Nothing is sent yet; the request follows when CON_247 arrives.
    comps::Comp::ALERT_GIFT_CONFORM_MSG_OPEN(this, AS_008A.GET() + GIFT_SELECTED + AS_008B.GET());
}

void A_GIFT_FORM::Handler_CON(runtime::Event& e) {
    const QString& type = e.type();
    // A later opening of the form: the previous choice and message are dropped and the headline is
    // written for the new host.
    if (type == Model::CON_245) {
        reset();
    } else if (type == Model::CON_247) {
        // Each confirmation sends its own request; the service refuses a gift sent again too
        // soon.
        const Value request = member_form::request(GIFT_SELECTED, MEMO->text());
        // Opened before CON_246 is raised, so that even an immediate answer finds the loading
        // display there to close. The request above already holds the gift and the message as they
        // were at this confirmation.
        comps::Comp::LOADING_OPEN(this);
        Model::setValue(Model::CON_246, request);
    }
}

void A_GIFT_FORM::Handler_ACT(runtime::Event& e) {
    // Both events that reach this handler end a request, so the loading display is closed before
    // looking at which one it is.
    comps::Comp::LOADING_CLOSE();
    if (e.type() == Model::ACT_254) {
        // The notice stays over whatever screen the way back leads to.
        comps::Comp::ALERT1_MSG_OPEN(this, AS_002.GET(), QString());
        Model::setValue(Model::CON_280, Value::null());
    } else if (e.type() == Model::ACT_255) {
        // The choice and the message stay, so the member can confirm again.
        const model::LANGModel& text = member_form::refusalNotice(
            Model::getValue(Model::ACT_255),
            {{u"PASSWORD"_s, &AS_003}, {u"RESEND"_s, &AS_004}, {u"AC"_s, &AS_005}}, AS_006);
        // The notice follows the reason held under ACT_255: AC, for example, is paired with the
        // text for too few points. Unlike after a success, the form stays open.
        comps::Comp::ALERT1_MSG_OPEN(this, text.GET(), QString());
    }
}

// The form keeps its state; the next opening resets it.
void A_GIFT_FORM::BACK_BTN_CLICK() {
    // Leaves without raising CON_246, so a gift that was chosen but not confirmed is not sent.
    model::FMS_SOUND::CLICK_START();
    returnFromMemberAction();
}

} // namespace views
