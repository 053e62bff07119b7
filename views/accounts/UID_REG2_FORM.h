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

namespace views {

// Registration, second step: e-mail and mobile number. "下一步" checks them (the phone's digits,
// the e-mail's length, then its form, then the phone's length), completes Model::UID_REG_DATA,
// opens the busy indicator and asks the home view to register (CON_139 with that array). On
// success the new member is led to the display name and sex form; a refused account name leads
// back to the first step, every other refusal shows its notice and keeps the form. A request
// that ends with no answer closes the busy indicator while the form is shown.
class UID_REG2_FORM : public ui::View {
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

    UID_REG2_FORM();

    ui::Button* BTN_MENU = nullptr;
    ui::Label* TITLE = nullptr;
    ui::Button* BTN_NEXT = nullptr;
    ui::VGroup* REG_GROUP = nullptr;
    ui::TextInput* EMAIL = nullptr;
    ui::TextInput* TEL = nullptr;

    void init();
    void removing();
    void Handler_UID_REG(runtime::Event& e);
    void UID_REG_BTN_CLICK();
    void BACK_BTN_CLICK();
};

} // namespace views
