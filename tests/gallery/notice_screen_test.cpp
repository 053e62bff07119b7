// The plain notice as the gallery shows it, in the dialogs' own frame on a 320 × 480 screen:
// where the panel, the message, the title bar and the close area land, which taps make the
// notice's choice, and how the frame looks.
#include "gallery/notice_screen.h"
#include "model/FMS_SOUND.h"
#include "ui/controls/button.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include "tests/support/qt_printers.h"
#include "tests/support/tap.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

const QString kLongMessage =
    u"網路連線中斷，請確認網路連接狀態後再試一次。The connection was lost; please check the "
    u"network and try again."_s;

// The gallery's screen with the notice on it, and the frame's parts by their ids.
struct Notice {
    std::unique_ptr<Group> screen;
    comps::PlainNotice* notice = nullptr;

    Notice() {
        const gallery::NoticeScreen built = gallery::buildNoticeScreen(kLongMessage);
        screen.reset(built.screen);
        notice = built.notice;
        screen->validateNow();
    }
    Component* part(const QString& id) const {
        Component* found = findById(notice, id);
        EXPECT_TRUE(found) << "no " << id.toStdString();
        return found;
    }
    Component* button() const { return part(u"_notice_Button1"_s); }
    void show() {
        screen->show();
        QCoreApplication::processEvents();
        screen->validateNow();
    }
};

QPoint centreIn(const QWidget* w, const QWidget* root) {
    return w->mapTo(root, w->rect().center());
}

TEST(NoticeScreen, PanelAndMessageSitWhereTheFrameSays) {
    Notice f;
    Component* panel = f.part(u"panel"_s);
    Component* titleBar = f.part(u"titleBar"_s);
    Component* bodyScroller = f.part(u"bodyScroller"_s);
    Component* buttonArea = f.part(u"buttonArea"_s);
    Label* message = f.notice->POP_MSG;
    ASSERT_TRUE(panel && titleBar && bodyScroller && buttonArea && message);

    EXPECT_EQ(f.notice->geometry(), QRect(0, 0, 320, 480));
    EXPECT_EQ(panel->layoutBounds().x(), 10);
    EXPECT_EQ(panel->layoutWidth(), 300);
    EXPECT_EQ(message->layoutWidth(), 300);
    // The text wraps inside the insets: 300 - 15 - 15.
    const TextLines lines = message->displayedLines();
    EXPECT_GT(lines.lines.size(), 1);
    EXPECT_LE(lines.width, 270);
    EXPECT_EQ(message->layoutHeight(), 18 + std::ceil(lines.height) + 22);

    // The message lies at the top of the body's scroller, which is exactly its size (a message
    // that fits keeps the plain frame) and follows the title bar.
    const double titleHeight = titleBar->layoutHeight();
    const double buttonAreaHeight = buttonArea->layoutHeight();
    EXPECT_EQ(titleBar->layoutBounds().y(), 1);
    EXPECT_EQ(message->layoutBounds().topLeft(), QPointF(0, 0));
    EXPECT_EQ(bodyScroller->layoutBounds(),
              QRectF(0, 1 + titleHeight, 300, message->layoutHeight()));
    EXPECT_EQ(panel->layoutHeight(),
              1 + titleHeight + message->layoutHeight() + 1 + buttonAreaHeight);
    EXPECT_EQ(panel->layoutBounds().y(), std::floor((480 - panel->layoutHeight()) / 2 + 0.5));

    // The close area closes the title bar on the right, as high as the bar; its icon is 15 × 15,
    // 12 from its left edge and centred.
    EXPECT_EQ(f.part(u"closeArea"_s)->layoutBounds(), QRectF(260, 0, 40, titleHeight));
    EXPECT_EQ(f.notice->BTN_CLOSE->layoutBounds(),
              QRectF(12, std::floor((titleHeight - 15) / 2 + 0.5), 15, 15));
    auto* titleFill = qobject_cast<Rect*>(static_cast<Group*>(titleBar)->elementAt(0));
    ASSERT_TRUE(titleFill);
    EXPECT_EQ(titleFill->layoutBounds(), QRectF(0, 0, 300, titleHeight));

    // The button fills the area inside its insets.
    Component* button = f.button();
    EXPECT_EQ(button->layoutBounds(), QRectF(10, 8, 280, buttonAreaHeight - 16));
    EXPECT_EQ(button->layoutHeight(), button->preferredHeight());
}

