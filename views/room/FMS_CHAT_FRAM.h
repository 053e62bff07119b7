#pragma once

#include "model/LANGModel.h"
#include "runtime/value.h"
#include "ui/mobile/view.h"

#include <QPointer>

#include <array>
#include <initializer_list>
#include <memory>

namespace chat {
class REMOTING;
}

namespace comps {
class FMS_CHAT_FACE;
class WEBVIEW_RICHTEXT;
} // namespace comps

namespace model {
class FmsModel;
}

namespace runtime {
class Event;
class NetStream;
class Timer;
} // namespace runtime

namespace ui {
class BitmapImage;
class BusyIndicator;
class Button;
class DeferredChild;
class Group;
class HGroup;
class Image;
class Label;
class Rect;
class Scroller;
class TextInput;
class VGroup;
class VideoDisplay;
class VideoStreamPlayer;
} // namespace ui

namespace views {

class CALLOUT_CONTENT;

// The chat room: the host's video with its overlays, a notice strip, the viewer's camera
// previews beside the chat line list, and an input bar; above it the navigator's action bar
// shows the buttons of the room's view state. The screen is made once, at start-up, and stays
// for the life of the client; it enters a host's room on CON_105 and leaves it on
// FMS_CHAT_REMOVING_EVENT, on a network loss and from its own host-list button.
//
// The room owns its connections while a room is open: the media-connection object in slot 1 of
// Model::FMS_DATA, its own web-service client and the remote picture inside the video. Leaving
// releases all three; the next entry makes new ones.
//
// Its implementation is spread by concern: the shell and the screen's tree here, the texts, the
// view states with the action bar, the size bindings, the room's life cycle (entering, leaving,
// the bus listeners, the delayed re-layout) and the controls.
class FMS_CHAT_FRAM : public ui::View {
    Q_OBJECT
public:
    // --- Texts ----------------------------------------------------------------------------------
    static const model::LANGModel AS_001;
    static const model::LANGModel AS_002;
    static const model::LANGModel AS_003;
    static const model::LANGModel AS_004;
    static const model::LANGModel AS_005;
    static const model::LANGModel AS_006;
    static const model::LANGModel AS_007;
    static const model::LANGModel AS_008;
    static const model::LANGModel AS_009;
    static const model::LANGModel AS_010;
    static const model::LANGModel AS_011;
    static const model::LANGModel AS_012;
    static const model::LANGModel AS_013;
    static const model::LANGModel AS_014;
    static const model::LANGModel AS_015;
    static const model::LANGModel AS_016A;
    static const model::LANGModel AS_016B;
    static const model::LANGModel AS_017A;
    static const model::LANGModel AS_017B;
    static const model::LANGModel AS_018A;
    static const model::LANGModel AS_018B;
    static const model::LANGModel AS_019;
    static const model::LANGModel AS_020A;
    static const model::LANGModel AS_020B;
    static const model::LANGModel AS_021;
    static const model::LANGModel AS_022;
    static const model::LANGModel AS_023;
    static const model::LANGModel AS_024;
    static const model::LANGModel AS_025;
    static const model::LANGModel AS_026;
    static const model::LANGModel AS_027;
    static const model::LANGModel AS_028A;
    static const model::LANGModel AS_028B;
    static const model::LANGModel AS_029;
    static const model::LANGModel AS_030;
    static const model::LANGModel AS_031;
    static const model::LANGModel AS_032;
    static const model::LANGModel AS_033;
    static const model::LANGModel AS_034;
    static const model::LANGModel AS_035;
    static const model::LANGModel AS_036;
    static const model::LANGModel AS_037;
    static const model::LANGModel AS_038;
    static const model::LANGModel AS_039;
    static const model::LANGModel AS_040;
    static const model::LANGModel AS_041A;
    static const model::LANGModel AS_041B;
    static const model::LANGModel AS_042A;
    static const model::LANGModel AS_042B;
    static const model::LANGModel AS_043;
    static const model::LANGModel AS_044;
    static const model::LANGModel AS_045A;
    static const model::LANGModel AS_045B;
    static const model::LANGModel AS_046A;
    static const model::LANGModel AS_046B;
    static const model::LANGModel AS_047A;
    static const model::LANGModel AS_047B;
    static const model::LANGModel AS_048;
    static const model::LANGModel AS_049;
    static const model::LANGModel AS_050;
    static const model::LANGModel AS_051;
    static const model::LANGModel AS_052;
    static const model::LANGModel AS_053;
    static const model::LANGModel AS_054;
    static const model::LANGModel AS_055A;
    static const model::LANGModel AS_055B;
    static const model::LANGModel AS_056A;
    static const model::LANGModel AS_056B;
    static const model::LANGModel AS_057A;
    static const model::LANGModel AS_057B;
    static const model::LANGModel AS_058;
    static const model::LANGModel AS_059;
    static const model::LANGModel AS_060;
    static const model::LANGModel AS_061;
    static const model::LANGModel AS_062;
    static const model::LANGModel AS_063;
    static const model::LANGModel AS_064A;
    static const model::LANGModel AS_064B;
    static const model::LANGModel AS_064C;
    static const model::LANGModel AS_064D;
    static const model::LANGModel AS_065A;
    static const model::LANGModel AS_065B;
    static const model::LANGModel AS_066;
    static const model::LANGModel AS_067;
    static const model::LANGModel AS_068;
    static const model::LANGModel AS_069;
    static const model::LANGModel AS_070;
    static const model::LANGModel AS_071A;
    static const model::LANGModel AS_071B;
    static const model::LANGModel AS_071C;
    static const model::LANGModel AS_071D;
    static const model::LANGModel AS_072;
    static const model::LANGModel AS_073;
    static const model::LANGModel AS_074;
    static const model::LANGModel AS_075;
    static const model::LANGModel AS_076;
    static const model::LANGModel AS_077;
    static const model::LANGModel AS_078;
    static const model::LANGModel AS_079;
    static const model::LANGModel AS_080;
    static const model::LANGModel AS_081;
    static const model::LANGModel AS_082A;
    static const model::LANGModel AS_082B;
    static const model::LANGModel AS_083A;
    static const model::LANGModel AS_083B;
    static const model::LANGModel AS_084A;
    static const model::LANGModel AS_084B;
    static const model::LANGModel AS_085;
    static const model::LANGModel AS_086;
    static const model::LANGModel AS_087;
    static const model::LANGModel AS_088;
    static const model::LANGModel AS_089;
    static const model::LANGModel AS_090;
    static const model::LANGModel AS_091;
    static const model::LANGModel AS_092;
    static const model::LANGModel AS_093A;
    static const model::LANGModel AS_093B;
    static const model::LANGModel AS_094;
    static const model::LANGModel AS_095A;
    static const model::LANGModel AS_095B;
    static const model::LANGModel AS_096A;
    static const model::LANGModel AS_096B;
    static const model::LANGModel AS_097;
    static const model::LANGModel AS_098A;
    static const model::LANGModel AS_098B;
    static const model::LANGModel AS_099A;
    static const model::LANGModel AS_099B;
    static const model::LANGModel AS_100;
    static const model::LANGModel AS_101;
    static const model::LANGModel AS_102;
    static const model::LANGModel AS_103;
    static const model::LANGModel AS_104;
    static const model::LANGModel AS_105;
    static const model::LANGModel AS_106;
    static const model::LANGModel AS_107;
    static const model::LANGModel AS_108;
    static const model::LANGModel AS_109;
    static const model::LANGModel AS_110;
    static const model::LANGModel AS_111;
    static const model::LANGModel AS_112;
    static const model::LANGModel AS_113;
    static const model::LANGModel AS_114;
    static const model::LANGModel AS_115;
    static const model::LANGModel AS_116;
    static const model::LANGModel AS_117;
    static const model::LANGModel AS_118;
    static const model::LANGModel AS_119;
    static const model::LANGModel AS_120;
    static const model::LANGModel AS_121;
    static const model::LANGModel AS_122;
    static const model::LANGModel AS_123;
    static const model::LANGModel AS_124;
    static const model::LANGModel AS_125;
    static const model::LANGModel AS_126;
    static const model::LANGModel AS_127A;
    static const model::LANGModel AS_127B;
    static const model::LANGModel AS_128A;
    static const model::LANGModel AS_128B;
    static const model::LANGModel AS_129;
    static const model::LANGModel AS_130;
    static const model::LANGModel AS_131A;
    static const model::LANGModel AS_131B;
    static const model::LANGModel AS_132A;
    static const model::LANGModel AS_132B;
    static const model::LANGModel AS_133;
    static const model::LANGModel AS_134;
    static const model::LANGModel AS_135;
    static const model::LANGModel AS_136;
    static const model::LANGModel AS_137;
    static const model::LANGModel AS_138;
    static const model::LANGModel AS_139;
    static const model::LANGModel AS_140;
    static const model::LANGModel AS_141;
    static const model::LANGModel MXML_001;
    static const model::LANGModel MXML_002;
    static const model::LANGModel MXML_003;
    static const model::LANGModel MXML_004;
    static const model::LANGModel MXML_005;
    static const model::LANGModel MXML_006;
    static const model::LANGModel MXML_007;
    static const model::LANGModel MXML_008;
    static const model::LANGModel MXML_009;
    static const model::LANGModel MXML_010;
    static const model::LANGModel MXML_011;
    static const model::LANGModel MXML_012;
    static const model::LANGModel MXML_013;
    static const model::LANGModel MXML_014;
    static const model::LANGModel MXML_015;
    static const model::LANGModel MXML_016;
    static const model::LANGModel MXML_017;
    static const model::LANGModel MXML_018;
    static const model::LANGModel MXML_019;
    static const model::LANGModel MXML_020;
    static const model::LANGModel COMP_001;
    static const model::LANGModel COMP_002;
    static const model::LANGModel COMP_003;
    static const model::LANGModel COMP_004;
    static const model::LANGModel COMP_005;
    static const model::LANGModel COMP_006;
    static const model::LANGModel COMP_007;
    static const model::LANGModel COMP_008;
    static const model::LANGModel COMP_009;
    static const model::LANGModel COMP_010;
    static const model::LANGModel COMP_011;
    static const model::LANGModel COMP_012;
    static const model::LANGModel COMP_013;
    static const model::LANGModel COMP_014;
    static const model::LANGModel COMP_015;

