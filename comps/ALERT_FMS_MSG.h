#pragma once

#include "comps/dialog_frame.h"

namespace comps {

// The other-host notice "訊息": what the viewer asked for cannot be had. Its button leaves an
// open room and asks for the list the viewer came from (Model::PUT_LEFT), else the online hosts;
// a tap on the title bar only closes it.
class ALERT_FMS_MSG : public DialogFrame {
    Q_OBJECT
public:
    static const model::LANGModel MXML_001; // title
    static const model::LANGModel MXML_002; // button

    ALERT_FMS_MSG();

    ui::Label* L = nullptr;
    ui::Label* POP_MSG = nullptr;

protected:
    void buildContent() override;
    void FMS_LIST_ALL_UPDATE_BTN_CLICK(runtime::Event& event);
};

} // namespace comps
