/*
 * Shows the member's data as a list of rows and sends the command belonging to the row that is
 * tapped. The constructor describes the rows in a local table, builds them through makeRow and
 * stores the labels and highlights in the members. CON_150 reaches Handler_CON, which has fillRows
 * copy Model::USER into the labels, at once and once more after a delay. Model::PUT is the shared
 * note of where to return: a tap writes it, and the back button reads it.
 */
#include "views/accounts/UID_SETUP_FORM.h"

#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "ui/controls/button.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

const model::LANGModel UID_SETUP_FORM::MXML_001{u""_s, u"會員資料設定"_s, u"会员数据设定"_s};
const model::LANGModel UID_SETUP_FORM::MXML_002{u""_s, u"網名"_s, u"网名"_s};
const model::LANGModel UID_SETUP_FORM::MXML_003{u""_s, u"剩餘點數"_s, u"剩余点数"_s};
const model::LANGModel UID_SETUP_FORM::MXML_004{u""_s, u"性別"_s, u"性别"_s};
const model::LANGModel UID_SETUP_FORM::MXML_005{u""_s, u"登入密碼"_s, u"登入密码"_s};
const model::LANGModel UID_SETUP_FORM::MXML_006{u""_s, u"電話"_s, u"电话"_s};
const model::LANGModel UID_SETUP_FORM::MXML_007{u"E-MAIL"_s, u"電子信箱"_s, u"电子信箱"_s};

namespace {

// Place of a row in the panel; it decides which sides of the highlight are inset and which corners
// are rounded.
enum class Edge { First, Middle, Last };

// What the constructor needs from a finished row: the group to put into the list, and the two
// parts that members point to afterwards.
struct RowParts {
    ui::Group* row;
    ui::Label* value;
    ui::Rect* highlight;
};

// One row: the highlight below (inside the panel's border, with the panel's rounding at the
// first and last row), the caption, the value and the arrow above.
RowParts makeRow(QObject* context, const QString& id, const QString& caption, const QString& value,
                 Edge edge, const QString& command) {
    // The ids derive from the one given: "SET_TEL" names the value label, "SET_TEL_BACK" the
    // highlight and "SET_TEL_ROW" the content.
    auto* highlight = new ui::Rect;
    highlight->setId(id + u"_BACK"_s);
    highlight->setLeft(1);
    highlight->setRight(1);
    // The inset of 1 at top or bottom is needed just where the row touches the panel's border. A
    // middle row gets 0 for both, so its highlight fills the full height of the row.
    highlight->setTop(edge == Edge::First ? 1 : 0);
    highlight->setBottom(edge == Edge::Last ? 1 : 0);
    highlight->setSolidFill(0xBEDBF1);
    if (edge == Edge::First)
        highlight->setCornerRadii({4, 4, 0, 0});
    else if (edge == Edge::Last)
        highlight->setCornerRadii({0, 0, 4, 4});
    highlight->setVisible(false);

    auto* captionLabel = new ui::Label(caption);
    captionLabel->setPercentWidth(30);
    auto* valueLabel = new ui::Label(value);
    valueLabel->setId(id);
    valueLabel->setPercentWidth(70);
    valueLabel->setStyle(u"color"_s, 0x1B55AD);
    auto* arrow = new ui::BitmapImage;
    arrow->setSource(ui::ImageSource::bitmap(u"assets/arrow.png"_s));
    arrow->setSmooth(true);

    auto* content = new ui::HGroup;
    content->setId(id + u"_ROW"_s);
    content->setPercentWidth(100);
    content->setPercentHeight(100);
    content->setPadding(9, 16, 5, 12);
    content->addElement(captionLabel);
    content->addElement(valueLabel);
    content->addElement(arrow);
    content->addEventListener(ui::event::kMouseDown, context,
                              [highlight](runtime::Event&) { highlight->setVisible(true); });
    content->addEventListener(ui::event::kMouseOut, context,
                              [highlight](runtime::Event&) { highlight->setVisible(false); });
    // The command is captured by value. The parameter refers to the constructor's local table,
    // which is gone by the time a row is tapped.
    content->addEventListener(ui::event::kClick, context, [command](runtime::Event&) {
        model::FMS_SOUND::CLICK_START();
        // PUT is set before the command goes out, so that listeners already find it.
        // UID_UPDATE_NAME_FORM reads it after a successful change and comes back here with
        // CON_150.
        Model::PUT = u"FMS_SETUP"_s;
        Model::setValue(command, Value::null());
    });

    auto* row = new ui::Group;
    row->setPercentWidth(100);
    // The highlight is added first so that it lies beneath the content; in the other order it
    // would cover the texts while lit.
    row->addElement(highlight);
    row->addElement(content);
    return {row, valueLabel, highlight};
}

} // namespace

