// The dialog frame composed of the layer's primitives on a 320 × 480 screen: where the panel,
// the message, the title bar and the close area land, and how the frame looks.
#include "comps/HALERT_Button.h"
#include "fxg/icons.h"
#include "ui/bitmap_image.h"
#include "ui/button.h"
#include "ui/group.h"
#include "ui/label.h"
#include "ui/rect.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

#include "tests/support/qt_printers.h"
#include "tests/ui/tap.h"

#include <gtest/gtest.h>

using namespace ui;
using namespace Qt::StringLiterals;

namespace {

Rect* solid(quint32 color, double alpha, double w, double h, bool percentW, bool percentH) {
    auto* r = new Rect;
    r->setSolidFill(color, alpha);
    percentW ? r->setPercentWidth(w) : r->setWidth(w);
    percentH ? r->setPercentHeight(h) : r->setHeight(h);
    return r;
}

// The shared frame of the dialogs, as the plain notice has it.
struct DialogFrame {
    Group dialog;
    Group* panel = nullptr;
    VGroup* column = nullptr;
    Group* titleBar = nullptr;
    Rect* titleFill = nullptr;
    HGroup* titleRow = nullptr;
    Label* title = nullptr;
    Rect* dividerLight = nullptr;
    Group* closeArea = nullptr;
    BitmapImage* closeIcon = nullptr;
    Label* message = nullptr;
    Group* buttonArea = nullptr;
    Button* button = nullptr;
    int closeClicks = 0;

    DialogFrame(double screenWidth, double screenHeight) {
        dialog.setWidth(screenWidth);
        dialog.setHeight(screenHeight);
        dialog.addElement(solid(0x000000, 0.4, 100, 100, true, true));

        panel = new Group;
        panel->setHorizontalCenter(0);
        panel->setVerticalCenter(0);
        panel->setStyle(u"color"_s, 0x000000);
        panel->setDropShadow(DropShadow{2, 90, 0x000000, 1, 8, 6});
        dialog.addElement(panel);
        panel->addElement(solid(0xEEEEEE, 1, 100, 100, true, true));

        column = new VGroup;
        column->setGap(0);
        panel->addElement(column);
        column->addElement(solid(0xFE6C00, 0.5, 100, 1, true, false));

        titleBar = new Group;
        titleBar->setPercentWidth(100);
        titleBar->setPercentHeight(100);
        titleFill = new Rect;
        titleFill->setPercentWidth(100);
        titleFill->setPercentHeight(100);
        titleFill->setFill(LinearGradient{90, {{0xFE6C00, 0.7, 0}, {0xFE6C00, 0.9, 1}}});
        titleBar->addElement(titleFill);
        auto* titleBarRow = new HGroup;
        titleBarRow->setPercentWidth(100);
        titleBarRow->setVerticalAlign(VerticalAlign::Middle);
        titleBarRow->setGap(0);
        titleBar->addElement(titleBarRow);

        titleRow = new HGroup;
        titleRow->setGap(5);
        titleRow->setPercentWidth(100);
        titleRow->setPadding(10, 7, 10, 8);
        titleRow->setVerticalAlign(VerticalAlign::Middle);
        auto* titleIcon = new BitmapImage;
        titleIcon->setSource(ImageSource::bitmap(u"assets/alert2.png"_s));
        titleIcon->setSmooth(true);
        titleRow->addElement(titleIcon);
        title = new Label(u"系統提醒"_s);
        title->setId(u"L"_s);
        title->setPercentWidth(100);
        title->setStyle(u"color"_s, 0xFFFFFF);
        title->setStyle(u"fontWeight"_s, u"bold"_s);
        title->setStyle(u"paddingTop"_s, 2);
        title->setStyle(u"verticalAlign"_s, u"middle"_s);
        titleRow->addElement(title);
        titleBarRow->addElement(titleRow);
        dividerLight = solid(0xFFFFFF, 0.4, 1, 100, false, true);
        titleBarRow->addElement(dividerLight);
        titleBarRow->addElement(solid(0xFFFFFF, 0.2, 1, 100, false, true));
        closeArea = new Group;
        closeArea->setWidth(40);
        closeArea->setPercentHeight(100);
        closeIcon = new BitmapImage;
        closeIcon->setId(u"BTN_CLOSE"_s);
        closeIcon->setLeft(12);
        closeIcon->setWidth(15);
        closeIcon->setHeight(15);
        closeIcon->setVerticalCenter(0);
        closeIcon->setSmooth(true);
        closeIcon->setSource(ImageSource::graphic<fxg::ICON_ALERT_CLOSE>());
        closeArea->addElement(closeIcon);
        titleBarRow->addElement(closeArea);
        column->addElement(titleBar);

        message = new Label;
        message->setId(u"POP_MSG"_s);
        message->setStyle(u"paddingLeft"_s, 15);
        message->setStyle(u"paddingTop"_s, 18);
        message->setStyle(u"paddingRight"_s, 15);
        message->setStyle(u"paddingBottom"_s, 22);
        message->setWidth(screenWidth - 20);
        column->addElement(message);
        column->addElement(solid(0xB8B8B8, 1, 100, 1, true, false));

        buttonArea = new Group;
        buttonArea->setPercentWidth(100);
        buttonArea->setPercentHeight(100);
        buttonArea->addElement(solid(0xEBEBEB, 1, 100, 100, true, true));
        auto* buttons = new HGroup;
        buttons->setPercentWidth(100);
        buttons->setPercentHeight(100);
        buttons->setPadding(10, 8, 10, 8);
        button = new Button(u"確認"_s);
        button->setId(u"_ALERT1_MSG_Button1"_s);
        button->setPercentWidth(100);
        button->setStyle(u"color"_s, 0x000000);
        button->setStyle(u"chromeColor"_s, 0xD8D8D8);
        button->setStyle(u"skinClass"_s,
                         QVariant::fromValue(SkinClass::of<comps::HALERT_Button>()));
        buttons->addElement(button);
        buttonArea->addElement(buttons);
        column->addElement(buttonArea);

        auto close = [this](runtime::Event&) { ++closeClicks; };
        titleRow->addEventListener(event::kClick, &dialog, close);
        closeArea->addEventListener(event::kClick, &dialog, close);
        button->addEventListener(event::kClick, &dialog, close);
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
    f.dialog.validateNow();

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
    f.dialog.validateNow();
    f.dialog.setWidth(480);
    f.message->setWidth(460);
    f.dialog.validateNow();
    EXPECT_EQ(f.panel->layoutBounds().x(), 10);
    EXPECT_EQ(f.panel->layoutWidth(), 460);
    EXPECT_LE(f.message->displayedLines().width, 430);
}

TEST(DialogFrame, ClicksReachTheHandlerExceptOnTheDividers) {
    DialogFrame f(320, 480);
    f.message->setText(u"OK?"_s);
    f.dialog.show();
    f.dialog.validateNow();
    tap(&f.dialog, centreIn(f.dividerLight, &f.dialog));
    EXPECT_EQ(f.closeClicks, 0);
    tap(&f.dialog, centreIn(f.title, &f.dialog));
    EXPECT_EQ(f.closeClicks, 1);
    tap(&f.dialog, centreIn(f.closeIcon, &f.dialog));
    EXPECT_EQ(f.closeClicks, 2);
    tap(&f.dialog, centreIn(f.button, &f.dialog));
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
    f.dialog.setParent(&screen);
    f.dialog.show();
    screen.show();
    f.dialog.validateNow();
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
