// What the device tells about itself: the language in the client's codes, the platform and
// the screen (the offscreen platform's in tests).
#include "runtime/system/capabilities.h"

#include "tests/support/qt_printers.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using runtime::Capabilities;

namespace {

// Compares what Capabilities reports with fixed values, or with what Qt says about the primary
// screen. The methods are static and the tests keep no state between them. The language is tested
// twice: the mapping from a locale on a table, and the desktop's own language only where the
// environment names the expected code.
TEST(CapabilitiesTest, LanguageCodesNameChineseByScriptAndOthersByTwoLetters) {
    // For Chinese a script in the name outweighs the territory: zh_Hans_HK is zh-CN although zh_HK
    // is zh-TW. Elsewhere the territory is dropped, and the C locale counts as English.
    const struct {
        const char* locale;
        const char* code;
    } cases[] = {
        {"zh_TW", "zh-TW"}, {"zh_HK", "zh-TW"}, {"zh_MO", "zh-TW"},      {"zh_Hant_CN", "zh-TW"},
        {"zh_CN", "zh-CN"}, {"zh_SG", "zh-CN"}, {"zh_Hans_HK", "zh-CN"}, {"zh", "zh-CN"},
        {"en_US", "en"},    {"en_GB", "en"},    {"ja_JP", "ja"},         {"pt_BR", "pt"},
        {"de", "de"},       {"C", "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Capabilities::languageCode(QLocale(QString::fromLatin1(c.locale))),
                  QString::fromLatin1(c.code))
            << c.locale;
    // A language with no two-letter code.
    EXPECT_EQ(Capabilities::languageCode(QLocale(QLocale::Hawaiian)), u"xu"_s);
}

TEST(CapabilitiesTest, LanguageFollowsTheDesktop) {
    const QString expected = qEnvironmentVariable("ZOVANTE_EXPECT_LANGUAGE");
    if (expected.isEmpty())
        GTEST_SKIP() << "runs where the test names the desktop's language";
    EXPECT_EQ(Capabilities::language(), expected);
}

TEST(CapabilitiesTest, PlatformIsTheDesktopsAndNotAPhones) {
    EXPECT_EQ(Capabilities::manufacturer(), u"Zovante Linux"_s);
    EXPECT_FALSE(Capabilities::manufacturer().contains(u"iOS"_s));
    EXPECT_EQ(Capabilities::version(), u"LNX 0,1,0,0"_s);
    EXPECT_TRUE(Capabilities::os().startsWith(u"Linux "_s)) << Capabilities::os().toStdString();
    EXPECT_FALSE(Capabilities::os().contains(u"iPhone"_s));
}

TEST(CapabilitiesTest, ScreenIsThePrimaryScreenInDevicePixels) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    // Qt gives the size in logical pixels, so a width of 400 at a ratio of 2 must be reported as
    // 800.
    const double ratio = screen->devicePixelRatio();
    EXPECT_EQ(Capabilities::screenResolutionX(), qRound(screen->size().width() * ratio));
    EXPECT_EQ(Capabilities::screenResolutionY(), qRound(screen->size().height() * ratio));
    // Two zeros would satisfy the comparison above, so the size is checked on its own.
    EXPECT_GT(Capabilities::screenResolutionX(), 0);
    EXPECT_GT(Capabilities::screenDPI(), 0);
}

} // namespace
