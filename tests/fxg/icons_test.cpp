// The vector icon classes: view sizes, and drawing at any requested size.
#include "fxg/icons.h"
#include "ui/graphics/bitmap_image.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks the icon classes from two sides. The compile-time side names each class and compares its
// reported size with a written one, while the drawing test walks the run-time list from
// fxg::allIcons(), paints into a transparent image and measures the visible pixels with inkBox.
// The last test follows one icon through a BitmapImage, first at its own size and then at a set
// one.
template <class Icon>
void expectViewSize(double w, double h) {
    const Icon icon;
    EXPECT_EQ(icon.viewWidth(), w) << typeid(Icon).name();
    EXPECT_EQ(icon.viewHeight(), h) << typeid(Icon).name();
    EXPECT_EQ(icon.naturalSize(), QSizeF(w, h));
    EXPECT_TRUE(icon.isValid());
}

TEST(Icons, EveryClassReportsItsViewSize) {
    using namespace fxg;
    expectViewSize<ICON_ALERT_CLOSE>(21, 21);
    expectViewSize<ICON_BAR_MENU_32>(32, 32);
    expectViewSize<ICON_BTN_BACK>(18, 18);
    expectViewSize<bar::ICON_BAR_REFRESH_32>(32, 32);
    expectViewSize<chat::ICON_CHAT_LIST_21>(21, 21);
    expectViewSize<chat::ICON_CHAT_FAV_21>(21, 21);
    expectViewSize<chat::ICON_CHAT_GIFT_21>(21, 21);
    expectViewSize<chat::ICON_CHAT_GO_21>(21, 21);
    expectViewSize<chat::ICON_CHAT_MORE_21>(21, 21);
    expectViewSize<chat::ICON_CHAT_PAY2_21>(21, 21);
    expectViewSize<chat::ICON_CHAT_PAY3_21>(21, 21);
    expectViewSize<chat::ICON_CHAT_CAM>(32, 32);
    expectViewSize<chat::ICON_CHAT_CAM2>(32, 32);
    expectViewSize<chat::ICON_CHAT_MIC>(32, 32);
    expectViewSize<chat::ICON_CHAT_MIC2>(32, 32);
    expectViewSize<chat::ICON_CHAT_TURN>(32, 32);
    expectViewSize<chat::ICON_CHAT_TURN2>(32, 32);
    expectViewSize<sort::ICON_SORT_AID_21>(21, 21);
    expectViewSize<sort::ICON_SORT_AID2_21>(21, 21);
    // The one width that is not whole: the exact comparison of viewWidth() fails if it is rounded
    // to 21.
    expectViewSize<sort::ICON_SORT_FAV2_21>(21.0005, 21);
    expectViewSize<sort::ICON_SORT_NAME_21>(21, 21);
    expectViewSize<sort::ICON_SORT_NAME2_21>(21, 21);
    expectViewSize<sort::ICON_SORT_R4_21>(21, 21);
    expectViewSize<sort::ICON_SORT_R42_21>(21, 21);
    expectViewSize<sort::ICON_SORT_PAY5_21>(21, 21);
    expectViewSize<sort::ICON_SORT_PAY52_21>(21, 21);
    expectViewSize<sort::ICON_SORT_SEARCH_21>(21, 21);
    expectViewSize<sex::ICON_SEX_F_16>(16, 16);
    expectViewSize<sex::ICON_SEX_F2_16>(16, 16);
    expectViewSize<sex::ICON_SEX_M_16>(16, 16);
    expectViewSize<sex::ICON_SEX_M2_16>(16, 16);
    // Ties the list to the 31 lines above, so an icon added to the list needs its own line and a
    // new count here.
    EXPECT_EQ(fxg::allIcons().size(), 31u);
}

// The box that holds every visible pixel.
QRect inkBox(const QImage& image) {
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel. An image
    // without ink therefore returns an empty box.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha runs from 0 to 255; pixels at 40 or below, such as faint antialiased edges, do
            // not widen the box.
            if (qAlpha(image.pixel(x, y)) > 40)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

TEST(Icons, EachDrawsScaledIntoTheRequestedBox) {
    for (const fxg::IconInfo& info : fxg::allIcons()) {
        // One box is smaller than every view size and one larger. Both lie clear of the 64 × 64
        // image's edges, so a drawing that spills over shows up instead of being clipped.
        for (const QRect target : {QRect(4, 4, 15, 15), QRect(10, 6, 48, 48)}) {
            QImage image(64, 64, QImage::Format_ARGB32);
            // A new QImage holds undefined pixels, which inkBox could take for ink.
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                info.source.paint(painter, target, true);
            }
            const QRect ink = inkBox(image);
            ASSERT_FALSE(ink.isEmpty()) << info.name;
            // One pixel of spill is allowed on each side: the box at 4 covers pixels 4 to 18, so
            // ink may reach from 3 to 19.
            EXPECT_TRUE(target.adjusted(-1, -1, 1, 1).contains(ink)) << info.name;
            // The drawing spans most of the box one way or the other, whatever its size.
            EXPECT_GT(std::max(double(ink.width()) / target.width(),
                               double(ink.height()) / target.height()),
                      0.5)
                << info.name;
        }
    }
}

TEST(Icons, ImageElementShowsTheClassAtItsViewSizeUnlessSized) {
    ui::BitmapImage image;
    image.setSource(ui::ImageSource::graphic<fxg::sort::ICON_SORT_FAV2_21>());
    image.validateNow();
    EXPECT_EQ(image.preferredWidth(), 21.0005);
    EXPECT_EQ(image.preferredHeight(), 21);
    EXPECT_TRUE(image.source().is<fxg::sort::ICON_SORT_FAV2_21>());
    EXPECT_FALSE(image.source().is<fxg::sort::ICON_SORT_AID_21>());
    // Two sources made separately from the same class must compare equal.
    EXPECT_EQ(image.source(), ui::ImageSource::graphic<fxg::sort::ICON_SORT_FAV2_21>());
    image.setWidth(15);
    image.setHeight(15);
    EXPECT_EQ(image.preferredWidth(), 15);
}

} // namespace
