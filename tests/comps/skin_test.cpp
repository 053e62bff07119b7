// The rounded button and the dialog button skin: layers per state, paints, chrome colouring,
// corner radii and label boxes.
#include "comps/HALERT_Button.h"
#include "comps/HButton.h"
#include "comps/HButtonSkin.h"
#include "ui/layout/group.h"

#include <QImage>
#include <QTest>

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using comps::HALERT_Button;
using comps::HButton;
using comps::HButtonSkin;

namespace {

const QStringList kUpLayers = {u"shadow"_s,          u"fill"_s,   u"lowlight"_s,    u"highlight"_s,
                               u"highlightStroke"_s, u"border"_s, u"labelDisplay"_s};
const QStringList kDownLayers = {u"shadow"_s,    u"fill"_s,          u"lowlight"_s,
                                 u"highlight"_s, u"hldownstroke1"_s, u"hldownstroke2"_s,
                                 u"border"_s,    u"labelDisplay"_s};

// A button in a window, laid out and shown, so that it can be pressed.
template <class B>
struct Shown {
    ui::Group root;
    B* button = new B;
    explicit Shown(double w = 100, double h = 40) {
        root.setWidth(w + 20);
        root.setHeight(h + 20);
        button->setWidth(w);
        button->setHeight(h);
        button->setX(10);
        button->setY(10);
        root.addElement(button);
        root.show();
        root.validateNow();
    }
    void press() {
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        root.validateNow();
    }
    void release() {
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
        root.validateNow();
    }
};

std::vector<double> radiiOf(std::initializer_list<ui::SkinRect*> rects) {
    std::vector<double> r;
    for (ui::SkinRect* rect : rects)
        r.push_back(rect ? rect->radius() : -1);
    return r;
}

TEST(HButton, NewButtonHasItsStylesSkinAndBlackBorder) {
    Shown<HButton> s;
    EXPECT_EQ(s.button->styleNumber(u"radius"_s), 2);
    EXPECT_EQ(s.button->styleColor(u"borderColor"_s), 0x000000u);
    auto* skin = s.button->skinAs<HButtonSkin>();
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->contentNames(), kUpLayers);
    EXPECT_EQ(skin->border->strokeEntry(0).alpha, 0.5625);
    EXPECT_EQ(skin->border->strokeEntry(1).alpha, 0.75);
    s.press();
    EXPECT_EQ(
        radiiOf({skin->shadow, skin->fill, skin->lowlight, skin->highlight, skin->highlightStroke,
                 skin->hldownstroke1, skin->hldownstroke2, skin->border}),
        std::vector<double>(8, 2));
    EXPECT_FALSE(ui::isSet(s.button->explicitMinWidth()));
    EXPECT_EQ(s.button->minBoundsWidth(), 21);
}

TEST(HButton, PressingAddsBothDownStrokesInOrderAndReleasingRestoresUp) {
    Shown<HButton> s;
    s.button->setStyle(u"borderColor"_s, 0x858993);
    auto* skin = s.button->skinAs<HButtonSkin>();
    s.press();
    EXPECT_EQ(skin->contentNames(), kDownLayers);
    EXPECT_EQ(skin->fill->fillEntry(0).color, 0xAAAAAAu);
    EXPECT_EQ(skin->fill->fillEntry(1).color, 0x929496u);
    EXPECT_EQ(skin->highlight->fillEntry(0).alpha, 0.12);
    EXPECT_EQ(skin->highlight->fillEntry(1).alpha, 0.12);
    EXPECT_EQ(skin->shadow->fillEntry(0).color, 0xFFFFFFu);
    EXPECT_EQ(skin->shadow->fillEntry(0).alpha, 0);
    EXPECT_EQ(skin->shadow->fillEntry(1).alpha, 0.5);
    EXPECT_EQ(skin->border->strokeEntry(0).alpha, 0.6375);
    EXPECT_EQ(skin->border->strokeEntry(1).alpha, 0.85);
    // The border keeps the screen's colour in every state.
    EXPECT_EQ(skin->border->strokeEntry(0).color, 0x858993u);
    EXPECT_EQ(skin->border->strokeEntry(1).color, 0x858993u);

    ui::SkinRect* down1 = skin->hldownstroke1;
    s.release();
    EXPECT_EQ(skin->contentNames(), kUpLayers);
    EXPECT_EQ(skin->fill->fillEntry(0).color, 0xFFFFFFu);
    EXPECT_EQ(skin->shadow->fillEntry(1).color, 0x000000u);
    EXPECT_EQ(skin->border->strokeEntry(0).alpha, 0.5625);
    s.press();
    EXPECT_EQ(skin->hldownstroke1, down1) << "the down strokes are made once";
}

