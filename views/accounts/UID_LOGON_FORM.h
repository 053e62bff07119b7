#pragma once

#include "model/LANGModel.h"
#include "ui/mobile/view.h"

namespace runtime {
class Event;
}

namespace ui {
class Button;
class Label;
class TextInput;
class VGroup;
} // namespace ui

namespace comps {
class HButton;
}

namespace views {

// The sign-in form: account and password, the sign-in button, the way to registration, and in
// the action bar the forgotten-password button (and, in this edition, the back button).
//
// The form checks both lengths and asks the home view to sign in (CON_132); the home view opens
// the busy indicator and sends the request. The form hears every sign-in result, the automatic
// sign-in's at start-up included: it closes the busy indicator, and on success remembers the
// account and leads on (to the display name and sex form when the account lacks either, else
// back where the sign-in was asked from); on a refusal it says so and keeps both fields. A
// request that ends with no answer at all also closes the indicator while the form is shown.
class UID_LOGON_FORM : public ui::View {
    Q_OBJECT
public:
    static const model::LANGModel AS_001;
    static const model::LANGModel AS_002;
    static const model::LANGModel AS_003;
    static const model::LANGModel MXML_001;
    static const model::LANGModel MXML_002;
    static const model::LANGModel MXML_003;
    static const model::LANGModel MXML_004;
    static const model::LANGModel MXML_005;
    static const model::LANGModel MXML_006;
    static const model::LANGModel MXML_007;
    static const model::LANGModel MXML_008;

    UID_LOGON_FORM();

    // Made the first time the "ZOVANTE" state is entered, then kept.
    ui::Button* BTN_MENU = nullptr;
    ui::Label* TITLE = nullptr;
    ui::Button* FORGET_BTN = nullptr;
    ui::VGroup* LOGIN_FORM = nullptr;
    ui::TextInput* NICKNAME = nullptr;
    ui::TextInput* PASSWORD = nullptr;
    comps::HButton* UID_LOGON_BTN = nullptr;
    comps::HButton* FMS_BTN = nullptr;

    void init();
    void removing();
    void Handler_CON(runtime::Event& e);
    void HandlerUID_LOGON(runtime::Event& e);
    void Handler_ALERT(runtime::Event& e);
    void UID_LOGON_BTN_CLICK();
    void BACK_BTN_CLICK();
    void ON_CLICK();

private:
    double titleMargin() const;
    void returnByPut();
};

} // namespace views
