#pragma once

#include "comps/dialog_frame.h"

namespace comps {

// The general one-button notice "系統提醒". Confirming (the button, the title row or the close
// area) can tell the opener: the notice dispatches on itself an event named by the opener.
class ALERT1_MSG : public DialogFrame {
    Q_OBJECT
public:
    static const model::LANGModel MXML_001; // title
    static const model::LANGModel MXML_002; // button

    ALERT1_MSG();

    // The event to dispatch on confirmation; null or empty wants none. Set at every opening.
    QString EVENT = QStringLiteral("");

    ui::Label* L = nullptr;
    ui::BitmapImage* BTN_CLOSE = nullptr;
    ui::Label* POP_MSG = nullptr;

    void CLICK();

protected:
    void buildContent() override;
};

} // namespace comps
