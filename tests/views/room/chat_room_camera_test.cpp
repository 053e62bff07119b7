// The chat room's own camera and microphone on the screen alone (a navigator on a manual clock,
// test devices, no network): what the camera, microphone and switch buttons send and show by
// the viewer's show mode, and which preview shows the camera, turned by which matrix.
#include "views/room/FMS_CHAT_FRAM.h"

#include "chat/FMS_CAMERA.h"
#include "comps/ALERT_PAY3_MSG.h"
#include "fxg/icons.h"
#include "model/AppModel.h"
#include "model/FmsModel.h"
#include "runtime/media/camera.h"
#include "runtime/media/capture_devices.h"
#include "ui/graphics/bitmap_image.h"
#include "ui/layout/group.h"
#include "ui/media/camera_preview.h"
#include "ui/media/video_display.h"
#include "ui/text/label.h"
#include "views/room/room_connection.h"

#include "tests/views/room/room_stage.h"

#include <cmath>

namespace screen_test {
namespace {

using comps::Comp;
using runtime::CameraPosition;
using views::FMS_CHAT_FRAM;

// Both texts are compared whole with the prompt's label, so a change of wording in the client must
// be made here too. They differ only in the last bracket, which tells a camera prompt from a
// microphone one.
const QString kPayForCamera = u"您必須付費[一對一]才可以上傳自己的[視訊]"_s;
const QString kPayForMicrophone = u"您必須付費[一對一]才可以上傳自己的[聲音]"_s;

// Fixture for the camera tests. The wishes, the camera and the test devices are reached through
// statics and a singleton and so outlive a test, which is why they are reset around each one.
class ChatRoomCamera : public RoomStage {
protected:
    void SetUp() override {
        RoomStage::SetUp();
        // "0" is a wish turned off. A test that wants the camera or microphone on from the start
        // sets "1" before it applies the wishes.
        Model::USER->CAM_PUBLISH = u"0"_s;
        Model::USER->MIC_PUBLISH = u"0"_s;
        Model::APP->SERVER_CAM_NU = 0;
        Model::APP->SERVER_CAM = nullptr;
        Model::APP->SERVER_CAMERA = std::make_shared<chat::FMS_CAMERA>();
    }
    void TearDown() override {
        RoomStage::TearDown();
        // The device list belongs to a singleton, so two cameras or none set by one test would
        // carry over into the next. Default settings undo that.
        runtime::CaptureDevices::instance().useTestDevices(runtime::TestDeviceSettings{});
    }

    // The commands for the media connection raised so far, in order.
    QStringList mediaCommands() const {
        // Filters the bus record and keeps its order and repeats. The record grows until
        // bus.clear(), so a test clears it just before the step whose commands it counts.
        QStringList raised;
        for (const QString& key : bus.keys())
            if (key == Model::CON_223 || key == Model::CON_224 || key == Model::CON_225 ||
                key == Model::CON_226 || key == Model::ACT_227)
                raised << key;
        return raised;
    }

    // The pay prompt's text when it is open, else nothing.
    static std::optional<QString> payPrompt() {
        // A closed prompt gives nullopt and not an empty string, so a check for no prompt can't be
        // met by an open prompt with no text.
        if (!Comp::ALERT_PAY3()->isOpen())
            return std::nullopt;
        return Comp::ALERT_PAY3()->POP_MSG->text();
    }

    static std::shared_ptr<runtime::Camera> previewedCamera(ui::VideoDisplay* video) {
        // Null comes back both for a display without a source and for one whose source is no
        // camera preview. With no camera listed, that null equals the null SERVER_CAM.
        auto* preview = qobject_cast<ui::CameraPreview*>(video->source());
        return preview ? preview->camera() : nullptr;
    }