    FMS_CHAT_FRAM();
    ~FMS_CHAT_FRAM() override;

    // The room's host-list pop-up: made on first use and kept for the life of the client.
    static CALLOUT_CONTENT* CALLOUT();

    // --- The screen's body (made when the view first shows) --------------------------------------
    ui::VGroup* CHAT = nullptr;
    ui::Group* VIDEO1_GROUP = nullptr;
    ui::VideoDisplay* VIDEO1 = nullptr;
    ui::Label* VIDEO1_MSG = nullptr;
    ui::Image* VIDEO1_PHOTO = nullptr;
    ui::BusyIndicator* VIDEO1_PHOTO_LOADING = nullptr;
    ui::Group* VIDEO1_LOADING = nullptr;
    ui::BusyIndicator* LOADING = nullptr;
    ui::Label* LOADING_MSG = nullptr;
    ui::VGroup* MIDDLE_GROUP = nullptr;
    ui::Label* TOP_MSG = nullptr;
    ui::HGroup* WEBVIEW_GROUP = nullptr;
    ui::Group* VIDEO_GROUP = nullptr;
    ui::VideoDisplay* VIDEO_A = nullptr;
    ui::VideoDisplay* VIDEO_B = nullptr;
    comps::WEBVIEW_RICHTEXT* WEBVIEW = nullptr;
    ui::Group* BOTTOM_BAR = nullptr;
    ui::BitmapImage* BTN_CAM = nullptr;
    ui::BitmapImage* BTN_MIC = nullptr;
    ui::BitmapImage* BTN_TURN = nullptr;
    ui::TextInput* SAY = nullptr;
    ui::Button* SAY_BTN = nullptr;
    // The dark rectangle beside the chat list (id "_FMS_CHAT_FRAM_Rect5").
    ui::Rect* previewBackground() const { return m_previewBackground; }
    // The overlay over the bottom of the screen (id "_FMS_CHAT_FACE"), hidden.
    comps::FMS_CHAT_FACE* face() const { return m_face; }

