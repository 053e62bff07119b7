// Choosing the text of a phrase by language code, with traditional Chinese as the fallback.
#include "model/LANGModel.h"
#include "model/Model.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using model::LANGModel;
using model::Model;

namespace {

LANGModel phrase(const QString& en, const QString& tw, const QString& cn) {
    LANGModel p;
    p.en_US = en;
    p.zh_TW = tw;
    p.zh_CN = cn;
    return p;
}

TEST(LANGModel, GetPicksTheLanguageAndFallsBackToTraditionalChinese) {
    const LANGModel full = phrase(u"Sign in"_s, u"登入"_s, u"登录"_s);
    const LANGModel onlyTw = phrase(u""_s, u"登入"_s, u""_s);
    const LANGModel noTw = phrase(u"Sign in"_s, u""_s, u""_s);
    const struct {
        const LANGModel* phrase;
        QString lang;
        QString expected;
    } cases[] = {
        {&full, u"en"_s, u"Sign in"_s},   {&full, u"zh-TW"_s, u"登入"_s},
        {&full, u"zh-CN"_s, u"登录"_s},   {&full, u"en-GB"_s, u"登入"_s},
        {&full, u"ja"_s, u"登入"_s},      {&full, u"zh_CN"_s, u"登入"_s},
        {&onlyTw, u"en"_s, u"登入"_s},    {&onlyTw, u"zh-TW"_s, u"登入"_s},
        {&onlyTw, u"zh-CN"_s, u"登入"_s}, {&onlyTw, u"ja"_s, u"登入"_s},
        {&noTw, u"zh-TW"_s, u""_s},       {&noTw, u"en"_s, u"Sign in"_s},
        {&noTw, u"en-GB"_s, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.lang + u" -> "_s + c.expected).toStdString());
        EXPECT_EQ(c.phrase->GET(c.lang), c.expected);
    }
}

TEST(LANGModel, NullLanguageReadsTheCurrentOne) {
    const LANGModel p = phrase(u"Sign in"_s, u"登入"_s, u""_s);
    EXPECT_EQ(p.GET(), u"登入"_s);
    Model::SYS_LANG = u"en"_s;
    EXPECT_EQ(p.GET(), u"Sign in"_s);
    Model::SYS_LANG = u"zh-CN"_s;
    EXPECT_EQ(p.GET(), u"登入"_s);
    Model::SYS_LANG = u"zh-TW"_s;
    EXPECT_TRUE(LANGModel().GET().isEmpty());
}

} // namespace
