// The dialog frame composed of the layer's primitives on a 320 × 480 screen: where the panel,
// the message, the title bar and the close area land, and how the frame looks.
#include "gallery/dialog_frame_sample.h"
#include "ui/controls/button.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

#include "tests/support/qt_printers.h"
#include "tests/support/tap.h"

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

// The sample frame with a click counter on every node that closes the dialog.
struct DialogFrame : gallery::DialogFrameSample {
    std::unique_ptr<Group> owner;
    int closeClicks = 0;

    DialogFrame(double screenWidth, double screenHeight)
        : gallery::DialogFrameSample(gallery::buildDialogFrame(screenWidth, screenHeight)) {
        owner.reset(dialog);
        auto close = [this](runtime::Event&) { ++closeClicks; };
        titleRow->addEventListener(event::kClick, dialog, close);
        closeArea->addEventListener(event::kClick, dialog, close);
        button->addEventListener(event::kClick, dialog, close);
    }
};

QPoint centreIn(const QWidget* w, const QWidget* root) {
    return w->mapTo(root, w->rect().center());
}

const QString kLongMessage =
    u"網路連線中斷，請確認網路連接狀態後再試一次。The connection was lost; please check the "
    u"network and try again."_s;

TEST(DialogFrame, PanelAndMessageSitWhereTheFrameSays) {
    DialogFrame f(320, 480);
    f.message->setText(kLongMessage);
    f.dialog->validateNow();

    EXPECT_EQ(f.panel->layoutBounds().x(), 10);
    EXPECT_EQ(f.panel->layoutWidth(), 300);
    EXPECT_EQ(f.message->layoutWidth(), 300);
    // The text wraps inside the insets: 300 - 15 - 15.
    const TextLines lines = f.message->displayedLines();
    EXPECT_GT(lines.lines.size(), 1);
    EXPECT_LE(lines.width, 270);
    EXPECT_EQ(f.message->layoutHeight(), 18 + std::ceil(lines.height) + 22);

    const double titleHeight = f.titleBar->layoutHeight();
    const double buttonAreaHeight = f.buttonArea->layoutHeight();
    EXPECT_EQ(f.titleBar->layoutBounds().y(), 1);
    EXPECT_EQ(f.message->layoutBounds().y(), 1 + titleHeight);
    EXPECT_EQ(f.panel->layoutHeight(),
              1 + titleHeight + f.message->layoutHeight() + 1 + buttonAreaHeight);
    EXPECT_EQ(f.panel->layoutBounds().y(), std::floor((480 - f.panel->layoutHeight()) / 2 + 0.5));

    // The close area closes the title bar on the right, as high as the bar; its icon is 15 × 15,
    // 12 from its left edge and centred.
    EXPECT_EQ(f.closeArea->layoutBounds(), QRectF(260, 0, 40, titleHeight));
    EXPECT_EQ(f.closeIcon->layoutBounds(),
              QRectF(12, std::floor((titleHeight - 15) / 2 + 0.5), 15, 15));
    EXPECT_EQ(f.titleFill->layoutBounds(), QRectF(0, 0, 300, titleHeight));

    // The button fills the area inside its insets.
    EXPECT_EQ(f.button->layoutBounds(), QRectF(10, 8, 280, buttonAreaHeight - 16));
    EXPECT_EQ(f.button->layoutHeight(), f.button->preferredHeight());
}

TEST(DialogFrame, MessageFollowsTheScreenWidthAndPanelStaysCentred) {
    DialogFrame f(320, 480);
    f.message->setText(kLongMessage);
    f.dialog->validateNow();
    f.dialog->setWidth(480);
    f.message->setWidth(460);
    f.dialog->validateNow();
    EXPECT_EQ(f.panel->layoutBounds().x(), 10);
    EXPECT_EQ(f.panel->layoutWidth(), 460);
    EXPECT_LE(f.message->displayedLines().width, 430);
}

TEST(DialogFrame, ClicksReachTheHandlerExceptOnTheDividers) {
    DialogFrame f(320, 480);
    f.message->setText(u"OK?"_s);
    f.dialog->show();
    f.dialog->validateNow();
    tap(f.dialog, centreIn(f.dividerLight, f.dialog));
    EXPECT_EQ(f.closeClicks, 0);
    tap(f.dialog, centreIn(f.title, f.dialog));
    EXPECT_EQ(f.closeClicks, 1);
    tap(f.dialog, centreIn(f.closeIcon, f.dialog));
    EXPECT_EQ(f.closeClicks, 2);
    tap(f.dialog, centreIn(f.button, f.dialog));
    EXPECT_EQ(f.closeClicks, 3);
}

TEST(DialogFrame, ScreenshotShowsDimmedScreenOrangeTitleAndGreyButtons) {
    QWidget screen;
    screen.resize(320, 480);
    screen.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xDED9D5));
    screen.setPalette(palette);
    DialogFrame f(320, 480);
    f.message->setText(kLongMessage);
    f.dialog->setParent(&screen);
    f.dialog->show();
    screen.show();
    f.dialog->validateNow();
    const QImage shot = screen.grab().toImage();
    shot.save(QDir(QCoreApplication::applicationDirPath()).filePath(u"dialog-frame.png"_s));

    const auto at = [&](const QWidget* w, QPoint offset = {}) {
        return QColor(shot.pixel(w->mapTo(&screen, offset)));
    };
    // Outside the panel: the screen dimmed by black at 0.4.
    const QColor dim(shot.pixel(3, 3));
    EXPECT_NEAR(dim.red(), 0xDE * 0.6, 3);
    // The title bar: orange over the panel's grey.
    const QColor bar = at(f.titleFill, QPoint(150, 2));
    EXPECT_GT(bar.red(), 230);
    EXPECT_LT(bar.blue(), 90);
    EXPECT_GT(bar.green(), bar.blue());
    // The button area's grey and the button's light face.
    const QColor area = at(f.buttonArea, QPoint(3, 3));
    EXPECT_NEAR(area.red(), 0xEB, 2);
    const QColor face = at(f.button, QPoint(4, int(f.button->layoutHeight() / 2)));
    EXPECT_GT(face.red(), 200);
    // The close mark is drawn in white inside its 15 × 15 box.
    int light = 0;
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 15; ++x)
            light +=
                QColor(shot.pixel(f.closeIcon->mapTo(&screen, QPoint(x, y)))).lightness() > 240;
    }
    EXPECT_GT(light, 10);
}

} // namespace