TEST(NoticeScreen, MessageFollowsTheScreenWidthAndPanelStaysCentred) {
    Notice f;
    // Sized as the home view sizes the dialogs to a wider screen; the message follows by itself.
    f.screen->setWidth(480);
    f.notice->setWidth(480);
    f.screen->validateNow();
    EXPECT_EQ(f.notice->POP_MSG->layoutWidth(), 460);
    EXPECT_EQ(f.part(u"panel"_s)->layoutBounds().x(), 10);
    EXPECT_EQ(f.part(u"panel"_s)->layoutWidth(), 460);
    EXPECT_LE(f.notice->POP_MSG->displayedLines().width, 430);
}

TEST(NoticeScreen, TitleCloseAreaAndButtonMakeTheChoiceButNotTheDividers) {
    Notice f;
    f.show();
    const int clicks = model::FMS_SOUND::clickStartCount();
    const auto choicesAfterTapOn = [&](const QWidget* target) {
        tap(f.screen.get(), centreIn(target, f.screen.get()));
        return model::FMS_SOUND::clickStartCount() - clicks;
    };
    EXPECT_EQ(choicesAfterTapOn(f.part(u"dividerLight"_s)), 0);
    EXPECT_EQ(choicesAfterTapOn(f.part(u"dividerDim"_s)), 0);
    EXPECT_EQ(choicesAfterTapOn(f.notice->L), 1);
    EXPECT_EQ(choicesAfterTapOn(f.notice->BTN_CLOSE), 2);
    EXPECT_EQ(choicesAfterTapOn(f.button()), 3);
    // Nothing opened the gallery's notice: the choice closes nothing.
    EXPECT_TRUE(f.notice->isVisible());
}

TEST(NoticeScreen, ScreenshotShowsDimmedScreenOrangeTitleAndGreyButtons) {
    Notice f;
    f.show();
    const QImage shot = f.screen->grab().toImage();
    shot.save(QDir(QCoreApplication::applicationDirPath()).filePath(u"notice-screen.png"_s));
    ASSERT_EQ(shot.size(), QSize(320, 480));

    const auto at = [&](const QWidget* w, QPoint offset = {}) {
        return QColor(shot.pixel(w->mapTo(f.screen.get(), offset)));
    };
    // Outside the panel: the screen dimmed by black at 0.4.
    const QColor dim(shot.pixel(3, 3));
    EXPECT_NEAR(dim.red(), 0xDE * 0.6, 3);
    // The title bar: orange over the panel's grey.
    const QColor bar = at(f.part(u"titleBar"_s), QPoint(150, 2));
    EXPECT_GT(bar.red(), 230);
    EXPECT_LT(bar.blue(), 90);
    EXPECT_GT(bar.green(), bar.blue());
    // The button area's grey and the button's light face.
    const QColor area = at(f.part(u"buttonArea"_s), QPoint(3, 3));
    EXPECT_NEAR(area.red(), 0xEB, 2);
    Component* button = f.button();
    const QColor face = at(button, QPoint(4, int(button->layoutHeight() / 2)));
    EXPECT_GT(face.red(), 200);
    // The close mark is drawn in white inside its 15 × 15 box.
    int light = 0;
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 15; ++x)
            light += at(f.notice->BTN_CLOSE, QPoint(x, y)).lightness() > 240;
    }
    EXPECT_GT(light, 10);
}

} // namespace
