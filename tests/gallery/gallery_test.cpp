// The gallery drawn offscreen: every part rendered where it was laid out, CJK texts with a CJK
// face, and a screenshot saved beside the test for people to look at.
#include "fxg/icons.h"
#include "gallery/gallery_window.h"
#include "ui/controls/button.h"
#include "ui/text/label.h"

#include "tests/support/qt_printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Renders the gallery window once for the whole suite and judges it mostly by the pixels of that
// single screenshot. A test finds a part by its id with rectOf, which gives its place in the
// window, then samples a colour with colourAt or counts differing pixels with inkIn. The window
// and the image are shared by all the tests, which only read them, so their order does not matter;
// a test that changed the window would not see the change in the image.
class Gallery : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window = new gallery::GalleryWindow;
        window->show();
        // Layout has to be finished before the grab, since the tests look up positions in the
        // window and expect to find the same parts there in the image.
        window->validateNow();
        shot = window->grab().toImage();
        shot.save(QDir(QCoreApplication::applicationDirPath()).filePath(u"ui-gallery.png"_s));
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }

    static QRect rectOf(const QString& id) {
        auto* c = ui::findById(window, id);
        // A missing id is recorded as a failure but does not stop the test, because ASSERT_TRUE
        // cannot be used in a function that returns a value. The caller gets an empty rectangle,
        // in which inkIn counts 0.
        EXPECT_TRUE(c) << id.toStdString();
        return c ? QRect(c->mapTo(window, QPoint(0, 0)), c->size()) : QRect();
    }
    static QColor colourAt(QPoint p) { return QColor(shot.pixel(p)); }
    // Pixels in `r` that differ clearly from `background`.
    static int inkIn(const QRect& r, QColor background) {
        int ink = 0;
        // QRect's bottom() and right() are the last row and column inside it, hence the <= in both
        // loops.
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c(shot.pixel(x, y));
                // Adds 1 when the three channel differences sum to more than 60. Against (244,
                // 245, 247), a pixel of (224, 225, 227) sums to exactly 60 and is not counted; one
                // step darker in any channel is.
                ink += std::abs(c.red() - background.red()) +
                           std::abs(c.green() - background.green()) +
                           std::abs(c.blue() - background.blue()) >
                       60;
            }
        }
        return ink;
    }

    inline static gallery::GalleryWindow* window = nullptr;
    inline static QImage shot;
};

TEST_F(Gallery, WindowIsLaidOutAndDrawn) {
    EXPECT_GT(window->width(), 900);
    EXPECT_GT(window->height(), 500);
    EXPECT_EQ(shot.size(), window->size() * shot.devicePixelRatio());
    EXPECT_EQ(rectOf(u"screen"_s).size(), QSize(320, 480));
}

TEST_F(Gallery, DialogFrameShowsItsOrangeTitleBarOnTheDimmedScreen) {
    const QRect bar = rectOf(u"titleBar"_s);
    // Right of the title, left of the close area.
    const QColor orange = colourAt(QPoint(bar.right() - 60, bar.top() + 4));
    EXPECT_GT(orange.red(), 230);
    EXPECT_LT(orange.blue(), 90);
    const QRect screen = rectOf(u"screen"_s);
    const QColor dimmed = colourAt(screen.topLeft() + QPoint(5, 5));
    // 0xDE is 222, and 222 × 0.6 is 133.2, so a red from 131 to 136 passes.
    EXPECT_NEAR(dimmed.red(), 0xDE * 0.6, 3);
    // The bar's sampled orange serves as the background, so what is counted is the mark drawn over
    // it.
    EXPECT_GT(inkIn(rectOf(u"BTN_CLOSE"_s), orange), 10);
}

