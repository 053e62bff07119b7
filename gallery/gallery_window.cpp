/*
 * Shows the toolkit's controls, the skins and the artwork side by side in one window. The
 * constructor fills the sample rows, adds a backdrop and then lays six columns over it from left
 * to right; each column comes from its own build method, which returns a new element tree for the
 * constructor to add. Small helpers make the repeated parts, such as headings, backdrops, rows and
 * scaled pictures. Many elements get an id, by which they can be told apart. The list reads its
 * rows from a member of the window, so those rows must outlive it.
 */
#include "gallery/gallery_window.h"

#include "comps/HALERT_Button.h"
#include "comps/HButton.h"
#include "comps/HTextInputSkinChat.h"
#include "comps/NAVIGATION_CONTENT_BUTTON_SKIN.h"
#include "fxg/artwork.h"
#include "fxg/icons.h"
#include "gallery/notice_screen.h"
#include "ui/controls/busy_indicator.h"
#include "ui/controls/button.h"
#include "ui/controls/button_bar.h"
#include "ui/controls/check_box.h"
#include "ui/controls/item_renderer.h"
#include "ui/controls/list.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/graphics/rect.h"
#include "ui/layout/spacer.h"
#include "ui/mobile/action_bar.h"
#include "ui/mobile/view_navigator.h"
#include "ui/text/label.h"
#include "ui/text/rich_text.h"
#include "ui/text/text_input.h"

using namespace Qt::StringLiterals;
using namespace ui;