    // The whole preview: the group and both displays, shown or collapsed.
    static void expectPreview(FMS_CHAT_FRAM* r, bool shown) {
        // Hiding alone is not enough: the group and both displays must also give up their width,
        // 90 when shown and 0 when collapsed.
        const double width = shown ? 90 : 0;
        EXPECT_EQ(r->VIDEO_GROUP->isVisible(), shown);
        EXPECT_EQ(r->VIDEO_GROUP->explicitWidth(), width);
        EXPECT_EQ(r->VIDEO_A->explicitWidth(), width);
        EXPECT_EQ(r->VIDEO_B->explicitWidth(), width);
    }

private:
};

// --- The camera and microphone buttons
// ------------------------------------------------------------

TEST_F(ChatRoomCamera, TheCameraButtonSendsOnlyInAOneToOneShowAndAlwaysFlipsThePreview) {
    FMS_CHAT_FRAM* r = room();
    for (const double view : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(testing::Message() << "viewer mode " << view);
        // Of the three modes tried, 3 alone may send. In 1 and 2 the click opens the pay prompt,
        // yet the wish, the icon and the preview change just the same.
        const bool sending = view == 3;
        Model::USER->VIEW = view;
        // Each pass starts from a wish turned off, so the first click turns it on and the second
        // turns it off again.
        Model::USER->CAM_PUBLISH = u"0"_s;
        bus.clear();

        r->CLICK_CAM();
        EXPECT_EQ(payPrompt(), sending ? std::nullopt : std::optional(kPayForCamera));
        EXPECT_EQ(Model::USER->CAM_PUBLISH, u"1"_s);
        EXPECT_EQ(mediaCommands(), sending ? QStringList{Model::CON_223} : QStringList());
        expectPreview(r, true);
        EXPECT_TRUE(r->BTN_CAM->source().is<fxg::chat::ICON_CHAT_CAM2>());
        Comp::ALERT_PAY3_MSG_CLOSE();

        r->CLICK_CAM();
        EXPECT_EQ(Model::USER->CAM_PUBLISH, u"0"_s);
        // The bus was not cleared between the clicks, so the list holds both: CON_223 from turning
        // on, then CON_224 from turning off.
        EXPECT_EQ(mediaCommands(),
                  sending ? QStringList({Model::CON_223, Model::CON_224}) : QStringList());
        expectPreview(r, false);
        EXPECT_TRUE(r->BTN_CAM->source().is<fxg::chat::ICON_CHAT_CAM>());
        // A prompt still open after mode 2 would fail the check for no prompt in mode 3.
        Comp::ALERT_PAY3_MSG_CLOSE();
        // The microphone is left as it was.
        EXPECT_EQ(Model::USER->MIC_PUBLISH, u"0"_s);
        EXPECT_TRUE(r->BTN_MIC->source().is<fxg::chat::ICON_CHAT_MIC>());
    }
}

TEST_F(ChatRoomCamera, TheMicrophoneButtonChangesOnlyItsIcon) {
    FMS_CHAT_FRAM* r = room();
    // The preview shown, so that a change to it would show.
    Model::USER->CAM_PUBLISH = u"1"_s;
    // Applies the wish in the model to the icon and preview without flipping it: CAM_PUBLISH is
    // still "1" in the checks at the end of the loop.
    r->CLICK_CAM_SET();
    for (const double view : {1.0, 3.0}) {
        SCOPED_TRACE(testing::Message() << "viewer mode " << view);
        const bool sending = view == 3;
        Model::USER->VIEW = view;
        Model::USER->MIC_PUBLISH = u"0"_s;
        bus.clear();

        r->CLICK_MIC();
        EXPECT_EQ(payPrompt(), sending ? std::nullopt : std::optional(kPayForMicrophone));
        EXPECT_EQ(Model::USER->MIC_PUBLISH, u"1"_s);
        EXPECT_TRUE(r->BTN_MIC->source().is<fxg::chat::ICON_CHAT_MIC2>());
        Comp::ALERT_PAY3_MSG_CLOSE();
        r->CLICK_MIC();
        EXPECT_EQ(Model::USER->MIC_PUBLISH, u"0"_s);
        EXPECT_TRUE(r->BTN_MIC->source().is<fxg::chat::ICON_CHAT_MIC>());
        EXPECT_EQ(mediaCommands(),
                  sending ? QStringList({Model::CON_225, Model::CON_226}) : QStringList());
        Comp::ALERT_PAY3_MSG_CLOSE();

        // The camera's wish, icon and preview must come through both microphone clicks unchanged.
        EXPECT_EQ(Model::USER->CAM_PUBLISH, u"1"_s);
        EXPECT_TRUE(r->BTN_CAM->source().is<fxg::chat::ICON_CHAT_CAM2>());
        expectPreview(r, true);
    }
}

TEST_F(ChatRoomCamera, TheButtonsReactToATap) {
    FMS_CHAT_FRAM* r = room();
    // Mode 3 lets all three taps reach the media connection. The other tests call the handlers
    // directly; this one shows that the buttons are wired to them.
    Model::USER->VIEW = 3;
    tapOn(r->BTN_CAM);
    tapOn(r->BTN_MIC);
    tapOn(r->BTN_TURN);
    EXPECT_EQ(Model::USER->CAM_PUBLISH, u"1"_s);
    EXPECT_EQ(Model::USER->MIC_PUBLISH, u"1"_s);
    EXPECT_TRUE(r->BTN_TURN_DOWN);
    EXPECT_EQ(mediaCommands(), QStringList({Model::CON_223, Model::CON_225, Model::ACT_227}));
}

// --- The camera switch
// ----------------------------------------------------------------------------

TEST_F(ChatRoomCamera, WithOneCameraTheSwitchKeepsItButStillResendsAndReattaches) {
    FMS_CHAT_FRAM* r = room();
    Model::USER->VIEW = 1;
    Model::APP->SERVER_CAM = runtime::Camera::getCamera(u"0"_s);
    // Attaches the first preview. Without it the front display would have no source for the loop
    // to compare with.
    r->SET_MY_VIDEO();
    for (int tap = 1; tap <= 3; ++tap) {
        SCOPED_TRACE(testing::Message() << "tap " << tap);
        // A QPointer turns null when its object is destroyed, so the later check that it is null
        // proves the old source is gone, not reused. The assertion rules out one that was null
        // from the start.
        const QPointer<ui::VideoFrameSource> before = r->MY_VIDEO[1]->source();
        ASSERT_TRUE(before);
        bus.clear();
        r->CLICK_CAM_NU();
        // The switch asks for payment in mode 1 but, unlike the camera button, still raises its
        // command, ACT_227.
        EXPECT_EQ(payPrompt(), std::optional(kPayForCamera));
        Comp::ALERT_PAY3_MSG_CLOSE();
        // The two looks alternate, starting from the second.
        EXPECT_EQ(r->BTN_TURN_DOWN, tap % 2 == 1);
        EXPECT_EQ(r->BTN_TURN->source().is<fxg::chat::ICON_CHAT_TURN2>(), tap % 2 == 1);
        EXPECT_EQ(r->BTN_TURN->source().is<fxg::chat::ICON_CHAT_TURN>(), tap % 2 == 0);
        EXPECT_EQ(Model::APP->SERVER_CAM_NU, 0u);
        EXPECT_EQ(Model::APP->SERVER_CAM, runtime::Camera::getCamera(u"0"_s));
        EXPECT_EQ(mediaCommands(), QStringList{Model::ACT_227});
        // A fresh preview of the same camera, in the front display and the hidden one.
        EXPECT_FALSE(before);
        EXPECT_EQ(previewedCamera(r->MY_VIDEO[1]), Model::APP->SERVER_CAM);
        EXPECT_EQ(previewedCamera(r->MY_VIDEO[2]), Model::APP->SERVER_CAM);
    }
}

TEST_F(ChatRoomCamera, WithTwoCamerasTheSwitchTogglesAndThePreviewFollowsTheSide) {
    runtime::CaptureDevices::instance().useTestDevices(runtime::TestDeviceSettings{2, 1, false});
    // Only camera 1 is put on the back, so each switch must also move the preview to the other
    // display.
    runtime::CaptureDevices::instance().setTestCameraPosition(1, CameraPosition::Back);
    FMS_CHAT_FRAM* r = room();
    Model::USER->VIEW = 3;
    Model::APP->SERVER_CAM = runtime::Camera::getCamera(u"0"_s);
    r->SET_MY_VIDEO();
    // Starting from camera 0, the taps give 1, 0, 1. The third shows that the switch goes on
    // toggling after it has come back to the first camera.
    const struct {
        quint32 number;
        bool back;
    } taps[] = {{1, true}, {0, false}, {1, true}};
    for (const auto& expected : taps) {
        SCOPED_TRACE(testing::Message() << "to camera " << expected.number);
        bus.clear();
        r->CLICK_CAM_NU();
        EXPECT_EQ(payPrompt(), std::nullopt);
        EXPECT_EQ(Model::APP->SERVER_CAM_NU, expected.number);
        ASSERT_TRUE(Model::APP->SERVER_CAM);
        EXPECT_EQ(Model::APP->SERVER_CAM->index(), int(expected.number));
        EXPECT_EQ(mediaCommands(), QStringList{Model::ACT_227});
        // MY_VIDEO[0] is the picture for a back camera, in VIDEO_A; MY_VIDEO[1] is the one for the
        // front, in VIDEO_B. The picture not in use must have lost its source.
        ui::VideoDisplay* shown = expected.back ? r->MY_VIDEO[0] : r->MY_VIDEO[1];
        ui::VideoDisplay* other = expected.back ? r->MY_VIDEO[1] : r->MY_VIDEO[0];
        EXPECT_EQ(previewedCamera(shown), Model::APP->SERVER_CAM);
        EXPECT_FALSE(other->source());
        // isVisibleTo looks at the display's own state below the group, so the answer holds even
        // while the group itself is hidden.
        EXPECT_EQ(r->VIDEO_A->isVisibleTo(r->VIDEO_GROUP), expected.back);
        EXPECT_EQ(r->VIDEO_B->isVisibleTo(r->VIDEO_GROUP), !expected.back);
    }
}

// --- The preview's side and turn --------------------------------------------------------------

struct PreviewCase {
    const char* name;
    // Cameras listed (0: no SERVER_CAM), and the side of camera 0.
    int cameras;
    // Empty when no camera is listed, as there is then no camera 0 to give a side to.
    std::optional<CameraPosition> side;
    bool turnedStage;
    // True when the camera is expected in VIDEO_A, false for VIDEO_B.
    bool back;
    // (a, b, c, d, tx, ty)
    std::array<double, 6> matrix;
};

TEST_F(ChatRoomCamera, ThePreviewShowsTheCameraOnItsSideTurnedForTheStage) {
    // A point maps to x' = a*x + c*y + tx, y' = b*x + d*y + ty. For the back camera (0, 0) goes to
    // (90, 0) and (120, 90) to (0, 120), so a 120 by 90 display fills a box 90 wide and 120 high.
    // The front rows have determinant -1 and so mirror as well as turn. A camera of no side and no
    // camera expect the front values.
    const PreviewCase cases[] = {
        {"back camera", 1, CameraPosition::Back, false, true, {0, 1, -1, 0, 90, 0}},
        {"back camera, turned stage", 1, CameraPosition::Back, true, true, {0, -1, 1, 0, 0, 120}},
        {"front camera", 1, CameraPosition::Front, false, false, {0, -1, -1, 0, 90, 120}},
        {"front camera, turned stage", 1, CameraPosition::Front, true, false, {0, 1, 1, 0, 0, 0}},
        {"camera of no side",
         1,
         CameraPosition::Unspecified,
         false,
         false,
         {0, -1, -1, 0, 90, 120}},
        {"no camera", 0, std::nullopt, false, false, {0, -1, -1, 0, 90, 120}},
        {"no camera, turned stage", 0, std::nullopt, true, false, {0, 1, 1, 0, 0, 0}},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The devices must be in place before getCamera looks camera 0 up, and each case replaces
        // the list of the one before.
        runtime::CaptureDevices::instance().useTestDevices(
            runtime::TestDeviceSettings{c.cameras, 1, false});
        if (c.side)
            runtime::CaptureDevices::instance().setTestCameraPosition(0, *c.side);
        // The turned stage is wider than it is high; the other cases use the default size.
        FMS_CHAT_FRAM* r = c.turnedStage ? room(560, 320 - kBar) : room();
        Model::APP->SERVER_CAM = runtime::Camera::getCamera(u"0"_s);
        ASSERT_EQ(bool(Model::APP->SERVER_CAM), c.cameras > 0);
        r->SET_MY_VIDEO();
        settle();

        ui::VideoDisplay* display = c.back ? r->VIDEO_A : r->VIDEO_B;
        ui::VideoDisplay* hidden = c.back ? r->VIDEO_B : r->VIDEO_A;
        EXPECT_TRUE(display->isVisibleTo(r->VIDEO_GROUP));
        EXPECT_FALSE(hidden->isVisibleTo(r->VIDEO_GROUP));
        // The size before the transform. CLICK_CAM_SET has not run here, so the width is 120 and
        // not the 90 or 0 that expectPreview looks for.
        EXPECT_EQ(display->explicitWidth(), 120);
        EXPECT_EQ(display->explicitHeight(), 90);
        const QTransform m = display->transform();
        // Qt's m11, m12, m21, m22, dx, dy stand in the same order as the table's a, b, c, d, tx,
        // ty. The comparison allows 1e-9 for rounding in the turn.
        const std::array<double, 6> actual{m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()};
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], c.matrix[i], 1e-9) << "element " << i;