    // --- The action bar's components (made by the first state that shows each) -------------------
    ui::HGroup* BTNG = nullptr;
    ui::Button* BTN_FMS_LIST = nullptr;
    ui::Button* BTN_PAY2 = nullptr;
    ui::Button* BTN_PAY3 = nullptr;
    ui::Button* BTN_FAV = nullptr;
    ui::Button* BTN_OPTION = nullptr;
    ui::Button* INIT_MSG = nullptr;
    ui::Button* DEFAULT_BUSY_MSG = nullptr;
    ui::Label* TOTAL_PAY = nullptr;
    ui::Label* UP2_AC = nullptr;
    ui::Button* BTN_PAY2_CLOSE = nullptr;
    ui::Button* BTN_PAY3_CLOSE = nullptr;
    ui::Button* BTN_OPTION2 = nullptr;
    // The cancel buttons of the two waiting states (ids "_FMS_CHAT_FRAM_Button10" and 11).
    ui::Button* cancelPay2Button() const { return m_cancelPay2; }
    ui::Button* cancelPay3Button() const { return m_cancelPay3; }

    // --- Fields ---------------------------------------------------------------------------------
    QString LAST_EVET = QStringLiteral("");
    // The mode names in the language of the moment the room was made.
    QString MOOD1_TITLE_DEFAULT;
    QString MOOD2_TITLE_DEFAULT;
    // The viewer's own previews: 0 inside VIDEO_A, 1 inside VIDEO_B, 2 off screen.
    std::array<QPointer<ui::VideoDisplay>, 3> MY_VIDEO;
    // The host's live picture inside VIDEO1, from init or the entry to the leaving.
    QPointer<ui::VideoDisplay> remoteVideo;
    // The shared media-connection record (Model::FMS), from init on.
    std::shared_ptr<model::FmsModel> FMS_DATA;
    // The room's web-service client: made by the first CONNECT after each leaving.
    std::shared_ptr<chat::REMOTING> MY_REMOTING;
    // The delayed re-layout: 500 ms, once per start.
    std::unique_ptr<runtime::Timer> TIMER_RESIZE;
    // True while a room is open.
    bool FRAM_STAT = false;
    qint32 VIDEO_PHOTO_STAT_LOAD = 0;
    // 1 while the host's photo is wanted over the video.
    qint32 VIDEO_PHOTO_STAT = 0;
    // The soft keyboard is up for SAY.
    bool KEYBOARD_B = false;
    // Which of its two looks the camera-switch button shows: true for ICON_CHAT_TURN2.
    bool BTN_TURN_DOWN = false;