UID_SETUP_FORM::UID_SETUP_FORM() {
    account::addFormFrame(
        this, MXML_001.GET(), 140, [this] { BACK_BTN_CLICK(); }, BTN_MENU, TITLE);

    // Each entry ties a row to its command and to the members that receive its parts. Name and sex
    // share CON_142, phone and e-mail share CON_145, because one form edits both items of a pair.
    // A null valueLabel means that no member keeps the label: the password text is set once and
    // not refilled. The member for the SET_NAME highlight is called SET_NICKNAME_BACK.
    const struct {
        QString id;
        const model::LANGModel& caption;
        QString value;
        QString command;
        ui::Label** valueLabel;
        ui::Rect** highlight;
    } rows[] = {
        {u"SET_NAME"_s, MXML_002, u""_s, Model::CON_142, &SET_NAME, &SET_NICKNAME_BACK},
        {u"SET_POINT"_s, MXML_003, u""_s, Model::CON_230, &SET_POINT, &SET_POINT_BACK},
        {u"SET_SEX"_s, MXML_004, u""_s, Model::CON_142, &SET_SEX, &SET_SEX_BACK},
        // The password itself is never shown.
        {u"SET_PASSWORD"_s, MXML_005, u"********"_s, Model::CON_117, nullptr, &SET_PASSWORD_BACK},
        {u"SET_TEL"_s, MXML_006, u""_s, Model::CON_145, &SET_TEL, &SET_TEL_BACK},
        {u"SET_EMAIL"_s, MXML_007, u""_s, Model::CON_145, &SET_EMAIL, &SET_EMAIL_BACK},
    };
    ui::VGroup* list = nullptr;
    ui::Group* panel = account::makePanel(6, list);
    const int count = int(std::size(rows));
    for (int i = 0; i < count; ++i) {
        const auto& r = rows[i];
        // With six rows, index 0 is First, 1 to 4 are Middle and 5 is Last. The position in the
        // table decides, so entries can be moved or added without touching this.
        const Edge edge = i == 0 ? Edge::First : i == count - 1 ? Edge::Last : Edge::Middle;
        const RowParts parts = makeRow(this, r.id, r.caption.GET(), r.value, edge, r.command);
        if (r.valueLabel)
            *r.valueLabel = parts.value;
        *r.highlight = parts.highlight;
        // A separator goes before every row but the first: six rows get five.
        if (i > 0)
            list->addElement(account::makeSeparator());
        list->addElement(parts.row);
    }

    auto* content = new ui::VGroup;
    content->setId(u"content"_s);
    content->setPercentWidth(100);
    content->setHorizontalCenter(0);
    content->setPadding(10, 12, 10, 0);
    content->addElement(panel);
    addElement(content);

    addEventListener(ui::event::kCreationComplete, this, [this](runtime::Event&) { init(); });
    addEventListener(ui::event::kRemove, this, [this](runtime::Event&) { removing(); });
}

// Prepares the sex labels before subscribing, since fillRows looks them up. The rows themselves
// are filled by Handler_CON, not here.
void UID_SETUP_FORM::init() {
    A_SEX_DATA = {{u"1"_s, u"男性"_s}, {u"0"_s, u"女性"_s}, {u"A"_s, u"T"_s},
                  {u"B"_s, u"P"_s},    {u"C"_s, u"0號"_s},  {u"D"_s, u"1號"_s}};
    Model::getModel()->addEventListener(Model::CON_150, this, &UID_SETUP_FORM::Handler_CON);
}

// The screen's only listener serves its whole life: nothing to remove.
void UID_SETUP_FORM::removing() {}

void UID_SETUP_FORM::Handler_CON(runtime::Event& e) {
    if (e.type() != Model::CON_150)
        return;
    Model::currentEVENT = Model::CON_150;
    fillRows();
    // The second pass reads Model::USER afresh after 1500 ms, so it shows the values held at that
    // moment and not those of the first pass.
    m_refills.start(kRefillDelayMs, [this] { fillRows(); });
}

// Needs a valid Model::USER, which is dereferenced without a test. A sex code missing from
// A_SEX_DATA gives an empty label, because QHash::value returns a default QString for an unknown
// key.
void UID_SETUP_FORM::fillRows() {
    const model::UserModel& user = *Model::USER;
    SET_NAME->setText(user.NAME);
    SET_POINT->setText(Value(user.UP2_AC).asText());
    SET_SEX->setText(A_SEX_DATA.value(user.SEX));
    SET_TEL->setText(user.TEL);
    SET_EMAIL->setText(user.EMAIL);
}

void UID_SETUP_FORM::BACK_BTN_CLICK() {
    model::FMS_SOUND::CLICK_START();
    // A row tap writes "FMS_SETUP" into the same PUT, so after one this test fails and back sends
    // CON_130, unless PUT has been set again. The return keeps CON_130 from following the way into
    // the room.
    if (Model::PUT == u"FMS_CHAT_FRAM") {
        account::returnToRoom();
        return;
    }
    Model::setValue(Model::CON_130, Value::null());
}

} // namespace views
