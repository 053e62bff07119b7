#pragma once

#include "model/LANGModel.h"
#include "ui/mobile/view.h"
#include "views/accounts/account_form_parts.h"

namespace runtime {
class Event;
}

namespace ui {
class Button;
class Label;
class TextInput;
} // namespace ui

namespace comps {
class HButton;
}

namespace views {

// The member's contact data: e-mail and mobile number, filled from the account each time the
// form is shown. The button checks both (the phone's digits, the e-mail's length, then its
// form, then the phone's length), opens the busy indicator and asks the home view to send the
// change (CON_146). Every result closes the indicator half a second later; success shows its
// notice and returns to the settings, a refusal shows the notice of its reason. A request that
// ends with no answer closes the indicator while the form is shown.
class UID_UPDATE_FORM : public ui::View {
    Q_OBJECT
public:
    static const model::LANGModel AS_001;
    static const model::LANGModel AS_002;
    static const model::LANGModel AS_003;
    static const model::LANGModel AS_004;
    static const model::LANGModel AS_005;
    static const model::LANGModel AS_006;
    static const model::LANGModel AS_007;
    static const model::LANGModel AS_008;
    static const model::LANGModel AS_009;
    static const model::LANGModel AS_010;
    static const model::LANGModel MXML_001;
    static const model::LANGModel MXML_002;
    static const model::LANGModel MXML_003;
    static const model::LANGModel MXML_004;
    static const model::LANGModel MXML_005;
    static const model::LANGModel MXML_006;

    static constexpr double kBusyCloseDelayMs = 500;

    UID_UPDATE_FORM();

    ui::Button* BTN_MENU = nullptr;
    ui::Label* TITLE = nullptr;
    ui::TextInput* EMAIL = nullptr;
    ui::TextInput* TEL = nullptr;
    comps::HButton* UID_UPDATE_BTN = nullptr;

    void init();
    void removing();
    void Handler_CON(runtime::Event& e);
    void Handler_UID_UPDATE(runtime::Event& e);
    void UID_UPDATE_BTN_CLICK();

private:
    void fill();

    account::OneShotTimers m_busyClosers{this};
};

} // namespace views
