// The style manager: selectors, precedence, inheritance and declared-if-absent defaults.
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/style/style_manager.h"
#include "ui/text/label.h"

#include <QTest>

#include "tests/support/qt_printers.h"
#include "tests/support/tap.h"

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

// Stand-ins for containers that descendant selectors name.
class ActionBar : public Group {
    Q_OBJECT
};

class SubLabel : public Label {
    Q_OBJECT
};

class StyleManagerTest : public ::testing::Test {
protected:
    void TearDown() override { StyleManager::instance().resetToTheme(); }
    StyleManager& styles = StyleManager::instance();
};

TEST_F(StyleManagerTest, ResolutionOrderOwnRulesInheritedGlobal) {
    styles.setStyles(u"Label"_s, {{u"fontSize"_s, 20}});
    Group parent;
    parent.setStyle(u"color"_s, 0x112233);
    parent.setStyle(u"backgroundColor"_s, 0x445566);
    parent.setStyle(u"fontSize"_s, 30);
    auto* label = new Label;
    parent.addElement(label);

    EXPECT_EQ(label->styleColor(u"color"_s), 0x112233u) << "inheriting: from the parent";
    EXPECT_FALSE(label->getStyle(u"backgroundColor"_s).isValid()) << "not inheriting";
    EXPECT_EQ(label->styleNumber(u"fontSize"_s), 20) << "a matching rule beats the parent";
    label->setStyle(u"fontSize"_s, 13);
    EXPECT_EQ(label->styleNumber(u"fontSize"_s), 13) << "own style beats the rule";
    label->clearStyle(u"fontSize"_s);
    EXPECT_EQ(label->styleNumber(u"fontSize"_s), 20);
    EXPECT_EQ(parent.styleNumber(u"cornerRadius"_s), 2) << "the theme's global value";
    EXPECT_EQ(Label().styleColor(u"chromeColor"_s), 0xCCCCCCu);
}

