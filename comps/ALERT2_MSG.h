#pragma once

#include "comps/dialog_frame.h"

namespace comps {

// The sign-in-required notice: sign in or register (each first leaves an open room and resets
// the room's connection record), or cancel by a tap anywhere on the title bar row.
class ALERT2_MSG : public DialogFrame {
    Q_OBJECT
public:
    static const model::LANGModel MXML_001; // title
    static const model::LANGModel MXML_002; // sign-in button
    static const model::LANGModel MXML_003; // register button

    ALERT2_MSG();

    ui::Label* L = nullptr;
    ui::BitmapImage* BTN_CLOSE = nullptr;
    ui::Label* POP_MSG = nullptr;

    void CANCEL();
    void UID_LOGON_BTN_CLICK();
    void UID_REG_BTN_CLICK();

protected:
    void buildContent() override;

private:
    void leaveFor(const QString& command);
};

} // namespace comps