TEST(HButton, OverStateValuesExistThoughTouchNeverShowsThem) {
    Shown<HButton> s;
    auto* skin = s.button->skinAs<HButtonSkin>();
    skin->setCurrentState(u"over"_s);
    EXPECT_EQ(skin->fill->fillEntry(0).color, 0xBBBDBDu);
    EXPECT_EQ(skin->fill->fillEntry(1).color, 0x9FA0A1u);
    EXPECT_EQ(skin->highlight->fillEntry(0).alpha, 0.22);
    EXPECT_EQ(skin->highlightStroke->strokeEntry(1).alpha, 0.22);
    skin->setCurrentState(u"up"_s);
    EXPECT_EQ(skin->highlightStroke->strokeEntry(1).alpha, 1);
}

TEST(HButton, DisabledIsTheUpLookAtHalfAlphaLabelIncluded) {
    Shown<HButton> enabled;
    Shown<HButton> disabled;
    for (auto* b : {enabled.button, disabled.button}) {
        b->setLabel(u"登入"_s);
        b->setStyle(u"chromeColor"_s, 0x3073E4);
        b->setStyle(u"color"_s, 0xFFFFFF);
    }
    disabled.button->setEnabled(false);
    enabled.root.validateNow();
    disabled.root.validateNow();
    auto* skin = disabled.button->skinAs<HButtonSkin>();
    EXPECT_EQ(skin->contentNames(), kUpLayers);
    EXPECT_EQ(skin->alpha(), 0.5);

    // Drawn on nothing, every pixel of the disabled button has half the opacity.
    auto render = [](ui::Button* b) {
        QImage image(b->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        b->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QImage a = render(enabled.button);
    const QImage d = render(disabled.button);
    const QPoint face(20, 20);
    EXPECT_NEAR(qAlpha(d.pixel(face)), qAlpha(a.pixel(face)) * 0.5, 2);
    EXPECT_GT(qAlpha(a.pixel(face)), 200);
}

TEST(HButton, RadiusSetLaterReachesEveryRectangleUntilTheNextLayoutPass) {
    Shown<HButton> s;
    auto* skin = s.button->skinAs<HButtonSkin>();
    s.button->setStyle(u"radius"_s, 6);
    EXPECT_EQ(radiiOf({skin->shadow, skin->fill, skin->lowlight, skin->highlight,
                       skin->highlightStroke, skin->border}),
              std::vector<double>(6, 6));
    s.root.validateNow();
    // The layout pass puts the remembered cornerRadius (2) back on the state stroke.
    EXPECT_EQ(skin->highlightStroke->radius(), 2);
    EXPECT_EQ(radiiOf({skin->shadow, skin->fill, skin->lowlight, skin->highlight, skin->border}),
              std::vector<double>(5, 6));
}

TEST(HButton, LabelBoxIsInsetTenAndTwoAndMovedDownOne) {
    Shown<HButton> s(100, 40);
    s.button->setLabel(u"登入"_s);
    s.root.validateNow();
    auto* skin = s.button->skinAs<HButtonSkin>();
    EXPECT_EQ(skin->labelDisplay->layoutBounds(), QRectF(10, 3, 80, 36));
    EXPECT_TRUE(skin->labelDisplay->textFormat().font.bold());
    // The screen's "normal" weight does not reach the label.
    s.button->setStyle(u"fontWeight"_s, u"normal"_s);
    EXPECT_TRUE(skin->labelDisplay->textFormat().font.bold());
    EXPECT_EQ(skin->labelDisplay->textFormat().align, Qt::AlignHCenter);
}

TEST(HALERT_Button, LabelBoxAndPreferredSize) {
    ui::Group root;
    auto* button = new ui::Button(u"確認"_s);
    button->setStyle(u"skinClass"_s, QVariant::fromValue(ui::SkinClass::of<HALERT_Button>()));
    root.addElement(button);
    root.validateNow();
    auto* skin = button->skinAs<HALERT_Button>();
    ASSERT_TRUE(skin);
    const double labelW = skin->labelDisplay->preferredWidth();
    const double labelH = skin->labelDisplay->preferredHeight();
    EXPECT_EQ(button->preferredWidth(), std::max(69.0, labelW + 20));
    EXPECT_EQ(button->preferredHeight(), labelH + 30);

    button->setWidth(120);
    button->setHeight(50);
    root.validateNow();
    EXPECT_EQ(skin->labelDisplay->layoutBounds(), QRectF(10, 16, 100, 20));

    // A label longer than its box: one line, cut.
    button->setLabel(u"這是一個非常非常長的按鈕文字 that does not fit"_s);
    root.validateNow();
    const ui::TextLines lines = skin->labelDisplay->displayedLines();
    EXPECT_EQ(lines.lines.size(), 1);
    EXPECT_TRUE(lines.truncated);
    EXPECT_LE(lines.width, 100);

    // Nothing ever sizes it below 21 × 21.
    button->setLabel(QString());
    EXPECT_EQ(button->minBoundsWidth(), 21);
    EXPECT_EQ(button->minBoundsHeight(), 21);
}

TEST(HALERT_Button, CornerRadiusQuirk) {
    struct Case {
        double hostRadius;
        std::vector<double> mainAfterPass;
        double strokesAfterPass;
    };
    for (const Case& c : {Case{2, {0, 0, 0, 0, 0}, 2}, Case{6, {6, 6, 6, 6, 6}, 6}}) {
        Shown<ui::Button> s;
        s.button->setStyle(u"cornerRadius"_s, c.hostRadius);
        s.button->setStyle(u"skinClass"_s, QVariant::fromValue(ui::SkinClass::of<HALERT_Button>()));
        s.root.validateNow();
        auto* skin = s.button->skinAs<HALERT_Button>();
        EXPECT_EQ(
            radiiOf({skin->shadow, skin->fill, skin->lowlight, skin->highlight, skin->border}),
            c.mainAfterPass)
            << c.hostRadius;
        EXPECT_EQ(skin->highlightStroke->radius(), c.strokesAfterPass);

        // A down stroke made later is square until the next pass gives it the radius.
        QTest::mousePress(s.button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(skin->hldownstroke1->radius(), 0);
        s.root.validateNow();
        EXPECT_EQ(skin->hldownstroke1->radius(), c.strokesAfterPass);
        EXPECT_EQ(skin->hldownstroke2->radius(), c.strokesAfterPass);
        QTest::mouseRelease(s.button, Qt::LeftButton, {}, QPoint(5, 5));
    }

    // From 6 back to 2: every main rectangle and every existing stroke follows.
    Shown<ui::Button> s;
    s.button->setStyle(u"cornerRadius"_s, 6);
    s.button->setStyle(u"skinClass"_s, QVariant::fromValue(ui::SkinClass::of<HALERT_Button>()));
    s.root.validateNow();
    s.button->setStyle(u"cornerRadius"_s, 2);
    s.root.validateNow();
    auto* skin = s.button->skinAs<HALERT_Button>();
    EXPECT_EQ(radiiOf({skin->shadow, skin->fill, skin->lowlight, skin->highlight, skin->border,
                       skin->highlightStroke}),
              std::vector<double>(6, 2));
}

TEST(HALERT_Button, DownStateLayersAndPaints) {
    Shown<ui::Button> s(120, 50);
    s.button->setStyle(u"skinClass"_s, QVariant::fromValue(ui::SkinClass::of<HALERT_Button>()));
    s.root.validateNow();
    s.press();
    auto* skin = s.button->skinAs<HALERT_Button>();
    EXPECT_EQ(skin->contentNames(), kDownLayers);
    EXPECT_EQ(skin->fill->fillEntry(0).color, 0xAAAAAAu);
    EXPECT_EQ(skin->fill->fillEntry(0).alpha, 0.85);
    EXPECT_EQ(skin->shadow->fillEntry(1).color, 0xFFFFFFu);
    EXPECT_EQ(skin->shadow->fillEntry(1).alpha, 0.5);
    EXPECT_EQ(skin->border->strokeEntry(0).alpha, 0.6375);
    EXPECT_EQ(skin->border->strokeEntry(1).alpha, 0.85);
    EXPECT_EQ(skin->border->strokeEntry(1).color, 0x989796u);
    s.release();
    EXPECT_EQ(skin->contentNames(), kUpLayers);
    EXPECT_EQ(skin->fill->fillEntry(0).color, 0xFFFFFFu);
}

// The chrome colouring examples: each channel moves by the chrome colour's channel minus 0xCC,
// limited to 0..255; alpha and the label stay.
TEST(ChromeColouring, TintArithmetic) {
    struct Case {
        quint32 chrome;
        ui::ColorOffset offset;
        quint32 white, black, face;
    };
    const Case cases[] = {
        {0x3073E4, {-156, -89, 24}, 0x63A6FF, 0x000018, 0x3C7FF0},
        {0x2B6BB3, {-161, -97, -25}, 0x5E9EE6, 0x000000, 0x3777BF},
        {0xD8D8D8, {12, 12, 12}, 0xFFFFFF, 0x0C0C0C, 0xE4E4E4},
        {0xCCCCCC, {0, 0, 0}, 0xFFFFFF, 0x000000, 0xD8D8D8},
    };
    for (const Case& c : cases) {
        const auto offset = ui::ColorOffset::fromChrome(c.chrome);
        EXPECT_EQ(offset, c.offset) << std::hex << c.chrome;
        EXPECT_EQ(offset.apply(0xFFFFFF), c.white) << std::hex << c.chrome;
        EXPECT_EQ(offset.apply(0x000000), c.black) << std::hex << c.chrome;
        EXPECT_EQ(offset.apply(0xD8D8D8), c.face) << std::hex << c.chrome;
    }
}

TEST(ChromeColouring, SkinsTintEverythingButTheLabel) {
    Shown<HButton> s;
    s.button->setStyle(u"chromeColor"_s, 0x3073E4);
    s.button->setStyle(u"color"_s, 0xFFFFFF);
    s.root.validateNow();
    auto* skin = s.button->skinAs<HButtonSkin>();
    EXPECT_TRUE(skin->isColorized());
    EXPECT_EQ(skin->paintedColor(u"fill"_s, 0xFFFFFF), 0x63A6FFu);
    EXPECT_EQ(skin->paintedColor(u"border"_s, 0x000000), 0x000018u);
    EXPECT_EQ(skin->paintedColor(u"labelDisplay"_s, 0xFFFFFF), 0xFFFFFFu);
    EXPECT_EQ(skin->labelDisplay->textFormat().color, 0xFFFFFFu);

    // Drawn, the face is blue: red and green lowered, blue raised.
    const QImage image = s.button->grab().toImage();
    const QColor face(image.pixel(5, 30));
    EXPECT_LT(face.red(), 110);
    EXPECT_GT(face.blue(), 200);

    // Never tinted and neutral: the table's colours as they are.
    Shown<HButton> neutral;
    auto* plain = neutral.button->skinAs<HButtonSkin>();
    EXPECT_FALSE(plain->isColorized());
    EXPECT_EQ(plain->paintedColor(u"fill"_s, 0xD8D8D8), 0xD8D8D8u);

    // Once tinted, going back to neutral keeps colouring, with no shift.
    s.button->setStyle(u"chromeColor"_s, 0xCCCCCC);
    s.root.validateNow();
    EXPECT_TRUE(skin->isColorized());
    EXPECT_TRUE(skin->colorOffset().isNull());
}

TEST(HALERT_Button, NoticeChromeLightensByTwelve) {
    Shown<ui::Button> s(120, 50);
    s.button->setStyle(u"skinClass"_s, QVariant::fromValue(ui::SkinClass::of<HALERT_Button>()));
    s.button->setStyle(u"chromeColor"_s, 0xD8D8D8);
    s.button->setStyle(u"color"_s, 0x000000);
    s.root.validateNow();
    auto* skin = s.button->skinAs<HALERT_Button>();
    EXPECT_EQ(skin->paintedColor(u"border"_s, 0x989796), 0xA4A3A2u);
    EXPECT_EQ(skin->paintedColor(u"fill"_s, 0xFFFFFF), 0xFFFFFFu);
    EXPECT_EQ(skin->labelDisplay->textFormat().color, 0x000000u);
}

} // namespace
