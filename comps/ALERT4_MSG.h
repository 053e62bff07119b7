#pragma once

#include "comps/dialog_frame.h"

#include <memory>

namespace ui {
class Image;
class DeferredChild;
} // namespace ui

namespace comps {

// The host action menu: the host's photo and name, the opener's prompt, and the actions on the
// host in Model::PUT_DATA. Favourites, gift, message and report are for members: a guest gets
// the sign-in-required notice naming the action instead. The title row and the close area
// cancel, raising a command chosen by the list the user came from.
//
// States: "ABUSE_MY0", "ABUSE_MY1" (with the message and report row), "MY0", "MY1"; "…0" offers
// "加入最愛", "…1" "移除最愛".
class ALERT4_MSG : public DialogFrame {
    Q_OBJECT
public:
    static const model::LANGModel AS_001;   // guest notice: favourites
    static const model::LANGModel AS_002;   // guest notice: gift
    static const model::LANGModel AS_003;   // guest notice: report
    static const model::LANGModel AS_004;   // guest notice: message
    static const model::LANGModel MXML_001; // video chat
    static const model::LANGModel MXML_002; // details
    static const model::LANGModel MXML_003; // add favourite
    static const model::LANGModel MXML_004; // gift
    static const model::LANGModel MXML_005; // remove favourite
    static const model::LANGModel MXML_006; // report
    static const model::LANGModel MXML_007; // message

    ALERT4_MSG();

    ui::Image* A_PH = nullptr;
    ui::BitmapImage* BTN_CLOSE = nullptr;
    ui::Label* POP_MSG = nullptr;
    ui::Label* TITLE = nullptr;

    void CANCEL();
    void CHAT_BTN_CLICK();
    void A_SHOW_BTN_CLICK();
    void A_MY_BTN_CLICK();
    void MOVE_A_MY_BTN_CLICK();
    void A_GIFT_BTN_CLICK();
    void REPORT_ABUSE_BTN_CLICK();
    void A_BBS_BTN_CLICK();

protected:
    void buildContent() override;

private:
    // Rows and buttons are found by their ids ("_ALERT4_MSG_HGroup5", "_ALERT4_MSG_Button3", ...);
    // C++ reserves names that begin with an underscore and a capital, so members do not take them.
    ui::HGroup* m_favouriteRow = nullptr; // "_ALERT4_MSG_HGroup5"
    ui::HGroup* m_memberRow = nullptr;    // "_ALERT4_MSG_HGroup6"

    ui::Button* button(const QString& id, const model::LANGModel& text,
                       void (ALERT4_MSG::*handler)());
    std::shared_ptr<ui::DeferredChild>
    deferredButton(const QString& id, const model::LANGModel& text, void (ALERT4_MSG::*handler)());
    void plainAction(const QString& command);
    void memberAction(const QString& command, const model::LANGModel& guestNotice);
};

} // namespace comps