TEST_F(Gallery, RoundedButtonsAreBlueAndTheirStatesDiffer) {
    const QRect up = rectOf(u"hbuttonUp"_s);
    // Six pixels in from the left keeps the sample outside the label's area, which is searched
    // from 10 pixels in. The other two states are sampled at the same offsets, so their lightness
    // can be compared.
    const QColor face = colourAt(up.topLeft() + QPoint(6, up.height() - 8));
    EXPECT_GT(face.blue(), face.red() + 80);
    const QRect down = rectOf(u"hbuttonDown"_s);
    const QRect disabled = rectOf(u"hbuttonDisabled"_s);
    const QColor pressed = colourAt(down.topLeft() + QPoint(6, down.height() - 8));
    const QColor faded = colourAt(disabled.topLeft() + QPoint(6, disabled.height() - 8));
    EXPECT_LT(pressed.lightness(), face.lightness());
    EXPECT_GT(faded.lightness(), face.lightness());
    // The white label is drawn on each.
    EXPECT_GT(inkIn(up.adjusted(10, 3, -10, -3), face), 20);
}

TEST_F(Gallery, DialogButtonsDrawFaceBorderAndLabel) {
    for (const QString& id : {u"alertUp"_s, u"alertDown"_s, u"alertDisabled"_s}) {
        const QRect r = rectOf(id);
        EXPECT_GE(r.height(), 21) << id.toStdString();
        const QColor face = colourAt(r.topLeft() + QPoint(4, r.height() / 2));
        // The inset keeps the border out of the count, leaving the label to supply the ink.
        EXPECT_GT(inkIn(r.adjusted(10, 8, -10, -8), face), 20) << id.toStdString();
    }
    const QColor up = colourAt(rectOf(u"alertUp"_s).topLeft() + QPoint(4, 10));
    const QColor down = colourAt(rectOf(u"alertDown"_s).topLeft() + QPoint(4, 10));
    EXPECT_LT(down.lightness(), up.lightness());
}

TEST_F(Gallery, EveryIconIsDrawnInItsCell) {
    for (const fxg::IconInfo& info : fxg::allIcons()) {
        const QRect cell = rectOf(u"icon:"_s + QString::fromLatin1(info.name));
        // A missing cell has an empty rectangle and stops the test here, before a colour is
        // sampled from the wrong place.
        ASSERT_EQ(cell.size(), QSize(44, 44)) << info.name;
        // The background is read from the cell's own corner, so the check does not depend on a
        // fixed cell colour; an icon must leave that pixel uncovered.
        const QColor background = colourAt(cell.topLeft() + QPoint(1, 1));
        EXPECT_GT(inkIn(cell, background), 15) << info.name;
    }
}

TEST_F(Gallery, NavigatorSampleShowsItsBarInputsListAndRichText) {
    const QRect navigator = rectOf(u"navigator"_s);
    const QColor bar = colourAt(navigator.topLeft() + QPoint(160, 30));
    EXPECT_LT(bar.lightness(), 100); // the action bar's dark chrome
    for (const QString& id :
         {u"buttonBar"_s, u"chatInput"_s, u"checkBox"_s, u"richText"_s, u"list"_s, u"sortBar"_s}) {
        const QRect r = rectOf(id);
        EXPECT_TRUE(navigator.contains(r)) << id.toStdString();
        // Counted against a fixed colour, not a sampled one, so a part's own fill also counts as
        // ink where it differs enough.
        EXPECT_GT(inkIn(r, QColor(0xF4F5F7)), 20) << id.toStdString();
    }
}

TEST_F(Gallery, ChineseTextIsSetInACjkFaceAndDrawn) {
    auto* label = ui::findById<ui::Label>(window, u"cjkLabel"_s);
    ASSERT_TRUE(label);
    const QFont font = label->textFormat().font;
    // QFontInfo tells which face was really matched, while the QFont holds only the one asked for.
    // Comparing the start of the name accepts any regional variant of the family.
    EXPECT_TRUE(QFontInfo(font).family().startsWith(u"Noto Sans CJK"_s))
        << QFontInfo(font).family().toStdString();
    const QFontMetricsF metrics(font);
    // Goes through UTF-16 units, so the label's characters must each fit in one. An empty label
    // would pass this loop unchecked, but the ink count below would then fail.
    for (const QChar ch : label->text())
        EXPECT_TRUE(metrics.inFont(ch)) << int(ch.unicode());
    EXPECT_GT(inkIn(rectOf(u"cjkLabel"_s), QColor(0xF4F5F7)), 100);
}

} // namespace
