/*
 * Shows a fixed list of rules as rich text in a scrolling page and leads back with CON_126. The
 * constructor nests the parts from the inside out: the text and the button row go into OBJ, OBJ
 * into GG, and GG becomes the viewport of SCROLL. At creation complete init turns the rules into
 * markup and hands it to RT. The page listens to nothing on the model, so it has no clean-up on
 * removal.
 */
#include "views/accounts/UID_REG_FORM_CONFORM.h"

#include "comps/HButton.h"
#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "ui/controls/button.h"
#include "ui/controls/scroller.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"
#include "ui/text/rich_text.h"
#include "views/accounts/account_form_parts.h"

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views {

namespace {

// The list is a function-local static: it is built on the first call and then reused, so the
// returned reference stays valid for later calls. The wording is fixed in Traditional Chinese and
// does not go through LANGModel.
const QStringList& rules() {
    static const QStringList items = {
        u"KORVA為協助網友擁有自己之論壇，特提供本項服務，本服務一律免費。"_s,
        u"免費論壇之主機、線路及程式皆由KORVA提供。"_s,
        u"站長可以自行修改版型、論壇 logo 等。"_s,
        u"大量申請論壇以宣傳同類網站者，一經發現即予關閉。"_s,
        u"論壇不得以廣告為目的經營，例如以搜尋引擎優化或大量連結引導讀者至站長自己的網站。"_s,
        u"論壇內容或程式碼中過多、重複或無關的關鍵字，視同搜尋引擎優化。"_s,
        u"在規範之內，站長可以放置廣告，例如友站連結。"_s,
        u"免費論壇服務不得有償轉售給第三者，一經發現即予關閉。"_s,
        u"內容（連結在內）不得含有色情圖片或影片、盜版軟體、盜版音樂或影片，或其他違法內容。"_s,
        u"站長不得販售法律禁止或違反善良風俗之商品；經檢舉即停止服務，站長須負一切責任。"_s,
        u"內容不得含有非法私人遊戲伺服器之資訊（下載位址、登入位址、架設教學）；遊戲討論及公會不在此限。"_s,
    };
    return items;
}

} // namespace

// No white space between the tags: the rich text keeps every character it is given, and a line
// break there would stand as an empty line between the items.
ui::RichTextMarkup UID_REG_FORM_CONFORM::htmlTextAsHTML() {
    ui::RichTextBuilder html;
    html.markup(u"<font size='12'><ul>");
    // Tags go in through markup() and the wording through text(), which keeps the two apart.
    // Eleven rules give eleven list items inside one list; a rule added to rules() appears here
    // without further change.
    for (const QString& rule : rules())
        html.markup(u"<li>").text(rule).markup(u"</li>");
    html.markup(u"</ul></font>");
    return html.build();
}

UID_REG_FORM_CONFORM::UID_REG_FORM_CONFORM() {
    // The text is black: on the application's black background it could not be read, so the
    // page lies on white, as a container without a colour of its own does.
    setStyle(u"backgroundColor"_s, 0xFFFFFF);
    BTN_MENU = account::makeBackButton(this, [this] { BACK_BTN_CLICK(); });
    navigationContent()->addElement(BTN_MENU);
    TITLE = new ui::Label(u"服務條款"_s);
    TITLE->setId(u"TITLE"_s);
    TITLE->setPercentWidth(100);
    TITLE->setStyle(u"fontWeight"_s, u"bold"_s);
    TITLE->setStyle(u"fontSize"_s, 18);
    TITLE->setStyle(u"paddingTop"_s, 3);
    // White works here because the title goes into the action bar's title area and not onto the
    // white page set up above.
    TITLE->setStyle(u"color"_s, 0xFFFFFF);
    TITLE->setStyle(u"textAlign"_s, u"center"_s);
    titleContent()->addElement(TITLE);

    RT = new ui::RichText;
    RT->setId(u"RT"_s);
    RT->setPercentWidth(100);

    BACK_BTN = account::makeBlueButton(u"BACK_BTN"_s, u"返回"_s);
    BACK_BTN->setStyle(u"fontSize"_s, 18);
    BACK_BTN->setStyle(u"fontWeight"_s, u"bold"_s);
    // This button and the one in the action bar call the same method, so both ways out behave
    // alike.
    BACK_BTN->addEventListener(ui::event::kClick, this,
                               [this](runtime::Event&) { BACK_BTN_CLICK(); });
    auto* centred = new ui::HGroup;
    centred->setPercentWidth(100);
    centred->setHorizontalCenter(0);
    centred->setStyle(u"textAlign"_s, u"center"_s);
    centred->addElement(BACK_BTN);
    // The button row is part of the scrolled content, below the text, so the reader meets it at
    // the end of the rules. The button in the action bar stays outside the scroller.
    auto* buttonRow = new ui::Group;
    buttonRow->setPercentWidth(100);
    buttonRow->addElement(centred);

    OBJ = new ui::VGroup;
    OBJ->setId(u"OBJ"_s);
    OBJ->setPercentWidth(100);
    OBJ->setGap(0);
    OBJ->setPaddingTop(5);
    OBJ->setPaddingRight(5);
    OBJ->setStyle(u"contentBackgroundColor"_s, 0x9988FF);
    OBJ->addElement(RT);
    OBJ->addElement(buttonRow);

    GG = new ui::Group;
    GG->setId(u"GG"_s);
    GG->setPercentWidth(100);
    GG->setPercentHeight(100);
    GG->addElement(OBJ);

    // The four offsets of 2 tie the scroller to the edges of the page, so it follows the page's
    // size.
    SCROLL = new ui::Scroller;
    SCROLL->setId(u"SCROLL"_s);
    SCROLL->setLeft(2);
    SCROLL->setRight(2);
    SCROLL->setTop(2);
    SCROLL->setBottom(2);
    SCROLL->setVerticalScrollPolicy(ui::Scroller::ScrollPolicy::On);
    // With horizontal scrolling off, a line wider than the page could not be reached; RT and the
    // groups around it therefore take 100 percent of the width.
    SCROLL->setHorizontalScrollPolicy(ui::Scroller::ScrollPolicy::Off);
    SCROLL->setViewport(GG);
    addElement(SCROLL);

    addEventListener(ui::event::kCreationComplete, this, [this](runtime::Event&) { init(); });
}

// One call is enough, since the rules do not change while the program runs.
void UID_REG_FORM_CONFORM::init() {
    RT->setMarkup(htmlTextAsHTML());
}

void UID_REG_FORM_CONFORM::BACK_BTN_CLICK() {
    model::FMS_SOUND::CLICK_START();
    Model::setValue(Model::CON_126, Value::null());
}

} // namespace views
