#pragma once

#include "comps/dialog_frame.h"

namespace comps {

// The host list chooser "選擇列表": two of "主持人列表", "我的最愛" and "已消費主持人", by the
// view state the opener names after the list shown. The title row and the close area only
// close it.
//
// States: "FMS_LIST", "FMS_MY", "FMS_TRADE", "FMS_BUSY"; the base state has no button.
class ALERT_FMS_LIST_MSG : public DialogFrame {
    Q_OBJECT
public:
    static const model::LANGModel MXML_001; // title
    static const model::LANGModel MXML_002; // all hosts
    static const model::LANGModel MXML_003; // favourites
    static const model::LANGModel MXML_004; // paid hosts

    ALERT_FMS_LIST_MSG();

    ui::BitmapImage* BTN_CLOSE = nullptr;
    ui::Label* L = nullptr;
    // Made the first time a state shows them, then reused.
    ui::Button* FMS_LIST_BTN = nullptr;
    ui::Button* FMS_MY_BTN = nullptr;
    ui::Button* FMS_TRADE_BTN = nullptr;

    void FMS_LIST_BTN_CLICK();
    void FMS_MY_BTN_CLICK();
    void FMS_TRADE_BTN_CLICK();

protected:
    void buildContent() override;

private:
    void choose(const QString& command);
};

} // namespace comps
