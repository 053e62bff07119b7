#pragma once

#include "model/LANGModel.h"
#include "ui/controls/button_bar.h"
#include "ui/mobile/view.h"

#include <QHash>
#include <QList>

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

// The display name ("網名") and sex of the account: a name input, a bar of the two sexes whose
// marks show the choice, and the button that sends both (CON_143 with the account request
// array, the sex as the number 0 or 1). On success it shows its notice and returns where the
// change was asked from; a refusal shows the notice of its reason and keeps the form. A request
// that ends with no answer closes the busy indicator while the form is shown.
class UID_UPDATE_NAME_FORM : public ui::View {
    Q_OBJECT
public:
    static const model::LANGModel AS_001;
    static const model::LANGModel AS_002;
    static const model::LANGModel AS_003;
    static const model::LANGModel AS_004;
    static const model::LANGModel AS_005;
    static const model::LANGModel AS_006;
    static const model::LANGModel MXML_001;
    static const model::LANGModel MXML_002;
    static const model::LANGModel MXML_003;
    static const model::LANGModel MXML_004;

    // Sex code to label, made the first time it is needed in the language of that moment.
    static const QHash<QString, QString>& UID_SEX_DATA();

    UID_UPDATE_NAME_FORM();

    ui::Button* BTN_MENU = nullptr;
    ui::Label* TITLE = nullptr;
    ui::TextInput* NAME = nullptr;
    ui::ButtonBar* BTNBAR = nullptr;
    comps::HButton* UID_UPDATE_NAME_BTN = nullptr;
    // The bar's two items, female (index 0) then male (index 1).
    QList<ui::ButtonBarItem> AL;

    void init();
    void removing();
    void Handler_CON(runtime::Event& e);
    void Handler_UID_UPDATE_NAME(runtime::Event& e);
    void BTNBAR_CHANGE(runtime::Event& e);
    void UID_UPDATE_NAME_BTN_CLICK();

private:
    // The marks of the two items and the bar's index for `maleChosen`.
    void showSex(bool maleChosen);
};

} // namespace views
