#pragma once

#include "model/LANGModel.h"
#include "ui/mobile/view.h"
#include "views/accounts/account_form_parts.h"

#include <QHash>

namespace runtime {
class Event;
}

namespace ui {
class Button;
class Label;
class Rect;
} // namespace ui

namespace views {

// The account settings: six rows (display name, points, sex, password, phone, e-mail) showing
// the signed-in member's data. A row edits nothing itself: a tap marks "FMS_SETUP" as the place
// to come back to and asks for the screen that changes that item; a press lights the row until
// the pointer leaves it. Each showing fills the rows at once and again 1.5 s later, so that data
// arriving just after shows too. The back button returns to the room the screen was reached
// from, or to the menu.
class UID_SETUP_FORM : public ui::View {
    Q_OBJECT
public:
    static const model::LANGModel MXML_001;
    static const model::LANGModel MXML_002;
    static const model::LANGModel MXML_003;
    static const model::LANGModel MXML_004;
    static const model::LANGModel MXML_005;
    static const model::LANGModel MXML_006;
    static const model::LANGModel MXML_007;

    static constexpr double kRefillDelayMs = 1500;

    UID_SETUP_FORM();

    // Sex code to label; filled by init.
    QHash<QString, QString> A_SEX_DATA;

    ui::Button* BTN_MENU = nullptr;
    ui::Label* TITLE = nullptr;
    ui::Label* SET_NAME = nullptr;
    ui::Label* SET_POINT = nullptr;
    ui::Label* SET_SEX = nullptr;
    ui::Label* SET_TEL = nullptr;
    ui::Label* SET_EMAIL = nullptr;
    ui::Rect* SET_NICKNAME_BACK = nullptr;
    ui::Rect* SET_POINT_BACK = nullptr;
    ui::Rect* SET_SEX_BACK = nullptr;
    ui::Rect* SET_PASSWORD_BACK = nullptr;
    ui::Rect* SET_TEL_BACK = nullptr;
    ui::Rect* SET_EMAIL_BACK = nullptr;

    void init();
    void removing();
    void Handler_CON(runtime::Event& e);
    void BACK_BTN_CLICK();

private:
    void fillRows();

    account::OneShotTimers m_refills{this};
};

} // namespace views
