#pragma once

#include "model/LANGModel.h"
#include "ui/mobile/view.h"

namespace runtime {
class Event;
}

namespace ui {
class Button;
class CheckBox;
class Label;
class TextInput;
class VGroup;
} // namespace ui

namespace views {

// Registration, first step: the account name, the password twice and the acceptance of the
// service's rules, whose page the link shows. "下一步" checks them in a fixed order (the first
// failure shows its notice; a password failure empties both password fields), writes the three
// texts into Model::UID_REG_DATA and asks for the second step. The form sends no request and
// keeps what was typed across showings.
class UID_REG1_FORM : public ui::View {
    Q_OBJECT
public:
    static const model::LANGModel AS_001;
    static const model::LANGModel AS_002;
    static const model::LANGModel AS_003;
    static const model::LANGModel AS_004;
    static const model::LANGModel MXML_001;
    static const model::LANGModel MXML_003;
    static const model::LANGModel MXML_004;
    static const model::LANGModel MXML_005;
    static const model::LANGModel MXML_006;
    static const model::LANGModel MXML_007;
    static const model::LANGModel MXML_008;
    static const model::LANGModel MXML_009;
    static const model::LANGModel MXML_010;

    UID_REG1_FORM();

    ui::Button* BTN_MENU = nullptr;
    ui::Label* TITLE = nullptr;
    ui::Button* BTN_NEXT = nullptr;
    ui::VGroup* REG_GROUP = nullptr;
    ui::TextInput* NICKNAME = nullptr;
    ui::TextInput* PASSWORD = nullptr;
    ui::TextInput* PASSWORDR = nullptr;
    ui::CheckBox* AGREE_RULE = nullptr;
    ui::Label* SHOW_RULE = nullptr;

    void init();
    void removing();
    void Handler_UID_REG(runtime::Event& e);
    void Handler_ALERT(runtime::Event& e);
    void UID_REG_BTN_CLICK();
    void SHOW_RULE_BTN_CLICK();
    void BACK_BTN_CLICK();
};

} // namespace views
