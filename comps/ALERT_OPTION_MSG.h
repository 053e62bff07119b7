#pragma once

#include "comps/dialog_frame.h"

#include <memory>

namespace ui {
class DeferredChild;
}

namespace comps {

// The room option menu "功能選項": favourites (stays in the room), gift, buying points and, in
// the edition "BRISOLA", the abuse report (these three leave the room first). The title row and
// the close area only close it.
//
// States: "ZOVANTE_MY0", "ZOVANTE_MY1", "MY0", "MY1" (the last two with the report button);
// "…0" offers "加入最愛", "…1" "移除最愛".
class ALERT_OPTION_MSG : public DialogFrame {
    Q_OBJECT
public:
    static const model::LANGModel MXML_001; // title
    static const model::LANGModel MXML_002; // add favourite
    static const model::LANGModel MXML_003; // gift
    static const model::LANGModel MXML_004; // buy points
    static const model::LANGModel MXML_005; // remove favourite
    static const model::LANGModel MXML_006; // report

    ALERT_OPTION_MSG();

    ui::BitmapImage* BTN_CLOSE = nullptr;
    ui::Label* L = nullptr;
    ui::Group* TITLE = nullptr; // the title bar; nothing reads it

    void ALERT_FAV();
    void MOVE_A_MY_BTN_CLICK();
    void ALERT_GIFT();
    void ALERT_BUY();
    void ALERT_REPORT();

protected:
    void buildContent() override;

private:
    // Rows and buttons go by their ids ("_ALERT_OPTION_MSG_HGroup3", "_ALERT_OPTION_MSG_Button1",
    // ...); C++ reserves names that begin with an underscore and a capital.
    ui::HGroup* m_favouriteRow = nullptr; // "_ALERT_OPTION_MSG_HGroup3"
    ui::HGroup* m_pointsRow = nullptr;    // "_ALERT_OPTION_MSG_HGroup4"

    ui::Button* button(const QString& id, const model::LANGModel& text,
                       void (ALERT_OPTION_MSG::*handler)());
    std::shared_ptr<ui::DeferredChild> deferredButton(const QString& id,
                                                      const model::LANGModel& text,
                                                      void (ALERT_OPTION_MSG::*handler)());
    void choose(const QString& command, bool leaveRoom);
};

} // namespace comps