namespace gallery {

namespace {

// Backdrop for white artwork and light text; the light one below serves the grey and coloured
// icons.
constexpr quint32 kDarkBar = 0x29303E;
constexpr quint32 kLightBar = 0xE1E4E7;

Label* heading(const QString& text) {
    auto* l = new Label(text);
    l->setStyle(u"fontSize"_s, 13);
    l->setStyle(u"fontWeight"_s, u"bold"_s);
    l->setStyle(u"color"_s, 0x333333);
    return l;
}

// Takes its size from the group it is put in, so it has to be added before the content it lies
// behind.
Rect* background(quint32 color, double alpha = 1) {
    auto* r = new Rect;
    r->setPercentWidth(100);
    r->setPercentHeight(100);
    r->setSolidFill(color, alpha);
    return r;
}

// A group with a solid background and its content laid over it.
Group* onBackground(quint32 color, Component* content) {
    // The group gets no size here; a caller that wants it to span the column sets the percent
    // width on the result.
    auto* g = new Group;
    g->addElement(background(color));
    g->addElement(content);
    return g;
}

VGroup* column(double width, double gap = 8) {
    auto* c = new VGroup;
    c->setWidth(width);
    c->setGap(gap);
    return c;
}

HGroup* row(double gap = 6) {
    auto* r = new HGroup;
    r->setGap(gap);
    r->setVerticalAlign(VerticalAlign::Middle);
    return r;
}

// The sign of w picks the unit: 50 means 50 units, -100 means 100 percent. h has no such second
// meaning and is handed on as it is, kUnset included. Returning B* rather than a base pointer lets
// the caller go on with the members of the concrete button.
template <class B>
B* sized(B* b, const QString& id, double w, double h) {
    b->setId(id);
    if (w > 0)
        b->setWidth(w);
    else
        b->setPercentWidth(-w);
    b->setHeight(h);
    return b;
}

// Shows a button's pressed look without a finger on it.
void showPressed(Button* b) {
    // The button must already have its skin, so callers set the skin style and add the button
    // first. The state is set on the skin alone; the button itself does not count as pressed.
    b->skin()->setCurrentState(u"down"_s);
}

// With w or h left at kUnset that direction is not touched, and the picture keeps the size its
// source gives it.
BitmapImage* picture(const ImageSource& source, double w = kUnset, double h = kUnset) {
    auto* image = new BitmapImage;
    image->setSource(source);
    image->setSmooth(true);
    if (isSet(w))
        image->setWidth(w);
    if (isSet(h))
        image->setHeight(h);
    return image;
}

} // namespace

// The backdrop is added before the columns, and the sample rows are filled before the navigation
// column that shows them is built.
GalleryWindow::GalleryWindow(QWidget* parent)
    : Group(parent) {
    setId(u"gallery"_s);
    setWindowTitle(u"ui-gallery"_s);
    for (const QString& row :
         {u"目前在線主持人"_s, u"我的最愛主持人"_s, u"已消費主持人"_s, u"使用說明"_s})
        m_sampleRows.addItem(row);
    addElement(background(0xF4F5F7));
    auto* content = new HGroup;
    content->setPadding(12, 12, 12, 12);
    content->setGap(16);
    content->addElement(buildScreenColumn());
    content->addElement(buildNavigationColumn());
    content->addElement(buildButtonColumn());
    content->addElement(buildIconColumn());
    content->addElement(buildPrimitiveColumn());
    content->addElement(buildPictureColumn());
    addElement(content);
}

Component* GalleryWindow::buildScreenColumn() {
    auto* c = column(320);
    c->addElement(heading(u"Dialog frame, 320 × 480"_s));
    // The notice builder returns more than the element tree; the column takes just its screen.
    c->addElement(buildNoticeScreen(u"網路連線中斷，請確認網路連接狀態後再試一次。"_s).screen);
    return c;
}

namespace {

// A menu-like row of the sample list: its item's text on the list's colours.
class SampleRow : public ItemRenderer {
public:
    // Sets the fixed look once, when the row is made; the text follows with setData(), which may
    // come again with another item.
    SampleRow() {
        m_label->setStyle(u"color"_s, 0xFFFFFF);
        m_label->setStyle(u"fontWeight"_s, u"bold"_s);
        m_label->setStyle(u"paddingLeft"_s, 10);
        m_label->setStyle(u"paddingTop"_s, 8);
        m_label->setStyle(u"paddingBottom"_s, 8);
        m_label->setPercentWidth(100);
        addElement(m_label);
    }
    void setData(const runtime::Value& data) override {
        // The base class gets the data first, so its own record of the item agrees with the text
        // shown.
        ItemRenderer::setData(data);
        m_label->setText(data.asText());
    }

private:
    // Initialised before the constructor's body runs, which is why the body can style the label
    // straight away.
    Label* m_label = new Label;
};

} // namespace

Component* GalleryWindow::buildNavigationColumn() {
    auto* c = column(320);
    c->addElement(heading(u"ViewNavigator, inputs, list and rich text"_s));
    // The navigator gets a function that makes its view instead of a finished view. The function
    // captures this for the sample rows, so the window has to be alive whenever it runs.
    auto* navigator = new ViewNavigator([this] {
        auto* view = new View;
        view->setTitle(u"登入"_s);
        // The layout stacks the form, the list and the sort bar; the view takes over ownership
        // through the unique_ptr.
        view->setContentLayout(std::make_unique<VerticalLayout>());
        auto* back = new Button;
        back->setId(u"galleryBack"_s);
        back->setWidth(60);
        back->setIcon(ImageSource::graphic<fxg::ICON_BTN_BACK>());
        // The buttons go into the view's own navigation and action content, not straight into a
        // bar.
        view->navigationContent()->addElement(back);
        auto* refresh = new Button;
        refresh->setIcon(ImageSource::graphic<fxg::bar::ICON_BAR_REFRESH_32>());
        view->actionContent()->addElement(refresh);

        auto* form = new VGroup;
        form->setPercentWidth(100);
        form->setPadding(10, 10, 10, 10);
        auto* tabs = new ButtonBar;
        tabs->setId(u"buttonBar"_s);
        tabs->setPercentWidth(100);
        tabs->setHeight(30);
        tabs->setStyle(u"chromeColor"_s, kDarkBar);
        tabs->setStyle(u"color"_s, 0xFFFFFF);
        tabs->setStyle(u"fontSize"_s, 11);
        // The entries are set before the selection, so index 1 already stands for the second tab.
        tabs->setItems({{u"主持人列表"_s, {}}, {u"我的最愛"_s, {}}, {u"已消費主持人"_s, {}}});
        tabs->setRequireSelection(true);
        tabs->setSelectedIndex(1);
        form->addElement(tabs);
        auto* input = new TextInput;
        input->setId(u"chatInput"_s);
        input->setPercentWidth(100);
        // The skin is chosen through a style, so the input stays an ordinary TextInput and only
        // its look changes.
        input->setStyle(u"skinClass"_s,
                        QVariant::fromValue(SkinClass::of<comps::HTextInputSkinChat>()));
        input->setPrompt(u"請輸入數字或英文"_s);
        form->addElement(input);
        auto* password = new TextInput;
        password->setPercentWidth(100);
        // The password look is a switch on the same control; the text itself is set as usual.
        password->setDisplayAsPassword(true);
        password->setText(u"secret"_s);
        form->addElement(password);
        auto* agree = new CheckBox(u"同意服務條款"_s);
        agree->setId(u"checkBox"_s);
        agree->setSelected(true);
        form->addElement(agree);
        auto* rich = new RichText;
        rich->setId(u"richText"_s);
        rich->setPercentWidth(100);
        rich->setStyle(u"backgroundColor"_s, 0xF9EBFA);
        // The pieces are not complete elements on their own: the size 12 font opened before the
        // number is closed by the piece after it, and the last piece closes both the green font
        // and the outer one. Tags go through markup() and the changing values, name and number,
        // through text(), so keep new values on that side.
        rich->setMarkup(RichTextBuilder()
                            .markup(u"<font size='15' color='#000000'>")
                            .text(u"小美"_s)
                            .markup(u"<font size='12' color='#656565'>(")
                            .text(u"10234"_s)
                            .markup(u")</font>, 22歲, 台北市<BR><B>目前上線狀態 : </B>")
                            .markup(u"<font color='#037300'>在線</font></font>")
                            .build());
        form->addElement(rich);
        view->addElement(form);

        auto* list = new List;
        list->setId(u"list"_s);
        list->setPercentWidth(100);
        list->setHeight(120);
        list->setStyle(u"contentBackgroundColor"_s, 0x313949);
        // Two colours for alternating rows; the first equals the list's background, so even rows
        // blend into the empty area.
        list->setStyle(u"alternatingItemColors"_s, QVariantList{0x313949, 0x3C4455});
        list->setStyle(u"selectionColor"_s, 0x1F242E);
        // A factory, called for a new row object; the row gets its text later through setData().
        list->setItemRenderer([] { return new SampleRow; });
        // The list is handed the address of the window's member, not a list made here, and index 1
        // then picks the second of its four rows.
        list->setDataProvider(&m_sampleRows);
        list->setSelectedIndex(1);
        view->addElement(list);

        auto* sortBar = new ActionBar;
        sortBar->setId(u"sortBar"_s);
        sortBar->setPercentWidth(100);
        // The first entry uses the chosen look of its mark, in white, and the other two the normal
        // grey, so the bar shows a sort order in force.
        const std::pair<QString, ImageSource> sorts[] = {
            {u"編號排序"_s, ImageSource::graphic<fxg::sort::ICON_SORT_AID2_21>()},
            {u"狀態排序"_s, ImageSource::graphic<fxg::sort::ICON_SORT_R4_21>()},
            {u"網名排序"_s, ImageSource::graphic<fxg::sort::ICON_SORT_NAME_21>()}};
        for (const auto& [label, icon] : sorts) {
            auto* b = new Button(label);
            b->setWidth(64);
            b->setIcon(icon);
            b->setStyle(u"fontSize"_s, 10);
            b->setStyle(u"iconPlacement"_s, u"top"_s);
            // The label stands under the icon by the iconPlacement style; this skin draws the
            // button for the bar.
            b->setStyle(
                u"skinClass"_s,
                QVariant::fromValue(SkinClass::of<comps::NAVIGATION_CONTENT_BUTTON_SKIN>()));
            sortBar->actionContent()->addElement(b);
        }
        view->addElement(sortBar);
        return view;
    });
    navigator->setId(u"navigator"_s);
    navigator->setWidth(320);
    navigator->setHeight(480);
    c->addElement(navigator);
    return c;
}

// Buttons cannot be pressed or disabled by just looking at them, so this column puts the up, down
// and disabled looks next to each other.
Component* GalleryWindow::buildButtonColumn() {
    auto* c = column(220);
    c->addElement(heading(u"HButton (chrome 0x3073E4)"_s));
    // Both halves of each pair are QString literals, so the three pairs have one type, which the
    // braced list in the loop needs.
    for (const auto& [id, label] :
         {std::pair{u"hbuttonUp"_s, u"登入"_s}, std::pair{u"hbuttonDown"_s, u"按下"_s},
          std::pair{u"hbuttonDisabled"_s, u"停用"_s}}) {
        // -100 asks for the full width of the column, 40 is the height in units.
        auto* b = sized(new comps::HButton, id, -100, 40);
        b->setLabel(label);
        b->setStyle(u"chromeColor"_s, 0x3073E4);
        b->setStyle(u"color"_s, 0xFFFFFF);
        b->setStyle(u"fontSize"_s, 18);
        c->addElement(b);
        // The state is forced after the button has its styles and its place in the column. The ids
        // also decide which button gets which look, so renaming one here means changing the test
        // too.
        if (id == u"hbuttonDown"_s)
            showPressed(b);
        if (id == u"hbuttonDisabled"_s)
            b->setEnabled(false);
    }
    auto* sendRow = row();
    // A plain rectangle takes the place of the input field: it asks for all the width and shares
    // the button's height of 39, so the two line up.
    auto* say = new Rect;
    say->setPercentWidth(100);
    say->setHeight(39);
    say->setSolidFill(0xFFFFFF);
    say->setStroke(Stroke{SolidColor{0x9E9E9E}, 1});
    say->setRadiusX(2);
    sendRow->setPercentWidth(100);
    sendRow->addElement(say);
    auto* send = sized(new comps::HButton, u"sayButton"_s, 50, 39);
    send->setLabel(u"送出"_s);
    send->setStyle(u"borderColor"_s, 0x858993);
    send->setStyle(u"chromeColor"_s, 0x2B6BB3);
    send->setStyle(u"color"_s, 0xFFFFFF);
    send->setStyle(u"fontSize"_s, 13);
    send->setStyle(u"fontWeight"_s, u"bold"_s);
    sendRow->addElement(send);
    c->addElement(onBackground(kLightBar, sendRow));

    c->addElement(heading(u"HALERT_Button"_s));
    auto* alertArea = new VGroup;
    alertArea->setPercentWidth(100);
    alertArea->setPadding(10, 8, 10, 8);
    // One variant serves the five alert buttons below; each stores it under the same style name.
    const auto alertSkin = QVariant::fromValue(SkinClass::of<comps::HALERT_Button>());
    auto* pair = row();
    pair->setPercentWidth(100);
    for (const QString& label : {u"取消"_s, u"確定"_s}) {
        auto* b = new Button(label);
        // Two buttons of 50 percent share the row. They set no colours, unlike the three below, so
        // the pair shows the skin without local ones.
        b->setPercentWidth(50);
        b->setStyle(u"skinClass"_s, alertSkin);
        pair->addElement(b);
    }
    alertArea->addElement(pair);
    for (const auto& [id, label] :
         {std::pair{u"alertUp"_s, u"確認"_s}, std::pair{u"alertDown"_s, u"按下"_s},
          std::pair{u"alertDisabled"_s, u"停用"_s}}) {
        // No height is given, so kUnset goes through sized() and the skin's own height is left to
        // apply.
        auto* b = sized(new Button(label), id, -100, kUnset);
        b->setStyle(u"skinClass"_s, alertSkin);
        b->setStyle(u"chromeColor"_s, 0xD8D8D8);
        b->setStyle(u"color"_s, 0x000000);
        alertArea->addElement(b);
        if (id == u"alertDown"_s)
            showPressed(b);
        if (id == u"alertDisabled"_s)
            b->setEnabled(false);
    }
    auto* alertBox = onBackground(0xEBEBEB, alertArea);
    // The backdrop group has no width of its own, so it is told here to span the column.
    alertBox->setPercentWidth(100);
    c->addElement(alertBox);

    c->addElement(heading(u"Button (theme skin), icons on top"_s));
    auto* plain = new Button(u"Button"_s);
    plain->setId(u"plainButton"_s);
    c->addElement(plain);
    auto* bar = row(0);
    // The colours are set on the row instead of on each button; the buttons below set neither of
    // them.
    bar->setStyle(u"chromeColor"_s, kDarkBar);
    bar->setStyle(u"color"_s, 0xFFFFFF);
    const std::pair<QString, ImageSource> barButtons[] = {
        {u"加入最愛"_s, ImageSource::graphic<fxg::chat::ICON_CHAT_FAV_21>()},
        {u"贈送禮物"_s, ImageSource::graphic<fxg::chat::ICON_CHAT_GIFT_21>()},
        {u"進入包廂"_s, ImageSource::graphic<fxg::chat::ICON_CHAT_GO_21>()}};
    for (const auto& [label, icon] : barButtons) {
        auto* b = new Button(label);
        b->setIcon(icon);
        // Three buttons of 73 with no gap make 219, which just fits the column's 220.
        b->setWidth(73);
        b->setStyle(u"fontSize"_s, 10);
        b->setStyle(u"iconPlacement"_s, u"top"_s);
        bar->addElement(b);
    }
    c->addElement(onBackground(kDarkBar, bar));
    return c;
}

Component* GalleryWindow::buildIconColumn() {
    // Four cells of 44 and three gaps of 4 give a width of 188; a change to the cell size or the
    // number per row has to be made here too.
    auto* c = column(4 * 44 + 3 * 4, 4);
    c->addElement(heading(u"Vector icons (31)"_s));
    HGroup* current = nullptr;
    int n = 0;
    for (const fxg::IconInfo& info : fxg::allIcons()) {
        // Starts a new row at n = 0, 4, 8 and so on, so current is set before its first use. The
        // 31 icons fill seven rows and leave three in the eighth. The heading's 31 is plain text
        // and does not follow the table.
        if (n++ % 4 == 0) {
            current = row(4);
            c->addElement(current);
        }
        auto* cell = new Group;
        // The id carries the qualified class name, for example icon:fxg::ICON_BTN_BACK, so a cell
        // can be found by its icon.
        cell->setId(u"icon:"_s + QString::fromLatin1(info.name));
        cell->setWidth(44);
        cell->setHeight(44);
        cell->addElement(background(info.forDarkBackground ? kDarkBar : kLightBar));
        // No size is passed, so the icon appears at its natural size: a mark of 21 leaves 11.5 on
        // each side of the 44 cell, one of 32 leaves 6.
        BitmapImage* image = picture(info.source);
        image->setHorizontalCenter(0);
        image->setVerticalCenter(0);
        cell->addElement(image);
        current->addElement(cell);
    }
    c->addElement(heading(u"Scaled: 42, 15 and 20 units"_s));
    auto* scaled = row(8);
    // The three sizes match the heading: 42 doubles a mark of 21, 15 shrinks one of 21 as the
    // dialog's close icon does, and 20 shrinks a room control of 32.
    scaled->addElement(onBackground(
        kDarkBar, picture(ImageSource::graphic<fxg::chat::ICON_CHAT_FAV_21>(), 42, 42)));
    scaled->addElement(
        onBackground(0xFE6C00, picture(ImageSource::graphic<fxg::ICON_ALERT_CLOSE>(), 15, 15)));
    scaled->addElement(
        onBackground(kLightBar, picture(ImageSource::graphic<fxg::chat::ICON_CHAT_CAM>(), 20, 20)));
    c->addElement(scaled);
    return c;
}

Component* GalleryWindow::buildPrimitiveColumn() {
    auto* c = column(260);
    c->addElement(heading(u"Rect"_s));
    auto* rects = row(10);
    auto* gradient = new Rect;
    gradient->setId(u"gradientRect"_s);
    gradient->setWidth(90);
    gradient->setHeight(60);
    // Each stop is a colour, an opacity and a position from 0 to 1; the middle one sits halfway.
    gradient->setFill(LinearGradient{45, {{0xFE6C00, 1, 0}, {0xFFD166, 1, 0.5}, {0x3073E4, 1, 1}}});
    // A stroke accepts a gradient as well as a plain colour; these stops leave out the position.
    gradient->setStroke(Stroke{LinearGradient{90, {{0x000000, 0.8}, {0x000000, 0.2}}}, 3});
    // Four different radii, one of them 0, make it visible which corner gets which value.
    gradient->setCornerRadii(CornerRadii{0, 16, 4, 24});
    rects->addElement(gradient);
    auto* rounded = new Rect;
    rounded->setWidth(60);
    rounded->setHeight(60);
    rounded->setSolidFill(0x2B6BB3, 0.6);
    rounded->setRadiusX(12);
    rects->addElement(rounded);
    auto* outline = new Rect;
    outline->setWidth(60);
    outline->setHeight(40);
    // No fill is set on this one, so the backdrop shows through inside the outline.
    outline->setStroke(Stroke{SolidColor{0x646466}, 1});
    outline->setRadiusX(2);
    rects->addElement(outline);
    c->addElement(rects);

    c->addElement(heading(u"Label"_s));
    // The gaps in this text are ideographic spaces, as wide as a character, not ordinary blanks.
    auto* cjk = new Label(u"一對多聊天中　免費視訊　網名排序"_s);
    cjk->setId(u"cjkLabel"_s);
    cjk->setStyle(u"fontSize"_s, 15);
    cjk->setStyle(u"color"_s, 0xD934B4);
    cjk->setStyle(u"fontWeight"_s, u"bold"_s);
    c->addElement(cjk);
    auto* cut = new Label(u"這是一行很長的文字，放不下時以省略號結尾 and so on"_s);
    cut->setId(u"truncatedLabel"_s);
    // Cutting needs both the limit of one line and a bounded width; the text is too long for the
    // 260 units of the column.
    cut->setMaxDisplayedLines(1);
    cut->setPercentWidth(100);
    c->addElement(cut);
    auto* wrapped = new Label(u"影像訊息：主持人目前離線，請稍後再試。The host is offline."_s);
    // The same bounded width without a line limit, so here the text wraps instead.
    wrapped->setPercentWidth(100);
    wrapped->setStyle(u"color"_s, 0x99FF99);
    wrapped->setStyle(u"fontSize"_s, 14);
    wrapped->setStyle(u"backgroundColor"_s, 0x330033);
    wrapped->setStyle(u"backgroundAlpha"_s, 0.85);
    // Given as text because it is a percentage; the paddings next to it are plain numbers.
    wrapped->setStyle(u"lineHeight"_s, u"150%"_s);
    wrapped->setStyle(u"paddingLeft"_s, 5);
    wrapped->setStyle(u"paddingRight"_s, 5);
    c->addElement(wrapped);
    auto* decorated = new Label(u"底線 underline"_s);
    decorated->setStyle(u"textDecoration"_s, u"underline"_s);
    auto* struck = new Label(u"刪除線 strike"_s);
    // Striking through is a flag of its own, while underlining is a value of textDecoration.
    struck->setStyle(u"lineThrough"_s, true);
    auto* decorations = row(12);
    decorations->addElement(decorated);
    decorations->addElement(struck);
    c->addElement(decorations);
    auto* tab = new Label(u"空閒中"_s);
    tab->setPercentWidth(100);
    tab->setStyle(u"paddingTop"_s, 12);
    tab->setStyle(u"paddingBottom"_s, 10);
    tab->setStyle(u"textAlign"_s, u"center"_s);
    tab->setStyle(u"verticalAlign"_s, u"middle"_s);
    tab->setStyle(u"backgroundColor"_s, 0x294A6D);
    tab->setStyle(u"fontWeight"_s, u"bold"_s);
    tab->setStyle(u"color"_s, 0xFFFFFF);
    c->addElement(tab);

    c->addElement(heading(u"BusyIndicator and Spacer"_s));
    auto* spin = row(10);
    spin->setPercentWidth(100);
    auto* busy = new BusyIndicator;
    busy->setId(u"busy"_s);
    busy->setWidth(32);
    busy->setHeight(32);
    busy->setStyle(u"symbolColor"_s, 0x808080);
    spin->addElement(busy);
    spin->addElement(new Spacer);
    // The spacer takes the width left over and pushes the second indicator to the far end. It is
    // fetched by position, after the indicator at 0, so an element added ahead of it would receive
    // the width instead.
    spin->elementAt(1)->setPercentWidth(100);
    auto* small = new BusyIndicator;
    // Only the width is set, unlike the first indicator, so the height is left to the control.
    small->setWidth(23);
    small->setStyle(u"symbolColor"_s, 0xFFFFFF);
    spin->addElement(onBackground(kDarkBar, small));
    c->addElement(spin);
    return c;
}

Component* GalleryWindow::buildPictureColumn() {
    auto* c = column(200);
    c->addElement(heading(u"Pictures"_s));
    auto* small = row(8);
    // Shown at its natural size on the orange of the dialog's title bar, where this icon is used.
    small->addElement(onBackground(0xFE6C00, picture(ImageSource::bitmap(u"assets/alert2.png"_s))));
    small->addElement(picture(ImageSource::bitmap(u"assets/checkbox_no.png"_s), 24, 24));
    small->addElement(picture(ImageSource::bitmap(u"assets/checkbox_ok.png"_s), 24, 24));
    small->addElement(picture(ImageSource::bitmap(u"assets/default_icon.png"_s), 50, 50));
    small->addElement(picture(ImageSource::bitmap(u"assets/arrow.png"_s)));
    c->addElement(small);

    auto* gifts = row(4);
    // Each name completes a path, so FLOWER becomes assets/gift/ICON_GIFT_FLOWER.png. Six pictures
    // of 29 and five gaps of 4 take 194 of the column's 200 units.
    for (const char* name : {"CHOCOLATE", "FLOWER", "NECKLACE", "PERFUME", "WATCH", "DIAMOND"}) {
        gifts->addElement(picture(ImageSource::bitmap(u"assets/gift/ICON_GIFT_"_s +
                                                      QString::fromLatin1(name) + u".png"_s),
                                  29, 29));
    }
    c->addElement(gifts);

    auto* menu = new VGroup;
    menu->setGap(4);
    menu->setPadding(4, 4, 4, 4);
    // The names are file names without their ending, and their mix of upper and lower case is part
    // of them.
    const char* const menuIcons[] = {"ICON_MAN",     "ICON_WOMAN",  "icon_freecam", "icon_reg",
                                     "icon_login",   "icon_logout", "icon_exit",    "icon_info",
                                     "icon_account", "icon_fav",    "icon_rechost", "icon_buy",
                                     "icon_service"};
    HGroup* current = nullptr;
    int n = 0;
    for (const char* name : menuIcons) {
        // Five to a row: the 13 icons make two full rows and one of three.
        if (n++ % 5 == 0) {
            current = row(4);
            menu->addElement(current);
        }
        current->addElement(picture(
            ImageSource::bitmap(u"assets/menu/"_s + QString::fromLatin1(name) + u".png"_s)));
    }
    c->addElement(onBackground(0x313949, menu));

    auto* screens = row(8);
    screens->addElement(picture(ImageSource::bitmap(u"assets/disconnect.png"_s), 96, 96));
    BitmapImage* splash =
        picture(ImageSource::bitmap(u"assets/splash/splash_320x480.png"_s), 64, 96);
    // Letterbox keeps the picture's proportions. A picture of 320 × 480, as the file name says,
    // scales by one fifth both ways to 64 × 96 and leaves no bars.
    splash->setScaleMode(BitmapImage::ScaleMode::Letterbox);
    screens->addElement(splash);
    c->addElement(screens);
    c->addElement(picture(ImageSource::bitmap(u"assets/Button.png"_s), 105, 33));

    c->addElement(heading(u"Skin artwork"_s));
    auto* artwork = row(8);
    // Drawn at the size of its own view box; the artwork is translucent, so the backdrop shows
    // through it.
    artwork->addElement(onBackground(
        kDarkBar, picture(ImageSource::graphic<fxg::TransparentButton_down>(), 32, 43)));
    // Asks for half the artwork's width of 300 at its full height of 33, so it is scaled unevenly,
    // as a skin that stretches the border would do.
    artwork->addElement(
        picture(ImageSource::graphic<fxg::textinput::HTextInput_border_chat160>(), 150, 33));
    c->addElement(artwork);
    return c;
}

} // namespace gallery
