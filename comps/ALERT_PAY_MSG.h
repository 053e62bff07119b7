#pragma once

#include "comps/pay_prompt.h"

namespace comps {

// A pay prompt whose "付費進入包廂" marks automatic payment and asks the chat room to connect again
// (NET_112).
class ALERT_PAY_MSG : public PayPrompt {
    Q_OBJECT
public:
    ALERT_PAY_MSG();

protected:
    void pay() override;
};

} // namespace comps