    // --- Entering and leaving (FMS_CHAT_FRAM_room.cpp) -------------------------------------------
    void init();
    void Handler_CON(runtime::Event& e);
    void CONNECT();
    void Handler_REMOVING_EVENT(runtime::Event& e);
    void DISCONNECT();
    void removing();
    // Asks for one re-layout 500 ms on; requests while one is pending change nothing.
    void resize();
    void Handler_TIMER_RESIZE(runtime::Event& e);

    // --- Bus handlers of the room's connection, shows and speaking ------------------------------
    void Handler_FMS_NET(runtime::Event& e);
    void Handler_ACT(runtime::Event& e);
    void Handler_MSG_PAY(runtime::Event& e);
    void Handler_MSG_SAY(runtime::Event& e);
    void Handler_ALT(runtime::Event& e);
    // One line of the room's own into the chat list: the texts fill, in order, LTIME, SEX, NAME,
    // COLOR, SAY, TONAME, AUTOTO, MOOD, MUSIC, IP, WORD_MOOD, WORD_SIGN, ROOM, AID, TSEX; the
    // ones not given are empty. LTIME "0" is a grey system line, "99" a spacer.
    void r1(const std::shared_ptr<model::FmsModel>& fms, std::initializer_list<QString> texts);

    // --- Chat-server and video status (FMS_CHAT_FRAM_status.cpp) --------------------------------
    // Shows the chat server's status `code`; gives the code back, "0" for none.
    QString CHAT_STAT(const std::shared_ptr<model::FmsModel>& fms, const QString& code);
    // The short status text of the room's show for the host line over the video.
    QString RETURN_VIDEO_STAT();
    // The room kind's title, given only to the debug hook.
    void SET_VIDEO_TITLE();

    // The host's stream given for remoteVideo (ACT_222), kept until it stops or the room is left.
    std::shared_ptr<runtime::NetStream> remoteStream;
    // Plays remoteStream in remoteVideo; made on the first stream, a child of remoteVideo.
    QPointer<ui::VideoStreamPlayer> remotePlayer;

    // --- View states (FMS_CHAT_FRAM_states.cpp) -------------------------------------------------
    // The room's one way to change its state: "DEFAULT" is refined by the room kind, "INIT"
    // shows `message` beside the busy indicator, "PAY2" and "PAY3" write the totals.
    void SET_CURRENTSTATE(const QString& state, const QString& message);

