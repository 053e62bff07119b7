#pragma once

#include "comps/dialog_frame.h"

namespace comps {

// "The network is back": its one choice (the button, the title row or the close area) asks the
// home view, while the disconnection screen is shown, to return to the last screen (ACT_278).
class ALERT_RECONNECT_MSG : public DialogFrame {
    Q_OBJECT
public:
    static const model::LANGModel MXML_001; // title
    static const model::LANGModel MXML_002; // button

    ALERT_RECONNECT_MSG();

    // Kept from the opening; the dialog raises ACT_278 whatever it holds.
    QString EVENT = QStringLiteral("");

    ui::Label* L = nullptr;
    ui::BitmapImage* BTN_CLOSE = nullptr;
    ui::Label* POP_MSG = nullptr;

    void CLICK();

protected:
    void buildContent() override;
};

} // namespace comps
