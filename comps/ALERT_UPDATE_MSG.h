#pragma once

#include "comps/dialog_frame.h"

namespace comps {

// "A newer version exists": the release notes, the update page in the system browser, or not
// now. The title row and the close area close it.
class ALERT_UPDATE_MSG : public DialogFrame {
    Q_OBJECT
public:
    static const model::LANGModel MXML_001; // title
    static const model::LANGModel MXML_002; // update
    static const model::LANGModel MXML_003; // not now

    ALERT_UPDATE_MSG();

    // The update page; each opening replaces it.
    QString URL = QStringLiteral("");

    ui::BitmapImage* BTN_CLOSE = nullptr;
    ui::Label* L = nullptr;
    ui::Label* POP_MSG = nullptr;

    // Opens URL in the system browser (only an absolute http or https address opens), then
    // closes.
    void UPDATE_BTN();

protected:
    void buildContent() override;
};

} // namespace comps
