#pragma once

#include "comps/plain_notice.h"

namespace comps {

// "The network is back": its one choice (the button, the title row or the close area) asks the
// home view, while the disconnection screen is shown, to return to the last screen (ACT_278).
class ALERT_RECONNECT_MSG : public PlainNotice {
    Q_OBJECT
public:
    ALERT_RECONNECT_MSG();

    // Kept from the opening; the dialog raises ACT_278 whatever it holds.
    QString EVENT = QStringLiteral("");

protected:
    void confirmed() override;
};

} // namespace comps
