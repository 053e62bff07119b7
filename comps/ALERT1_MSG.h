#pragma once

#include "comps/plain_notice.h"

namespace comps {

// The general one-button notice "系統提醒". Confirming (the button, the title row or the close
// area) can tell the opener: the notice dispatches on itself an event named by the opener.
class ALERT1_MSG : public PlainNotice {
    Q_OBJECT
public:
    ALERT1_MSG();

    // The event to dispatch on confirmation; null or empty wants none. Set at every opening.
    QString EVENT = QStringLiteral("");

protected:
    void confirmed() override;
};

} // namespace comps
