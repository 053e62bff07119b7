// The application's own pieces: the splash picture chooser, the style sheet and the
// configuration values.
#include "app/configuration.h"
#include "app/style_sheet.h"
#include "comps_web/SPLASH_SCREEN_IMG.h"
#include "model/AppModel.h"
#include "model/UserModel.h"
#include "ui/controls/button.h"
#include "ui/controls/button_bar.h"
#include "ui/layout/group.h"
#include "ui/mobile/action_bar.h"
#include "ui/style/style_manager.h"

#include "tests/support/qt_printers.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks three separate pieces of the application against fixed expected values. A table of
// screens runs through the splash chooser, and a second test loads each listed picture to compare
// its real size with its file name. The style tests share a fixture that puts the application's
// rules on top of the theme in the one StyleManager and takes them off again afterwards. The
// configuration test fills two fresh models from two base addresses and compares the resulting
// texts.
struct SplashCase {
    const char* name;
    // The chooser gets this text as it stands; the table uses one iOS and one Linux value, so
    // equal sizes can give different pictures.
    const char* manufacturer;
    int width, height;
    // Only the size part of the file name; the test puts the resource path around it.
    const char* picture;
};

// The larger side of the stage is what the rule goes by; on iOS the exact screen decides first.
TEST(SplashChooser, PicksThePictureForTheScreen) {
    // The rows pin both sides of the limits: a larger side of 799 still gives 480x800, while 800
    // already gives 540x960, so a limit belongs to the step above it. On Linux 1536x2048 therefore
    // moves up to 1600x2560, whereas iOS takes the picture of exactly that size. iOS screens
    // without a match of their own, such as 828x1792, fall back to the same steps.
    const SplashCase cases[] = {
        {"iOS 1242x2208", "Zovante iOS", 1242, 2208, "1242x2208"},
        {"iOS 1242x2688: the rule", "Zovante iOS", 1242, 2688, "1600x2560"},
        {"iOS 750x1334", "Zovante iOS", 750, 1334, "750x1334"},
        {"iOS 750x1624: the width decides", "Zovante iOS", 750, 1624, "750x1334"},
        {"iOS 640x1136", "Zovante iOS", 640, 1136, "640x1136"},
        {"iOS 640x960", "Zovante iOS", 640, 960, "640x960"},
        {"iOS 640x1000", "Zovante iOS", 640, 1000, "640x960"},
        {"iOS 1536x2048", "Zovante iOS", 1536, 2048, "1536x2048"},
        {"iOS 1536x2732: the rule", "Zovante iOS", 1536, 2732, "1600x2560"},
        {"iOS 768x1024", "Zovante iOS", 768, 1024, "768x1024"},
        {"iOS 320x568", "Zovante iOS", 320, 568, "320x480"},
        {"iOS 828x1792: the rule", "Zovante iOS", 828, 1792, "1200x1920"},
        {"Linux 1080x1920", "Zovante Linux", 1080, 1920, "1536x2048"},
        {"Linux 720x1280", "Zovante Linux", 720, 1280, "1200x1920"},
        {"Linux 320x470", "Zovante Linux", 320, 470, "320x480"},
        {"Linux 320x480", "Zovante Linux", 320, 480, "480x800"},
        {"Linux 540x960", "Zovante Linux", 540, 960, "768x1024"},
        {"Linux 1024 wide", "Zovante Linux", 600, 1024, "720x1080"},
        {"Linux 1079 high", "Zovante Linux", 600, 1079, "720x1080"},
        {"Linux 1080 high", "Zovante Linux", 600, 1080, "800x1280"},
        {"Linux 2048 high", "Zovante Linux", 1536, 2048, "1600x2560"},
        {"Linux 799 high", "Zovante Linux", 480, 799, "480x800"},
        {"Linux 800 high", "Zovante Linux", 480, 800, "540x960"},
    };
    const comps_web::SPLASH_SCREEN_IMG splash;
    for (const SplashCase& c : cases) {
        // Names the row in a failure message, since all rows share one expectation.
        SCOPED_TRACE(c.name);
        const double larger = std::max(c.width, c.height);
        // The orientation text and 320 stay the same for all rows, so only the manufacturer and
        // the size decide the outcome.
        const QString picture = splash.chooseImage(QString::fromLatin1(c.manufacturer), c.width,
                                                   c.height, u"portrait"_s, 320, larger);
        // EXPECT rather than ASSERT, so one wrong row does not hide the ones after it.
        EXPECT_EQ(picture, u":/assets/splash/splash_%1.png"_s.arg(QLatin1String(c.picture)));
    }
}

