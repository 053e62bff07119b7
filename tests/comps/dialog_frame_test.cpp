// The dialogs' shared frame on a 320 × 480 screen: where panel, message, title bar and buttons
// land, how the message follows the screen's width, a message taller than the screen, the dim
// backdrop, the texts in each language (with screenshots), and the three pop-ups drawn apart
// from the frame: the busy indicator, the web page pop-up and the titled text pop-up.
#include "comps/ALERT1_MSG.h"
#include "comps/ALERT2_MSG.h"
#include "comps/ALERT4_MSG.h"
#include "comps/ALERT_FMS_LIST_MSG.h"
#include "comps/ALERT_FMS_MSG.h"
#include "comps/ALERT_GIFT_CONFORM_MSG.h"
#include "comps/ALERT_HTML_MSG.h"
#include "comps/ALERT_OPTION_MSG.h"
#include "comps/ALERT_PAY2_CONFORM_MSG.h"
#include "comps/ALERT_PAY2_MSG.h"
#include "comps/ALERT_PAY3_CONFORM_MSG.h"
#include "comps/ALERT_PAY3_MSG.h"
#include "comps/ALERT_PAY_MSG.h"
#include "comps/ALERT_RECONNECT_MSG.h"
#include "comps/ALERT_UPDATE_MSG.h"
#include "comps/MobileAlert.h"
#include "comps/MobileLoading.h"
#include "ui/controls/busy_indicator.h"
#include "ui/controls/button.h"
#include "ui/controls/scroller.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"
#include "ui/text/text_area.h"
#include "ui/web/stage_web_view.h"

#include "tests/comps/dialog_stage.h"

#include <QDir>
#include <QImage>

#include <cmath>

using namespace Qt::StringLiterals;
using comps::Comp;
using model::Model;
using namespace dialog_test;

