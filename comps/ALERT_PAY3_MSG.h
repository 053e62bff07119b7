#pragma once

#include "comps/pay_prompt.h"

namespace comps {

// A pay prompt whose "付費進入包廂" marks automatic payment and opens the one-to-one consumption
// confirmation.
class ALERT_PAY3_MSG : public PayPrompt {
    Q_OBJECT
public:
    ALERT_PAY3_MSG();

protected:
    void pay() override;
};

} // namespace comps
