// The three flat button skins: nothing drawn while up, the pressed artwork reaching one unit
// past the left edge while down, and their shared insets and default size.
#include "comps/ACTION_CONTENT_BUTTON_SKIN.h"
#include "comps/NAVIGATION_CONTENT_BUTTON_SKIN.h"
#include "comps/NAVIGATION_CONTENT_BUTTON_SKIN_CHAT.h"
#include "fxg/artwork.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The widget painted on a clear picture.
QImage paintedOnClear(QWidget* w) {
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

bool isClear(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() != 0)
                return false;
    return true;
}

template <class S>
class FlatSkin : public testing::Test {};
using Skins =
    testing::Types<comps::NAVIGATION_CONTENT_BUTTON_SKIN,
                   comps::NAVIGATION_CONTENT_BUTTON_SKIN_CHAT, comps::ACTION_CONTENT_BUTTON_SKIN>;
TYPED_TEST_SUITE(FlatSkin, Skins);

TYPED_TEST(FlatSkin, DrawsNothingUpAndTheDownArtworkOneUnitPastTheLeftEdge) {
    ui::Group root;
    root.setWidth(100);
    root.setHeight(60);
    auto* button = new ui::Button;
    button->setStyle(u"skinClass"_s, QVariant::fromValue(ui::SkinClass::of<TypeParam>()));
    button->setStyle(u"chromeColor"_s, 0x29303E);
    button->setX(10);
    root.addElement(button);
    root.show();
    root.validateNow();
    auto* skin = button->skinAs<TypeParam>();
    ASSERT_TRUE(skin);
    EXPECT_EQ(button->size(), QSize(32, 43)); // the default size
    EXPECT_EQ(skin->layoutPaddingLeft, 5);
    EXPECT_EQ(skin->layoutPaddingTop, 0);
    EXPECT_EQ(skin->layoutGap, 2);
    EXPECT_TRUE(skin->upBorderSkin.isNull());
    EXPECT_TRUE(skin->downBorderSkin.template is<fxg::TransparentButton_down>());

    EXPECT_TRUE(isClear(paintedOnClear(button))); // up: an invisible hit area only

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    root.validateNow();
    EXPECT_EQ(button->skinState(), u"down"_s);
    EXPECT_EQ(skin->borderRect(), QRectF(-1, 0, 33, 43));
    const QImage down = paintedOnClear(button);
    // The chrome colour under the darkening artwork.
    const QColor centre = down.pixelColor(16, 20);
    EXPECT_LT(centre.red(), 0x29);
    EXPECT_GT(centre.alpha(), 200);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
}

} // namespace
