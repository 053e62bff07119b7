// The menu row renderer in a list: the parts and height of each row type, the caption band,
// recycling from one type to another, a cut title, and its style classes as defaults beneath
// the application's style sheet.
#include "comps/HMENU.h"

#include "model/MENUModel.h"
#include "model/Model.h"
#include "ui/controls/list.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/style/style_manager.h"
#include "ui/text/label.h"

#include "tests/support/qt_printers.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using comps::HMENU;
using model::MENUModel;

// The title doubles as the row's ID, so rows built here have distinct IDs only if their titles
// differ.
std::shared_ptr<MENUModel> row(const QString& type, const QString& title, const QString& icon,
                               const QString& desc) {
    auto r = std::make_shared<MENUModel>();
    r->ID = title;
    r->TYPE = type;
    r->TITLE = title;
    r->ICON = icon;
    r->DESC = desc;
    return r;
}

// The ids of the parts the row shows, left to right.
QStringList parts(HMENU* renderer) {
    QStringList shown;
    for (ui::Component* c : renderer->HG->elements())
        shown << c->id();
    return shown;
}

// Each test gets a 320 by 400 stage filled by one list that draws its rows with HMENU. Tests add
// to `rows`, then call renderer(), which settles the layout before looking the renderer up.
class MenuRow : public ::testing::Test {
protected:
    void SetUp() override {
        // The style manager is a single shared instance, so it is reset both here and in TearDown.
        // Otherwise the .LTITLE declaration made by one test would carry over into the others.
        ui::StyleManager::instance().resetToTheme();
        stage.setWidth(320);
        stage.setHeight(400);
        list->setPercentWidth(100);
        list->setPercentHeight(100);
        list->setItemRenderer([] { return new HMENU; });
        list->setDataProvider(&rows);
        stage.addElement(list);
        stage.show();
    }
    void TearDown() override { ui::StyleManager::instance().resetToTheme(); }

    // Pending events run first, so that whatever they invalidate is included in the layout pass
    // that follows.
    void settle() {
        QCoreApplication::processEvents();
        stage.validateNow();
    }
    // Gives null when the list has no renderer at that index or it is not an HMENU, since
    // qobject_cast passes null through.
    HMENU* renderer(int index) {
        settle();
        return qobject_cast<HMENU*>(list->rendererForIndex(index));
    }

    ui::Group stage;
    ui::List* list = new ui::List;
    model::MenuList rows;
};

TEST_F(MenuRow, PartsAndHeightByType) {
    const QString icon = u"assets/menu/icon_fav.png"_s;
    // An empty `description` on a row without that part is never compared, because the check below
    // runs only when the label is found.
    struct Case {
        std::shared_ptr<MENUModel> row;
        QStringList parts;
        double height;
        QString state;
        QString description;
    };
    const Case cases[] = {
        {row(u"1"_s, u"小美"_s, icon, u"剩餘點數:5點"_s),
         {u"icon"_s, u"title"_s, u"description"_s},
         46,
         u"ITEM"_s,
         u"剩餘點數:5點"_s},
        {row(u"4"_s, u"目前在線主持人"_s, icon, QString()),
         {u"icon"_s, u"title"_s, u"description"_s},
         46,
         u"ITEM"_s,
         u""_s},
        {row(u"2"_s, u"其他"_s, icon, u"desc"_s), {u"title"_s}, 26, u"TITLE"_s, {}},
        {row(u"3"_s, u"登入帳號"_s, icon, u"desc"_s), {u"icon"_s, u"title"_s}, 46, u"ITEM"_s, {}},
        {row(u"3"_s, u"客服中心"_s, u""_s, u""_s), {u"title"_s}, 46, u"ITEM"_s, {}},
        {row(u"4"_s, u"帳號資料"_s, u""_s, u"編號"_s),
         {u"title"_s, u"description"_s},
         46,
         u"ITEM"_s,
         u"編號"_s},
        // Only the paddings and the separators.
        {row(u"9"_s, u"x"_s, icon, u"d"_s), {}, 7 + 5 + 1 + 1, u"ITEM"_s, {}},
    };
    // All seven rows are on the list at once. Their heights add up to 5 * 46 + 26 + 14 = 270, so
    // they fit the 400-high stage without scrolling.
    for (const Case& c : cases)
        rows.addItem(c.row);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        HMENU* r = renderer(i);
        ASSERT_TRUE(r);
        EXPECT_EQ(parts(r), cases[i].parts);
        EXPECT_EQ(list->rowRect(i).height(), cases[i].height);
        EXPECT_EQ(r->currentState(), cases[i].state);
        // The lookups may find nothing, as for type "9". A part missing by mistake is still caught
        // by the parts comparison above.
        if (auto* title = ui::findById<ui::Label>(r->HG, u"title"_s)) {
            EXPECT_EQ(title->text(), cases[i].row->TITLE);
            // An item row's 46 is this 32 plus the 14 of paddings and separators that the type "9"
            // row has on its own.
            EXPECT_EQ(title->layoutHeight(), cases[i].state == u"TITLE" ? 22 : 32);
            EXPECT_EQ(title->styleNumber(u"fontSize"_s), cases[i].state == u"TITLE" ? 13 : 20);
            EXPECT_EQ(title->styleColor(u"color"_s), 0xFFFFFFu);
        }
        if (auto* description = ui::findById<ui::Label>(r->HG, u"description"_s)) {
            // The second case passes a null DESC and expects "". QString treats null and empty as
            // equal, so this checks only that no text is shown.
            EXPECT_EQ(description->text(), cases[i].description);
            EXPECT_EQ(description->styleNumber(u"fontSize"_s), 14);
            EXPECT_EQ(description->layoutHeight(), 32);
        }
        if (auto* image = ui::findById<ui::BitmapImage>(r->HG, u"icon"_s)) {
            EXPECT_EQ(image->source(), ui::ImageSource::bitmap(icon));
            // A matching source shows only which path was set; a non-null pixmap shows that the
            // image really loaded.
            EXPECT_FALSE(image->source().pixmap().isNull());
            EXPECT_EQ(QSizeF(image->layoutWidth(), image->layoutHeight()), QSizeF(32, 32));
        }
    }

    // The caption lies on its band; item rows on the list's colours.
    const QImage caption = renderer(2)->grab().toImage();
    // The caption row is 26 high, so y runs from 0 to 25 and the two separators are its last two
    // pixel lines. x = 300 lies far to the right of the short title, clear of its glyphs.
    EXPECT_EQ(QColor(caption.pixel(300, 5)), QColor(0x3C4455));
    EXPECT_EQ(QColor(caption.pixel(300, 24)), QColor(0x232A36)); // dark separator
    EXPECT_EQ(QColor(caption.pixel(300, 25)), QColor(0x414957)); // light separator
}