        // The camera in the display of its side and in the hidden picture, nowhere else.
        ui::VideoDisplay* picture = r->MY_VIDEO[c.back ? 0 : 1];
        ui::VideoDisplay* unused = r->MY_VIDEO[c.back ? 1 : 0];
        EXPECT_EQ(previewedCamera(picture), Model::APP->SERVER_CAM);
        EXPECT_EQ(previewedCamera(r->MY_VIDEO[2]), Model::APP->SERVER_CAM);
        EXPECT_FALSE(unused->source());
        // The picture stands upright in the display: 90 wide, 120 high.
        EXPECT_EQ(picture->geometry(), QRect(0, 0, 90, 120));
        // The next case needs a room on its own stage size, so this window goes first.
        window.reset();
        settle();
    }
}

TEST_F(ChatRoomCamera, EnteringShowsTheWishesAndAPreviewOfTheCamera) {
    Model::USER->CAM_PUBLISH = u"1"_s;
    Model::USER->MIC_PUBLISH = u"1"_s;
    Model::APP->SERVER_CAM = runtime::Camera::getCamera(u"0"_s);
    FMS_CHAT_FRAM* r = room();
    // As entering a room does.
    r->SET_MY_VIDEO();
    r->CLICK_MIC_SET();
    r->CLICK_CAM_SET();
    // The navigator's clock is manual, so the test has to move time on itself before it asks for a
    // frame.
    clock.advance(300);
    settle();
    expectPreview(r, true);
    EXPECT_TRUE(r->BTN_MIC->source().is<fxg::chat::ICON_CHAT_MIC2>());
    EXPECT_EQ(r->VIDEO_B->size(), QSize(90, 90));
    ASSERT_FALSE(r->MY_VIDEO[1]->frame().isNull());
    // The test pattern fills the preview, not the black ground.
    const QImage shown = r->VIDEO_B->grab().toImage();
    int black = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            black += shown.pixelColor(x, y) == QColor(Qt::black);
    // Fewer than a quarter of the pixels may be pure black: at 90 by 90 that is under 2025 of
    // 8100. The strict comparison also fails for an empty grab, where both sides are 0.
    EXPECT_LT(black, shown.width() * shown.height() / 4);
    settle();
    EXPECT_TRUE(window->grab().save(screenshotPath(u"chat_room_camera_preview.png"_s)));
}

