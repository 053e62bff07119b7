#pragma once

#include "ui/mobile/view.h"
#include "ui/text/rich_text_markup.h"

namespace ui {
class Button;
class Group;
class Label;
class RichText;
class Scroller;
class VGroup;
} // namespace ui

namespace comps {
class HButton;
}

namespace views {

// The service's rules for registration, built into the client: a list of eleven rules in a
// scrolling text, with "返回" at its end and the back button in the action bar, both leading to
// the first registration step (CON_126).
class UID_REG_FORM_CONFORM : public ui::View {
    Q_OBJECT
public:
    // The rules as markup of the rich text's subset.
    static ui::RichTextMarkup htmlTextAsHTML();

    UID_REG_FORM_CONFORM();

    ui::Button* BTN_MENU = nullptr;
    ui::Label* TITLE = nullptr;
    ui::Scroller* SCROLL = nullptr;
    ui::Group* GG = nullptr;
    ui::VGroup* OBJ = nullptr;
    ui::RichText* RT = nullptr;
    comps::HButton* BACK_BTN = nullptr;

    void init();
    void BACK_BTN_CLICK();
};

} // namespace views