// Every source names a picture that exists at its size.
TEST(SplashChooser, EverySourceIsAPictureOfItsSize) {
    const comps_web::SPLASH_SCREEN_IMG splash;
    // The count keeps the loop from passing on an empty or shortened list; adding or removing a
    // source means changing it here.
    ASSERT_EQ(splash.sources().size(), 16);
    for (const auto& source : splash.sources()) {
        SCOPED_TRACE(source.source.toStdString());
        const QImage image(source.source);
        // A picture that fails to load has size 0 x 0, so the name check after it would only
        // mislead.
        ASSERT_FALSE(image.isNull());
        // The underscore in front makes the whole width count: a picture 242 wide would not match
        // a name with 1242.
        EXPECT_TRUE(source.source.endsWith(u"_%1x%2.png"_s.arg(image.width()).arg(image.height())));
    }
    EXPECT_EQ(splash.IPHOEN_6P().source, u":/assets/splash/splash_1242x2208.png"_s);
}

class StyleSheet : public testing::Test {
protected:
    void SetUp() override {
        // The manager is shared by the whole process, so each test first drops whatever an earlier
        // one left and then installs the sheet on the bare theme.
        ui::StyleManager::instance().resetToTheme();
        app::installStyleSheet(ui::StyleManager::instance());
    }
    // Leaves the plain theme behind for tests outside this fixture.
    void TearDown() override { ui::StyleManager::instance().resetToTheme(); }
};

TEST_F(StyleSheet, ActionBarAndItsButtons) {
    ui::ActionBar bar;
    auto* button = new ui::Button;
    // The button goes into the bar before its styles are read, so the values checked are those of
    // a button inside an action bar.
    bar.actionContent()->addElement(button);
    EXPECT_EQ(bar.styleColor(u"chromeColor"_s), 0x29303Eu);
    EXPECT_EQ(button->styleColor(u"color"_s), 0xFFFFFFu);
    EXPECT_EQ(button->styleText(u"fontFamily"_s), u"_sans"_s);
    // The theme's other rules for the bar stay.
    EXPECT_EQ(bar.styleText(u"titleAlign"_s), u"center"_s);
}

TEST_F(StyleSheet, SelectedButtonBarButton) {
    ui::ButtonBar bar;
    bar.setItems({{u"主持人列表"_s, {}}, {u"我的最愛"_s, {}}});
    // Selecting the second item leaves the first as the unselected button to compare with.
    bar.setSelectedIndex(1);
    // Brings the bar up to date with its items and selection before its buttons are fetched.
    bar.validateNow();
    auto* selected = bar.buttonAt(1);
    auto* other = bar.buttonAt(0);
    // Stops here on a null button, as both are dereferenced below.
    ASSERT_TRUE(selected && other);
    EXPECT_EQ(selected->styleColor(u"color"_s), 0xFFFFFFu);
    EXPECT_EQ(selected->styleColor(u"chromeColor"_s), 0x00AEDCu);
    EXPECT_EQ(other->styleColor(u"chromeColor"_s), 0xCCCCCCu);
    EXPECT_EQ(bar.styleText(u"fontFamily"_s), u"_sans"_s);

    // The style name changes on a live bar and the same two buttons are read again with no
    // validateNow between, so the lookup has to follow the new name at once. The unselected button
    // turns from 0xCCCCCC to 0x29303E, while the selected one keeps 0x00AEDC.
    bar.setStyleName(u"CALLOUT_BTN_LIST"_s);
    EXPECT_EQ(bar.styleColor(u"color"_s), 0xFF8F8Fu);
    EXPECT_EQ(other->styleColor(u"chromeColor"_s), 0x29303Eu);
    EXPECT_EQ(selected->styleColor(u"chromeColor"_s), 0x00AEDCu);
}

TEST(Configuration, WrittenOnTheServiceBase) {
    model::AppModel app;
    model::UserModel user;
    app::writeConfiguration(app, user, u"http://svc.test:81"_s, u"http://img.test"_s);
    // Compared as lists, so both sides must keep the same order.
    EXPECT_EQ(
        QStringList(
            {app.VERSION, user.FID, app.OS, app.OS_VER, app.DEFAULT_VER, app.DEFAULT_VER_TITLE}),
        QStringList({u"ZOVANTE"_s, u"5208396"_s, u"ios"_s, u"2.4"_s, u"000053"_s, u"v0.0.53"_s}));
    // The service base stays bare in PHP_URL and gets a path and the FID in the page addresses;
    // the picture base goes into A_PH_URL unchanged.
    EXPECT_EQ(
        QStringList(
            {app.WEB_URL, app.PHP_URL, app.A_PH_URL, app.PAY_URL, app.RULE_URL, app.DOC_URL}),
        QStringList({u"http://svc.test:81/?FID=5208396"_s, u"http://svc.test:81"_s,
                     u"http://img.test"_s, u"http://svc.test:81/APK/APP/pay.phtml?FID=5208396"_s,
                     u"http://svc.test:81/APK/APP/rule.phtml?FID=5208396"_s,
                     u"http://svc.test:81/APK/APP/app.phtml?FID=5208396"_s}));
    EXPECT_EQ(app.DEFAULT_LANG, u"zh_TW"_s); // left as it was
}

} // namespace
