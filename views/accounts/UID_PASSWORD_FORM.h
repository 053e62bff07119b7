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

// Password recovery: the member names the account, or the registered e-mail address, each with
// its own input, hint and button; the service then mails the access data. A request opens the
// busy indicator and asks the home view to send it (CON_109 with the account request array);
// every event the form hears closes the indicator half a second later, so it never waits for
// the answer. Success shows its notice over the menu; a refusal shows the notice of its reason.
//
// The command that shows the form is also the request's: after a request the form stores no
// value under it, so that the reconnect's replay shows the form and never asks again.
class UID_PASSWORD_FORM : public ui::View {
    Q_OBJECT
public:
    static const model::LANGModel AS_001;
    static const model::LANGModel AS_002;
    static const model::LANGModel AS_003;
    static const model::LANGModel AS_004;
    static const model::LANGModel AS_005;
    static const model::LANGModel AS_006;
    static const model::LANGModel AS_007;
    static const model::LANGModel MXML_001;
    static const model::LANGModel MXML_002;
    static const model::LANGModel MXML_003;
    static const model::LANGModel MXML_004;
    static const model::LANGModel MXML_005;
    static const model::LANGModel MXML_006;
    static const model::LANGModel MXML_007;

    // How long after an event the busy indicator closes.
    static constexpr double kBusyCloseDelayMs = 500;

    UID_PASSWORD_FORM();

    ui::Button* BTN_MENU = nullptr;
    ui::Label* TITLE = nullptr;
    ui::TextInput* NICKNAME = nullptr;
    ui::TextInput* EMAIL = nullptr;
    comps::HButton* UID_PASSWORD_NICKNAME_BTN = nullptr;
    comps::HButton* UID_PASSWORD_EMAIL_BTN = nullptr;

    void init();
    void removing();
    void Handler_UID_PASSWORD(runtime::Event& e);
    void Handler_ALERT(runtime::Event& e);
    void UID_PASSWORD_NICKNAME_BTN_CLICK();
    void UID_PASSWORD_EMAIL_BTN_CLICK();

private:
    // Opens the busy indicator and asks for recovery with `text` at `index` of the array.
    void requestRecovery(int index, const QString& text);

    account::OneShotTimers m_busyClosers{this};
};

} // namespace views