    // --- Display operations used by the life cycle (FMS_CHAT_FRAM_room.cpp) ----------------------
    // Writes the notice strip; an empty text only empties it. Asks for a re-layout.
    void TOP_MSG_SHOW(const QString& text = QString());
    void VIDEO1_MSG_CLOSE();
    // Shows the camera in use in the preview of its side (VIDEO_A for the back camera, VIDEO_B
    // for any other or none), turned upright for the stage, and in the off-screen picture.
    void SET_MY_VIDEO();
    // Show the viewer's camera and microphone wishes in the icons and the preview.
    void CLICK_CAM_SET();
    void CLICK_MIC_SET();

    // --- Paid-show and option controls (FMS_CHAT_FRAM_shows.cpp) --------------------------------
    void FMS_LIST_ALL_UPDATE_BTN_CLICK();
    void PAY2_START();
    void PAY3_START();
    void PAY2_CLOSE();
    void PAY3_CLOSE();
    void CANCEL_PAY2_CHECK();
    void CANCEL_PAY3_CHECK();
    void CALLOUT_OPEN();
    void CALLOUT_CLOSE();
    void OTHER_OPTION();
    // Lowers the keyboard and closes the room's pop-ups: the two show confirmations, the
    // host-list pop-up and the option menu.
    void CHECK_POPUP();

    // --- Speaking (FMS_CHAT_FRAM_speaking.cpp) --------------------------------------------------
    void DOSEND();
    void KEYBOARD_ACTIVATE();
    void KEYBOARD_DEACTIVATE();

    // --- The video area (FMS_CHAT_FRAM_video_area.cpp) ------------------------------------------
    void VIDEO_PHOTO_OPEN();
    void VIDEO_PHOTO_CLOSE();
    void img_httpStatus(runtime::Event& e);
    void VIDEO1_MSG_SHOW(const QString& text);
    void LOADING_OPEN(const QString& text);
    void LOADING_CLOSE();
    void CLICK_VIDEO1();
    void CLICK_WEBVIEW();

    // --- Camera controls (FMS_CHAT_FRAM_controls.cpp) -------------------------------------------
    void CLICK_CAM();
    void CLICK_MIC();
    void CLICK_CAM_NU();

    // The debug hook: does nothing.
    void DEV(const QString& message);

protected:
    void createChildren() override;

private:
    // The body (FMS_CHAT_FRAM.cpp).
    ui::Component* makeVideoArea();
    ui::Component* makeMiddle();
    ui::Component* makeInputBar();
    ui::Group* makeIconButton(ui::BitmapImage*& image, const QString& id, bool translucent,
                              double x, double y, void (FMS_CHAT_FRAM::*click)());

    // The states and the action bar's components (FMS_CHAT_FRAM_states.cpp).
    void declareStates();
    ui::Button* makeBarButton(const QString& id, const model::LANGModel& label);
    ui::Button* makeMessageButton(const QString& id);
    ui::Group* makeBusyRow(const QString& groupId, const QString& rowId, const QString& indicatorId,
                           ui::HGroup** row);
    void setBarButtonWidths(const QList<ui::Button*>& buttons, double width);
    // The widths the watching state shown gives its bar buttons, for the screen's width now.
    void applyBarButtonWidths();

    // The size bindings (FMS_CHAT_FRAM_bindings.cpp).
    void bindSizes();
    void applyWidthBindings();
    void applyChatRowHeight();
    void applyMessagePlace();

    // The remote picture inside VIDEO1, made when missing, at VIDEO1's place.
    void placeRemoteVideo();
    void ensureRemoteVideo();
    void attachRemoteStream(const std::shared_ptr<runtime::NetStream>& stream);
    void detachRemoteStream();
    // A grey system line: r1 with the kind "0" and `text` as what is said.
    void systemLine(const std::shared_ptr<model::FmsModel>& fms, const QString& text);

    void onCreationComplete(runtime::Event& e);

    ui::Scroller* m_scroller = nullptr;
    ui::Rect* m_previewBackground = nullptr;
    comps::FMS_CHAT_FACE* m_face = nullptr;
    ui::Button* m_cancelPay2 = nullptr;
    ui::Button* m_cancelPay3 = nullptr;

    // The deferred parts of the action bar, shared by the states that show them.
    struct BarParts;
    std::shared_ptr<BarParts> m_bar;
    // The running paid show whose start the room has shown ("PAY2" or "PAY3"; empty when none
    // runs). The room's server reports a running show again with every paid minute; such a
    // report right after the show's own only brings the totals up to date.
    QString m_runningShow;
};

} // namespace views