TEST_F(MenuRow, ARecycledRendererShowsOnlyItsNewRow) {
    rows.addItem(row(u"2"_s, u"其他"_s, u""_s, u""_s));
    HMENU* r = renderer(0);
    ASSERT_TRUE(r->BACKGROUND);
    EXPECT_EQ(r->BACKGROUND->parentWidget(), r);
    EXPECT_EQ(r->elementIndex(r->BACKGROUND), 0); // behind the row's body

    // The data is set on the renderer directly, so this same object has to turn from a caption
    // into an item row.
    r->setData(
        runtime::Value(row(u"4"_s, u"帳號資料"_s, u"assets/menu/icon_account.png"_s, u"編號"_s)));
    settle();
    EXPECT_EQ(r->currentState(), u"ITEM"_s);
    EXPECT_EQ(r->elementIndex(r->BACKGROUND), -1);
    EXPECT_EQ(parts(r), QStringList({u"icon"_s, u"title"_s, u"description"_s}));
    // findChildren walks the whole object tree, so it would also count a label taken off the row
    // but still parented there. The two left are the title and the description.
    EXPECT_EQ(r->HG->findChildren<ui::Label*>().size(), 2); // the caption's label is gone

    // A value that holds no row leaves it as it was.
    r->setData(runtime::Value::null());
    EXPECT_EQ(parts(r), QStringList({u"icon"_s, u"title"_s, u"description"_s}));
}

TEST_F(MenuRow, ALongTitleIsCutToOneLine) {
    rows.addItem(row(u"4"_s, u"我的最愛主持人我的最愛主持人我的最愛主持人"_s,
                     u"assets/menu/icon_fav.png"_s, u"編號 LV70100"_s));
    HMENU* r = renderer(0);
    auto* title = ui::findById<ui::Label>(r->HG, u"title"_s);
    EXPECT_TRUE(title->isTruncated());
    EXPECT_EQ(title->displayedLines().lines.size(), 1);
    EXPECT_EQ(list->rowRect(0).height(), 46);
    auto* description = ui::findById<ui::Label>(r->HG, u"description"_s);
    EXPECT_FALSE(description->isTruncated());
    // The title gives way, not the description, which must end within the 320-wide stage.
    EXPECT_LE(description->geometry().right(), 320);
}

TEST_F(MenuRow, TheApplicationsOwnDeclarationOfAClassStands) {
    // Set before the row is first laid out. Only the colour is declared, yet the row's own size of
    // 20 for this class is gone too: a class declared by the application replaces the row's
    // defaults as a whole, and the size falls back to the theme's 16.
    ui::StyleManager::instance().setStyles(u".LTITLE"_s, {{u"color"_s, 0xFF0000}});
    rows.addItem(row(u"3"_s, u"登入帳號"_s, u""_s, u""_s));
    auto* title = ui::findById<ui::Label>(renderer(0)->HG, u"title"_s);
    EXPECT_EQ(title->styleColor(u"color"_s), 0xFF0000u);
    EXPECT_EQ(title->styleNumber(u"fontSize"_s), 16); // the theme's, not the row's default
}

} // namespace