namespace {

// Has to need more than one line at a text width of 270, which the frame test checks. It mixes
// Chinese, written without spaces, with English words.
const QString kLongMessage =
    u"網路連線中斷，請確認網路連接狀態後再試一次。The connection was lost; please check the "
    u"network and try again."_s;

// A screen under the dialogs that counts the taps reaching it.
struct Screen : QObject {
    // Covers the whole window, so a tap that slips past a dialog lands on it wherever it falls.
    ui::Button* face = new ui::Button(u"screen"_s);
    int taps = 0;
    explicit Screen(ui::Group* window) {
        face->setId(u"screen"_s);
        face->setPercentWidth(100);
        face->setPercentHeight(100);
        face->setStyle(u"chromeColor"_s, 0xDED9D5);
        window->addElement(face);
        face->addEventListener(ui::event::kClick, this, [this](runtime::Event&) { ++taps; });
    }
};

// Button labels in layout order, through every group.
void collectLabels(ui::Component* c, QStringList& out) {
    // Depth first, in the order of elements(), which gives the layout order. It stops at a button,
    // so the parts inside one are not searched.
    if (auto* b = qobject_cast<ui::Button*>(c)) {
        out << b->label();
        return;
    }
    // A component that is neither a button nor a group ends its branch without adding anything.
    if (auto* g = qobject_cast<ui::Group*>(c)) {
        for (ui::Component* e : g->elements())
            collectLabels(e, out);
    }
}

// Adds dialogs that belong to the test itself. A dialog keeps the texts of its first opening, so a
// check of another language needs a new instance rather than the manager's.
class Frame : public DialogStage {
protected:
    // A dialog of its own (not the manager's), made and opened in `lang`.
    template <class Dialog>
    std::unique_ptr<Dialog> fresh(const QString& lang) {
        // Must come before open(), where the texts are taken. The language stays set after the
        // call.
        Model::SYS_LANG = lang;
        auto dialog = std::make_unique<Dialog>();
        // Given the screen's size before opening, as the manager's dialogs are.
        dialog->setWidth(kScreenWidth);
        dialog->setHeight(kScreenHeight);
        dialog->open(owner());
        settle();
        // The caller owns the dialog, still open and laid out; letting go of the pointer deletes
        // it.
        return dialog;
    }
};

TEST_F(Frame, PanelMessageTitleBarAndButtonLandWhereTheFrameSays) {
    Comp::ALERT1_MSG_OPEN(owner(), kLongMessage, QString());
    settle();
    auto* d = Comp::ALERT1();
    auto* panel = part(d, u"panel"_s);
    auto* message = d->POP_MSG;
    auto* bar = part(d, u"titleBar"_s);
    auto* buttons = part(d, u"buttonArea"_s);
    auto* button = part(d, u"_ALERT1_MSG_Button1"_s);

    // The screen is 320 wide and the panel leaves 10 on each side: 320 - 20 = 300.
    EXPECT_EQ(panel->layoutBounds().x(), 10);
    EXPECT_EQ(panel->layoutWidth(), 300);
    EXPECT_EQ(message->layoutWidth(), 300);
    const ui::TextLines lines = message->displayedLines();
    // More than one line proves that the text wrapped; the 270 below is the message's 300 less 30
    // for its side insets.
    EXPECT_GT(lines.lines.size(), 1);
    EXPECT_LE(lines.width, 270);
    // 18 above the text and 22 below it, with the text height rounded up to a whole pixel: 40.2
    // would give 18 + 41 + 22 = 81.
    EXPECT_EQ(message->layoutHeight(), 18 + std::ceil(lines.height) + 22);
    // A message that fits keeps the plain frame: its scroller is exactly its size.
    EXPECT_EQ(part(d, u"bodyScroller"_s)->layoutHeight(), message->layoutHeight());

    const double title = bar->layoutHeight();
    EXPECT_EQ(bar->layoutBounds().y(), 1);
    // From top to bottom: 1 pixel, the title bar, the message, 1 more pixel and the button area.
    EXPECT_EQ(panel->layoutHeight(),
              1 + title + message->layoutHeight() + 1 + buttons->layoutHeight());
    // Centred on the height of 480, with halves rounded up: a panel 301 high would leave 89.5
    // above it and start at 90.
    EXPECT_EQ(panel->layoutBounds().y(), std::floor((480 - panel->layoutHeight()) / 2 + 0.5));
    // The closing area takes the last 40 of the panel's 300, so it starts at 260, and it is as
    // high as the title bar.
    EXPECT_EQ(part(d, u"closeArea"_s)->layoutBounds(), QRectF(260, 0, 40, title));
    // The icon is 15 square and centred on the title bar's height with the same rounding: a bar of
    // 44 would put it at 14.5, so 15.
    EXPECT_EQ(d->BTN_CLOSE->layoutBounds(), QRectF(12, std::floor((title - 15) / 2 + 0.5), 15, 15));
    // Inset by 10 at the sides, 300 - 20 = 280, and by 8 above and below, which takes 16 off the
    // area's height.
    EXPECT_EQ(button->layoutBounds(), QRectF(10, 8, 280, buttons->layoutHeight() - 16));
}

TEST_F(Frame, CompactFramesAndMenusAreTheScreenLess20Wide) {
    Comp::ALERT_FMS_MSG_OPEN(owner(), kLongMessage);
    // The host menu reads the chosen id from here while opening.
    Model::PUT_DATA = u"10001"_s;
    Comp::ALERT4_MSG_OPEN(owner(), u"請選擇您要的操作!"_s);
    settle();
    // The other-host notice: narrow insets inside the same bound width.
    auto* message = Comp::ALERT_FMS()->POP_MSG;
    EXPECT_EQ(message->layoutWidth(), 300);
    // This frame has insets of 20 in all instead of 30, so the text may use 280 of the 300.
    EXPECT_LE(message->displayedLines().width, 280);
    EXPECT_EQ(part(Comp::ALERT_FMS(), u"panel"_s)->layoutBounds().x(), 10);
    // This dialog has no closing area in its frame, so the lookup must find nothing.
    EXPECT_FALSE(ui::findById(Comp::ALERT_FMS(), u"closeArea"_s));
    // The host action menu: the title bar row sizes the panel.
    EXPECT_EQ(part(Comp::ALERT4(), u"_ALERT4_MSG_HGroup1"_s)->layoutWidth(), 300);
    // The y and the height are copied from the panel itself, so the comparison really tests x 10
    // and width 300.
    EXPECT_EQ(part(Comp::ALERT4(), u"panel"_s)->layoutBounds(),
              QRectF(10, part(Comp::ALERT4(), u"panel"_s)->layoutBounds().y(), 300,
                     part(Comp::ALERT4(), u"panel"_s)->layoutHeight()));
}

TEST_F(Frame, MessageFollowsTheScreenWidthAndThePanelStaysCentred) {
    Comp::ALERT1_MSG_OPEN(owner(), kLongMessage, QString());
    settle();
    auto* d = Comp::ALERT1();
    // Resized while open. The message becomes 480 - 20 = 460 and its text at most 460 - 30 = 430,
    // while the panel keeps 10 at each side.
    d->setWidth(480);
    settle();
    EXPECT_EQ(d->POP_MSG->layoutWidth(), 460);
    EXPECT_LE(d->POP_MSG->displayedLines().width, 430);
    EXPECT_EQ(part(d, u"panel"_s)->layoutBounds().x(), 10);
    EXPECT_EQ(part(d, u"panel"_s)->layoutWidth(), 460);
    // Back to the first width: the message has to shrink again too, not only grow.
    d->setWidth(kScreenWidth);
    settle();
    EXPECT_EQ(d->POP_MSG->layoutWidth(), 300);
}

TEST_F(Frame, MessageTallerThanTheScreenScrollsInsideAPanelThatFits) {
    // Sixty numbered sentences run together without line breaks, so the height comes from wrapping
    // alone.
    QString tall;
    for (int i = 0; i < 60; ++i)
        tall += u"第%1行：主持人離線，系統將自動登出包廂。"_s.arg(i);
    Comp::ALERT1_MSG_OPEN(owner(), tall, QString());
    settle();
    auto* d = Comp::ALERT1();
    auto* panel = part(d, u"panel"_s);
    auto* scroller = part<ui::Scroller>(d, u"bodyScroller"_s);
    // The panel stops at the screen's full height, 0 to 480.
    EXPECT_EQ(panel->geometry().top(), 0);
    EXPECT_EQ(panel->geometry().height(), 480);
    // The message keeps its full height inside the panel; what does not fit becomes the scroller's
    // range, checked next.
    EXPECT_GT(d->POP_MSG->layoutHeight(), 480);
    EXPECT_GT(scroller->maxScrollPosition().y(), 0);
    // The title bar and the button stay on the screen and still answer.
    auto* button = part(d, u"_ALERT1_MSG_Button1"_s);
    // The button's own position is relative to its parent, so it is mapped to the window before
    // being compared with the screen.
    const QRect onScreen(button->mapTo(window.get(), QPoint()), button->size());
    EXPECT_TRUE(QRect(0, 0, 320, 480).contains(onScreen));
    // Scrolled to the end before the tap: the button lies outside the scrolled part and must not
    // move away with the message.
    scroller->setVerticalScrollPosition(scroller->maxScrollPosition().y());
    tapOn(button);
    EXPECT_FALSE(d->isOpen());

    // The same dialog with a short message is the plain frame again.
    Comp::ALERT1_MSG_OPEN(owner(), u"網路連線異常!"_s, QString());
    settle();
    // `panel` and `scroller` were fetched at the first opening and are still the dialog's parts.
    // The scroller must give up the height the long message forced on it.
    EXPECT_EQ(scroller->layoutHeight(), d->POP_MSG->layoutHeight());
    EXPECT_LT(panel->layoutHeight(), 200);
}

TEST_F(Frame, BackdropTouchesDoNothingAndReachNoScreenBelow) {
    Screen screen(window.get());
    settle();
    // Proves that the screen does count taps while nothing lies over it; without this the
    // unchanged count below would mean nothing.
    tapOn(screen.face);
    ASSERT_EQ(screen.taps, 1);
    // Three dialogs lie over the screen at once, and a tap on the backdrop must neither fall
    // through them nor close one.
    Comp::ALERT1_MSG_OPEN(owner(), u"網路連線異常!"_s, QString());
    Comp::ALERT2_MSG_OPEN(owner(), u"請先登入會員才能使用[我的最愛]"_s);
    Comp::LOADING_OPEN(owner());
    Model::PUT_LEFT = u"FMS_LIST"_s;
    // Started after the openings, so it records just what the taps raise.
    BusRecorder bus;
    // The count is a running total, so the test compares it with its value before the taps.
    const int clicks = model::FMS_SOUND::clickStartCount();
    // The points miss the panels, which reach from x 10 to 310: 3, 5 and 316 lie beside them, and
    // (160, 5) lies above a panel this short.
    for (const QPoint p : {QPoint(3, 3), QPoint(316, 476), QPoint(160, 5), QPoint(5, 240)})
        tapOn(window.get(), p);
    EXPECT_EQ(screen.taps, 1);
    EXPECT_TRUE(bus.keys().isEmpty());
    EXPECT_EQ(model::FMS_SOUND::clickStartCount(), clicks);
    EXPECT_TRUE(Comp::ALERT1()->isOpen());
    EXPECT_TRUE(Comp::ALERT2()->isOpen());
    EXPECT_TRUE(Comp::ML()->isOpen());
}

class Texts : public Frame {
protected:
    using Make = std::function<std::unique_ptr<ui::SkinnablePopUpContainer>(const QString&)>;
    // Wraps fresh() for one dialog class in a function returning the base type, so that different
    // classes can stand in one table. It captures the fixture, so it is for use within the running
    // test.
    template <class D>
    Make maker() {
        return [this](const QString& lang) -> std::unique_ptr<ui::SkinnablePopUpContainer> {
            return fresh<D>(lang);
        };
    }
};

TEST_F(Texts, EveryDialogShowsItsTextsInTheLanguageOfItsFirstOpening) {
    // French stands for a language without texts of its own; it must get the traditional ones.
    const QString tw = u"zh-TW"_s, cn = u"zh-CN"_s, en = u"en"_s, fr = u"fr"_s;
    // One dialog in one state, with its expected title and button labels. Index 0 is traditional
    // and 1 simplified. An empty `state` means none is set, and an empty `english` means that
    // English shows the traditional labels.
    struct Row {
        const char* name;
        Make make;
        QString state;
        QString title[2];      // traditional, simplified
        QStringList labels[2]; // traditional, simplified
        QStringList english;   // labels in English, where they are not the traditional ones
    };
    // Label sets shared by several rows, indexed like the fields of Row.
    const QStringList notice[2] = {{u"確認"_s}, {u"确认"_s}};
    const QStringList pay[2] = {{u"付費進入包廂"_s, u"選擇其他主持人"_s, u"等一下再決定"_s},
                                {u"付费进入包厢"_s, u"选择其他主持人"_s, u"等一下再决定"_s}};
    const QStringList consume[2] = {{u"確定開始"_s, u"取消"_s}, {u"确定开始"_s, u"取消"_s}};
    const Row rows[] = {
        {"ALERT1_MSG",
         maker<comps::ALERT1_MSG>(),
         {},
         {u"系統提醒"_s, u"系统提醒"_s},
         {notice[0], notice[1]},
         {u"OK"_s}},
        {"ALERT_RECONNECT_MSG",
         maker<comps::ALERT_RECONNECT_MSG>(),
         {},
         {u"系統提醒"_s, u"系统提醒"_s},
         {notice[0], notice[1]},
         {u"OK"_s}},
        {"ALERT2_MSG",
         maker<comps::ALERT2_MSG>(),
         {},
         {u"系統提醒"_s, u"系统提醒"_s},
         {{u"我已經是會員,登入會員"_s, u"我還不是會員,註冊會員"_s},
          {u"我已经是会员,登入会员"_s, u"我还不是会员,注册会员"_s}},
         {}},
        {"ALERT4_MSG",
         maker<comps::ALERT4_MSG>(),
         u"MY0"_s,
         {u""_s, u""_s},
         {{u"視訊聊天"_s, u"詳細資料"_s, u"加入最愛"_s, u"贈送禮物"_s},
          {u"视讯聊天"_s, u"详细资料"_s, u"加入最爱"_s, u"赠送礼物"_s}},
         {}},
        {"ALERT_OPTION_MSG",
         maker<comps::ALERT_OPTION_MSG>(),
         u"MY1"_s,
         {u"功能選項"_s, u"功能选项"_s},
         {{u"移除最愛"_s, u"贈送禮物"_s, u"購買點數"_s, u"檢舉不當使用"_s},
          {u"移除最爱"_s, u"赠送礼物"_s, u"购买点数"_s, u"检举不当使用"_s}},
         {}},
        {"ALERT_FMS_MSG",
         maker<comps::ALERT_FMS_MSG>(),
         {},
         {u"訊息"_s, u"讯息"_s},
         {{u"選擇其他主持人"_s}, {u"选择其他主持人"_s}},
         {}},
        {"ALERT_FMS_LIST_MSG",
         maker<comps::ALERT_FMS_LIST_MSG>(),
         u"FMS_MY"_s,
         {u"選擇列表"_s, u"选择列表"_s},
         {{u"主持人列表"_s, u"已消費主持人"_s}, {u"主持人列表"_s, u"已消费主持人"_s}},
         {}},
        {"ALERT_FMS_LIST_MSG",
         maker<comps::ALERT_FMS_LIST_MSG>(),
         u"FMS_TRADE"_s,
         {u"選擇列表"_s, u"选择列表"_s},
         {{u"主持人列表"_s, u"我的最愛"_s}, {u"主持人列表"_s, u"我的最爱"_s}},
         {}},
        {"ALERT_UPDATE_MSG",
         maker<comps::ALERT_UPDATE_MSG>(),
         {},
         {u"系統提醒"_s, u"系统提醒"_s},
         {{u"立即升級程式"_s, u"先不要升級"_s}, {u"立即升级程序"_s, u"先不要升级"_s}},
         {}},
        {"ALERT_PAY_MSG",
         maker<comps::ALERT_PAY_MSG>(),
         {},
         {u"訊息"_s, u"讯息"_s},
         {pay[0], pay[1]},
         {}},
        {"ALERT_PAY2_MSG",
         maker<comps::ALERT_PAY2_MSG>(),
         {},
         {u"訊息"_s, u"讯息"_s},
         {pay[0], pay[1]},
         {}},
        {"ALERT_PAY3_MSG",
         maker<comps::ALERT_PAY3_MSG>(),
         {},
         {u"訊息"_s, u"讯息"_s},
         {pay[0], pay[1]},
         {}},
        {"ALERT_PAY2_CONFORM_MSG",
         maker<comps::ALERT_PAY2_CONFORM_MSG>(),
         {},
         {u"消費確認"_s, u"消费确认"_s},
         {consume[0], consume[1]},
         {}},
        {"ALERT_PAY3_CONFORM_MSG",
         maker<comps::ALERT_PAY3_CONFORM_MSG>(),
         {},
         {u"消費確認"_s, u"消费确认"_s},
         {consume[0], consume[1]},
         {}},
        {"ALERT_GIFT_CONFORM_MSG",
         maker<comps::ALERT_GIFT_CONFORM_MSG>(),
         {},
         {u"送禮確認"_s, u"送禮確認"_s},
         {{u"確定送禮"_s, u"取消送禮"_s}, {u"确定送禮"_s, u"取消送禮"_s}},
         {}},
    };
    for (const Row& row : rows) {
        for (const QString& lang : {tw, cn, en, fr}) {
            SCOPED_TRACE(std::string(row.name) + " " + lang.toStdString());
            // A new dialog for each language, because one already opened would keep its first
            // texts.
            auto dialog = row.make(lang);
            if (!row.state.isEmpty()) {
                // The cast is unchecked, so a row may name a state only if its dialog derives from
                // DialogFrame. The state is set after opening, and settle() lets the buttons
                // follow before they are read.
                static_cast<comps::DialogFrame*>(dialog.get())->showState(row.state);
                settle();
            }
            // Only zh-CN picks the simplified column; English and French fall to index 0 with
            // zh-TW.
            const int i = lang == cn ? 1 : 0;
            // The title label is called L in some dialogs and TITLE in others, such as the host
            // menu. That menu's title is expected empty because the manager, which fills it, is
            // not used here.
            auto* title = ui::findById<ui::Label>(dialog.get(), u"L"_s);
            if (!title)
                title = ui::findById<ui::Label>(dialog.get(), u"TITLE"_s);
            ASSERT_TRUE(title);
            EXPECT_EQ(title->text(), row.title[i]);
            QStringList labels;
            collectLabels(dialog.get(), labels);
            // The condition groups as (English and own labels given), so an English run without
            // labels of its own is compared with the traditional ones.
            EXPECT_EQ(labels, lang == en && !row.english.isEmpty() ? row.english : row.labels[i]);
            dialog->close();
        }
    }
    // The busy indicator's label is the one English text besides "OK".
    for (const auto& [lang, label] :
         {std::pair{tw, u"取消"_s}, {cn, u"取消"_s}, {en, u"Cancel"_s}, {fr, u"取消"_s}}) {
        auto loading = fresh<comps::MobileLoading>(lang);
        // This text is a ui::Label and not a button, so collectLabels() would not find it and the
        // indicator cannot be a row of the table.
        EXPECT_EQ(part<ui::Label>(loading.get(), u"_MobileLoading_Label1"_s)->text(), label);
        loading->close();
    }
}

TEST_F(Frame, TextsAreTakenAtTheFirstOpeningOnly) {
    // The language differs between construction and opening, so the title shows which of the two
    // moments counts.
    Model::SYS_LANG = u"zh-CN"_s;
    comps::ALERT_FMS_MSG notice;
    // Construction and sizing build nothing.
    notice.setWidth(kScreenWidth);
    notice.setHeight(kScreenHeight);
    settle();
    // The parts do not exist before the first opening: L is null until then, and code that touches
    // it earlier has to allow for that.
    EXPECT_EQ(notice.L, nullptr);
    EXPECT_TRUE(notice.findChildren<ui::Component*>().isEmpty());
    Model::SYS_LANG = u"zh-TW"_s;
    notice.open(owner());
    settle();
    EXPECT_EQ(notice.L->text(), u"訊息"_s);
    notice.close();
    // Changed once more while closed. The second opening reuses the parts already built, so the
    // title stays traditional.
    Model::SYS_LANG = u"zh-CN"_s;
    notice.open(owner());
    EXPECT_EQ(notice.L->text(), u"訊息"_s);
    notice.close();
}

TEST_F(Frame, ScreenshotsInTheThreeLanguages) {
    auto* screen = new ui::Rect;
    screen->setPercentWidth(100);
    screen->setPercentHeight(100);
    // The red part is 0xDE, 222. Under the backdrop the corner pixel is expected near 222 × 0.6 =
    // 133.
    screen->setSolidFill(0xDED9D5);
    window->addElement(screen);
    for (const QString& lang : {u"zh-TW"_s, u"zh-CN"_s, u"en"_s}) {
        SCOPED_TRACE(lang.toStdString());
        auto notice = fresh<comps::ALERT1_MSG>(lang);
        // Set after opening, so the message has to be laid out again before the picture is taken.
        notice->POP_MSG->setText(kLongMessage);
        settle();
        const QImage shot = window->grab().toImage();
        // The pixel positions below count one pixel per layout unit; a display scale of 2 would
        // give 640 × 960 and put them all in the wrong place.
        ASSERT_EQ(shot.size(), QSize(320, 480));
        // Leaves one picture per language beside the test program, such as dialog-frame-zh-TW.png,
        // for looking at by eye.
        shot.save(QDir(QCoreApplication::applicationDirPath())
                      .filePath(u"dialog-frame-%1.png"_s.arg(lang)));
        // Dimmed screen outside the panel, orange title bar, white title and grey button area.
        EXPECT_NEAR(QColor(shot.pixel(3, 3)).red(), 0xDE * 0.6, 3);
        auto* bar = part(notice.get(), u"titleBar"_s);
        // A point given in the bar's own coordinates, mapped to the window because the picture is
        // of the whole window.
        const QColor orange(shot.pixel(bar->mapTo(window.get(), QPoint(150, 2))));
        EXPECT_GT(orange.red(), 230);
        EXPECT_LT(orange.blue(), 90);
        int white = 0;
        const QRect title(notice->L->mapTo(window.get(), QPoint()), notice->L->size());
        // QRect's bottom() and right() are the last pixels inside the rectangle, so both loops
        // include them.
        for (int y = title.top(); y <= title.bottom(); ++y) {
            for (int x = title.left(); x <= title.right(); ++x)
                white += QColor(shot.pixel(x, y)).lightness() > 240;
        }
        // Letter edges blend with the bar, so only pixels lighter than 240 of 255 count as white.
        // More than 20 of them show that a title is drawn, whatever the font.
        EXPECT_GT(white, 20);
        auto* area = part(notice.get(), u"buttonArea"_s);
        // The point (3, 3) misses the button, which begins at (10, 8), so it shows the area's own
        // grey, 0xEB or 235.
        EXPECT_NEAR(QColor(shot.pixel(area->mapTo(window.get(), QPoint(3, 3)))).red(), 0xEB, 2);
        notice->close();
    }
}

TEST_F(Frame, BusyIndicatorSpinsInTheMiddleAndOnlyItsLabelClosesIt) {
    Screen screen(window.get());
    // Opened twice on purpose: openings are not counted, so a single tap on the label must close
    // it.
    Comp::LOADING_OPEN(owner());
    Comp::LOADING_OPEN(owner());
    settle();
    auto* loading = Comp::ML();
    auto* box = part(loading, u"box"_s);
    EXPECT_EQ(box->layoutWidth(), 120);
    EXPECT_EQ(box->layoutHeight(), 120);
    // Centred on the screen: (320 - 120) / 2 = 100 and (480 - 120) / 2 = 180.
    EXPECT_EQ(box->layoutBounds().topLeft(), QPointF(100, 180));
    EXPECT_EQ(loading->LOADING->layoutWidth(), 60);
    EXPECT_TRUE(loading->LOADING->isVisible());
    EXPECT_TRUE(loading->LOADING->isSpinning());
    EXPECT_FALSE(loading->resizeForSoftKeyboard());

    BusRecorder bus;
    const int clicks = model::FMS_SOUND::clickStartCount();
    // The backdrop and the spinner are tapped first, and neither may close the indicator.
    tapOn(window.get(), QPoint(5, 5));
    tapOn(loading->LOADING);
    EXPECT_TRUE(loading->isOpen());
    tapOn(loading, u"_MobileLoading_Label1"_s);
    EXPECT_FALSE(loading->isOpen());
    // None of the three taps reached the screen, not even the one that closed the indicator.
    EXPECT_EQ(screen.taps, 0);
    EXPECT_TRUE(bus.keys().isEmpty());
    EXPECT_EQ(model::FMS_SOUND::clickStartCount(), clicks);

    // Two openings, one close: closed; the spinner shows again at the next opening.
    Comp::LOADING_OPEN(owner());
    Comp::LOADING_OPEN(owner());
    Comp::LOADING_CLOSE();
    EXPECT_FALSE(loading->isOpen());
    // Hidden by hand while closed, so the last check shows that the opening itself turns the
    // spinner on again.
    loading->LOADING->setVisible(false);
    Comp::LOADING_OPEN(owner());
    EXPECT_TRUE(loading->LOADING->visibleFlag());
}

TEST_F(Frame, WebPagePopUpPlacesThePageUnderItsBarAndLoadsOnlyWebAddresses) {
    // The second argument scales the whole rectangle: at 2 the page's 320 becomes 640, its top 50
    // becomes 100 and its height 435 becomes 870.
    EXPECT_EQ(comps::ALERT_HTML_MSG::pageViewPort(QSizeF(320, 480), 2), QRect(0, 100, 640, 870));
    EXPECT_EQ(comps::ALERT_HTML_MSG::pageViewPort(QSizeF(320, 480), 1), QRect(0, 50, 320, 435));

    auto* page = Comp::ALERT_HTML();
    page->open(owner());
    settle();
    // W and H hold the screen's size once the pop-up is open; the view port below is the one
    // computed for scale 1.
    EXPECT_EQ(page->W, 320);
    EXPECT_EQ(page->H, 480);
    ui::StageWebView* web = page->webView();
    EXPECT_EQ(web->stage(), window.get());
    EXPECT_EQ(web->viewPort(), QRect(0, 50, 320, 435));

    // Addresses that are refused leave no trace: the location stays empty and the web engine is
    // not even started.
    page->LOAD_URL(owner(), u"file:///etc/passwd"_s);
    page->LOAD_URL(owner(), u"javascript:alert(1)"_s);
    EXPECT_TRUE(web->location().isEmpty());
    EXPECT_FALSE(web->engineStarted());
    // The blank page is let through although it is no web address, and it needs no network.
    page->LOAD_URL(owner(), u"about:blank"_s);
    EXPECT_EQ(web->location(), u"about:blank"_s);

    // The menu button: the menu screen first, then the blank page, then the close.
    QObject home;
    QRect viewPortAtCommand;
    // Takes the view port at the moment the command is raised, which shows the order of the steps:
    // still full size here, and empty once the tap has been handled.
    Model::getModel()->addEventListener(
        Model::CON_130, &home, [&](runtime::Event&) { viewPortAtCommand = web->viewPort(); });
    BusRecorder bus;
    const int clicks = model::FMS_SOUND::clickStartCount();
    tapOn(page->BTN_MENU);
    EXPECT_EQ(bus.keys(), QStringList{Model::CON_130});
    // This button makes the click sound once, unlike the busy indicator's label.
    EXPECT_EQ(model::FMS_SOUND::clickStartCount(), clicks + 1);
    EXPECT_EQ(viewPortAtCommand, QRect(0, 50, 320, 435));
    EXPECT_TRUE(web->viewPort().isEmpty());
    EXPECT_EQ(web->location(), u"about:blank"_s);
    EXPECT_FALSE(page->isOpen());
    EXPECT_EQ(part(page, u"BTN_MENU"_s)->geometry().top(), 0);
}

TEST_F(Frame, TitledTextPopUpShowsWhatItIsGiven) {
    comps::MobileAlert popUp;
    int changes = 0;
    popUp.addEventListener(runtime::PropertyChangeEvent::PROPERTY_CHANGE, &popUp,
                           [&changes](runtime::Event&) { ++changes; });
    // Assigned twice with the same value: the second assignment changes nothing and must raise no
    // event, so the count stays at 1.
    popUp.title = u"標題"_s;
    popUp.title = u"標題"_s;
    EXPECT_EQ(changes, 1);
    popUp.open(owner());
    settle();
    // This pop-up brings its own size, 295 × 187; the test sets none.
    EXPECT_EQ(popUp.geometry().size(), QSize(295, 187));
    EXPECT_EQ(part<ui::Label>(&popUp, u"_MobileAlert_Label1"_s)->text(), u"標題"_s);
    auto* text = part<ui::TextArea>(&popUp, u"_MobileAlert_TextArea1"_s);
    // No content has been given yet, and the text area shows an empty text rather than failing.
    EXPECT_EQ(text->text(), u""_s);
    EXPECT_FALSE(text->editable());
    // The title was set before opening and the content is set while open, so both ways are
    // covered. The text area must follow at once, with no settle() between.
    popUp.content = u"內容"_s;
    EXPECT_EQ(text->text(), u"內容"_s);
    tapOn(&popUp, u"closeImage"_s);
    EXPECT_FALSE(popUp.isOpen());
}

} // namespace
