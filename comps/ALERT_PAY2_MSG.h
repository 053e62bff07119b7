#pragma once

#include "comps/pay_prompt.h"

namespace comps {

// A pay prompt whose "付費進入包廂" marks automatic payment and opens the one-to-many consumption
// confirmation.
class ALERT_PAY2_MSG : public PayPrompt {
    Q_OBJECT
public:
    ALERT_PAY2_MSG();

protected:
    void pay() override;
};

} // namespace comps