// The camera captures only while a preview is on screen (or a publish runs): a wish turned off
// hides the preview and the capture stops; turned on again, it starts.
TEST_F(ChatRoomCamera, TheCameraCapturesOnlyWhileItsPreviewIsShown) {
    Model::USER->CAM_PUBLISH = u"0"_s;
    const auto camera = runtime::Camera::getCamera(u"0"_s);
    Model::APP->SERVER_CAM = camera;
    FMS_CHAT_FRAM* r = room();
    // Attaches the preview while the wish is off, so the first check shows that an attached but
    // hidden preview does not start the capture.
    r->SET_MY_VIDEO();
    r->CLICK_CAM_SET();
    settle();
    EXPECT_FALSE(camera->capturing()) << "no preview on screen, no publish";
    // The wish is set in the model and applied with CLICK_CAM_SET, not clicked, so the preview's
    // visibility is the one thing that changes between the checks.
    Model::USER->CAM_PUBLISH = u"1"_s;
    r->CLICK_CAM_SET();
    settle();
    EXPECT_TRUE(camera->capturing());
    Model::USER->CAM_PUBLISH = u"0"_s;
    r->CLICK_CAM_SET();
    settle();
    EXPECT_FALSE(camera->capturing());
}

} // namespace
} // namespace screen_test
