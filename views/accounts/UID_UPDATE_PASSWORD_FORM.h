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
} // namespace ui

namespace comps {
class HButton;
}

namespace views {

// The password change: the current password, the new one and the new one again. The form
// checks them, opens the busy indicator, asks the home view to send the change (CON_118 with the
// account request array) and empties the three inputs. On success it renews the credential the
// account store remembers for this member, so that the next automatic sign-in uses the new
// password, shows its notice and returns where the change was asked from; on a refusal it shows
// its notice and stays. A request that ends with no answer closes the busy indicator while the
// form is shown.
class UID_UPDATE_PASSWORD_FORM : public ui::View {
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

    UID_UPDATE_PASSWORD_FORM();

    ui::Button* BTN_MENU = nullptr;
    ui::Label* TITLE = nullptr;
    ui::TextInput* PASSWORD = nullptr;
    ui::TextInput* PASSWORD_A = nullptr;
    ui::TextInput* PASSWORD_B = nullptr;
    comps::HButton* UID_UPDATE_PASSWORD_BTN = nullptr;

    void init();
    void removing();
    void Handler_CON(runtime::Event& e);
    void Handler_UID_UPDATE_PASSWORD(runtime::Event& e);
    void UID_UPDATE_PASSWORD_BTN_CLICK();

private:
    void clearInputs();
};

} // namespace views