TEST_F(StyleManagerTest, SelectorsMatchTypesNamesStatesAndAncestors) {
    styles.setStyles(u"spark.components.ActionBar spark.components.Button"_s,
                     {{u"color"_s, 0xFFFFFF}, {u"fontFamily"_s, u"_sans"_s}});
    styles.setStyles(u".CALLOUT_BTN_SEX"_s, {{u"color"_s, 0x8F8F8F}, {u"chromeColor"_s, 0xF0F0F0}});
    styles.setStyles(u"Button:down"_s, {{u"color"_s, 0xFF0000}});

    ActionBar bar;
    auto* inner = new Group;
    auto* barButton = new Button(u"x"_s);
    inner->addElement(barButton);
    bar.addElement(inner);
    EXPECT_EQ(barButton->styleColor(u"color"_s), 0xFFFFFFu) << "descendant at any depth";

    Group plain;
    auto* plainButton = new Button(u"y"_s);
    plain.addElement(plainButton);
    EXPECT_EQ(plainButton->styleColor(u"color"_s), 0x000000u);
    plainButton->setStyleName(u"CALLOUT_BTN_SEX"_s);
    EXPECT_EQ(plainButton->styleColor(u"color"_s), 0x8F8F8Fu);
    EXPECT_EQ(plainButton->styleColor(u"chromeColor"_s), 0xF0F0F0u);

    // The pseudo-state follows the button's state while it is pressed.
    plain.setWidth(100);
    plain.setHeight(60);
    plain.show();
    plain.validateNow();
    QTest::mousePress(plainButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(plainButton->pseudoState(), u"down"_s);
    EXPECT_EQ(plainButton->styleColor(u"color"_s), 0xFF0000u);
    QTest::mouseRelease(plainButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(plainButton->styleColor(u"color"_s), 0x8F8F8Fu);
}

TEST_F(StyleManagerTest, PrecedenceBySpecificityTypeDepthAndOrder) {
    styles.setStyles(u"Label"_s, {{u"fontSize"_s, 11}});
    styles.setStyles(u"SubLabel"_s, {{u"fontSize"_s, 12}});
    styles.setStyles(u"Component"_s, {{u"fontSize"_s, 10}});
    SubLabel label;
    EXPECT_EQ(label.styleNumber(u"fontSize"_s), 12) << "the more derived type wins";
    styles.setStyles(u".LTITLE"_s, {{u"fontSize"_s, 20}, {u"fontWeight"_s, u"bold"_s}});
    styles.setStyles(u".SUB_TITLE"_s, {{u"fontSize"_s, 13}});
    label.setStyleName(u"LTITLE"_s);
    EXPECT_EQ(label.styleNumber(u"fontSize"_s), 20) << "a style name beats a type";
    label.setStyleName(u"LTITLE SUB_TITLE"_s);
    EXPECT_EQ(label.styleNumber(u"fontSize"_s), 13) << "equal weight: the later rule";
    EXPECT_EQ(label.styleText(u"fontWeight"_s), u"bold"_s);
    EXPECT_EQ(label.textFormat().font.pixelSize(), 13);
}

TEST_F(StyleManagerTest, DeclaredDefaultsNeverReplaceAnApplicationRule) {
    styles.setStyles(u".L2"_s, {{u"color"_s, 0x123456}});
    EXPECT_FALSE(styles.declareIfAbsent(u".L2"_s, {{u"color"_s, 0x919191}, {u"fontSize"_s, 12}}));
    EXPECT_EQ(styles.styles(u".L2"_s).value(u"color"_s).toInt(), 0x123456);
    EXPECT_FALSE(styles.styles(u".L2"_s).contains(u"fontSize"_s));
    EXPECT_TRUE(styles.declareIfAbsent(u".L1"_s, {{u"paddingTop"_s, 10}}));
    EXPECT_FALSE(styles.declareIfAbsent(u".L1"_s, {{u"paddingTop"_s, 99}}));
    EXPECT_EQ(styles.styles(u".L1"_s).value(u"paddingTop"_s).toInt(), 10);

    // A rule set on top of a declared selector adds to it and overrides what it names.
    styles.setStyles(u".L1"_s, {{u"paddingBottom"_s, 2}});
    EXPECT_EQ(styles.styles(u".L1"_s).value(u"paddingTop"_s).toInt(), 10);
    EXPECT_EQ(styles.styles(u".L1"_s).value(u"paddingBottom"_s).toInt(), 2);
}

TEST_F(StyleManagerTest, ChangesReachComponentsAlreadyShown) {
    Label label(u"text"_s);
    const int before = label.textFormat().font.pixelSize();
    styles.setStyles(u"Label"_s, {{u"fontSize"_s, before + 10}});
    EXPECT_EQ(label.textFormat().font.pixelSize(), before + 10);
    EXPECT_GT(label.measuredHeight(), before * 1.2);
}

// A label keeps what it read of its styles until a change may reach it: a rule, an inherited
// style set on an ancestor, an ancestor's style names, a new parent for it or for an ancestor,
// a button above it that is pressed.
TEST_F(StyleManagerTest, KeptStylesFollowEveryChangeThatReachesThem) {
    styles.setStyles(u".LOUD Label"_s, {{u"fontSize"_s, 31}});
    styles.setStyles(u"ActionBar Label"_s, {{u"fontSize"_s, 32}});
    styles.setStyles(u"Button:down Label"_s, {{u"color"_s, 0xFF0000}});
    Group outer;
    auto* middle = new Group;
    auto* label = new Label(u"text"_s);
    middle->addElement(label);
    outer.addElement(middle);
    const auto size = [&] { return label->textFormat().font.pixelSize(); };
    EXPECT_EQ(size(), 16);

    outer.setStyle(u"fontSize"_s, 21);
    EXPECT_EQ(size(), 21) << "inherited from two levels up";
    outer.setStyleName(u"LOUD"_s);
    EXPECT_EQ(size(), 31) << "an ancestor's style name";
    ActionBar bar;
    bar.addElement(middle);
    EXPECT_EQ(size(), 32) << "the parent moved under another ancestor";
    Group other;
    other.setStyle(u"fontSize"_s, 22);
    other.addElement(label);
    EXPECT_EQ(size(), 22) << "the label moved";
    styles.setStyles(u"Label"_s, {{u"fontSize"_s, 23}});
    EXPECT_EQ(size(), 23) << "a new rule";

    Group stage;
    stage.setWidth(100);
    stage.setHeight(60);
    auto* button = new Button(u"b"_s);
    button->setPercentWidth(100);
    button->setPercentHeight(100);
    stage.addElement(button);
    auto* inside = new Label(u"inside"_s, button);
    inside->setVisible(false); // not in the way of the finger
    stage.show();
    stage.validateNow();
    const quint32 up = inside->textFormat().color;
    QWidget* target = tapTarget(&stage, QPoint(5, 5));
    QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(&stage, QPoint(5, 5)));
    EXPECT_EQ(inside->textFormat().color, 0xFF0000u) << "the button above is down";
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(&stage, QPoint(5, 5)));
    EXPECT_EQ(inside->textFormat().color, up);
}

TEST_F(StyleManagerTest, StyleTextsAreReadAsColoursAndNumbers) {
    Label label;
    label.setStyle(u"color"_s, u"#ffffff"_s);
    EXPECT_EQ(label.styleColor(u"color"_s), 0xFFFFFFu);
    label.setStyle(u"color"_s, u"0x3073E4"_s);
    EXPECT_EQ(label.styleColor(u"color"_s), 0x3073E4u);
    label.setStyle(u"lineHeight"_s, u"150%"_s);
    label.setStyle(u"fontSize"_s, 18);
    EXPECT_DOUBLE_EQ(label.textFormat().lineHeight, 27);
}

} // namespace

#include "style_test.moc"
