// The rule every text input applies to what the user types or pastes: the restriction first,
// then the room maxChars leaves, counted in UTF-16 code units, never cutting a surrogate pair.
#include "ui/text/user_input_limit.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

TEST(UserInputLimit, RestrictsThenCutsToTheRoomLeftWithoutSplittingAPair) {
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    struct Case {
        const char* what;
        QString text;
        TextRestriction restriction;
        int maxChars;
        qsizetype kept;
        QString taken;
    };
    const Case cases[] = {
        {"no limit ignores what is kept", u"abc"_s, {}, 0, 100, u"abc"_s},
        {"restriction without a limit", u"a1b2"_s, TextRestriction(u"0-9"_s), 0, 0, u"12"_s},
        {"exactly the room", u"abcd"_s, {}, 5, 1, u"abcd"_s},
        {"cut to the room", u"abcdef"_s, {}, 5, 2, u"abc"_s},
        {"a full field takes nothing", u"a"_s, {}, 5, 5, u""_s},
        {"text set in code beyond the limit", u"a"_s, {}, 5, 7, u""_s},
        {"refused characters take no room", u"a-b-c"_s, TextRestriction(u"a-z"_s), 3, 0, u"abc"_s},
        {"a pair that fits", smile + u"x"_s, {}, 3, 1, smile},
        {"a pair cut after its first half", u"x"_s + smile, {}, 2, 0, u"x"_s},
        {"one unit of room for a pair", smile, {}, 3, 2, u""_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(limitUserInput(c.text, c.restriction, c.maxChars, c.kept), c.taken) << c.what;
    }
}

} // namespace
