#pragma once

#include "model/LANGModel.h"
#include "ui/mobile/view.h"

#include <memory>
#include <vector>

namespace runtime {
class Event;
class Timer;
} // namespace runtime

namespace ui {
class IndexChangeEvent;
class Label;
class List;
} // namespace ui

namespace model {
class MENUModel;
}

namespace views {

// The main menu: a full-screen list of rows, one per command, under a header with the screen's
// title, the client's version (a tap asks for a version check) and a button to the host list.
// A guest sees the guest list, a member the member list; both are shared lists of the model
// that only this screen fills: each is built whole once, and later builds only replace the
// user's rows. A tapped row raises its command on the bus for the home view; the help row's
// command is the one this screen answers itself, with the help page.
class FMS_MENU : public ui::View {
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
    static const model::LANGModel AS_011;
    static const model::LANGModel AS_012;
    static const model::LANGModel AS_013;
    static const model::LANGModel AS_014;
    static const model::LANGModel AS_015;
    static const model::LANGModel AS_016;
    static const model::LANGModel AS_017;
    static const model::LANGModel AS_018;
    static const model::LANGModel AS_019;
    static const model::LANGModel AS_020A;
    static const model::LANGModel AS_020B;
    static const model::LANGModel AS_021;
    static const model::LANGModel AS_022;
    static const model::LANGModel AS_023A;
    static const model::LANGModel AS_023B;
    static const model::LANGModel AS_024;
    static const model::LANGModel AS_025;
    static const model::LANGModel AS_026;
    static const model::LANGModel AS_027;
    static const model::LANGModel AS_028;
    static const model::LANGModel AS_029;
    static const model::LANGModel AS_030;
    static const model::LANGModel AS_031;
    static const model::LANGModel AS_032;
    static const model::LANGModel MXML_001;

    FMS_MENU();
    ~FMS_MENU() override;

    ui::List* MAIN_MENU = nullptr;
    ui::Label* TITLE1 = nullptr;
    ui::Label* TITLE2 = nullptr;

    void init();
    // Builds the lists (whole the first time, the user's rows later) and shows the user's.
    void ENTER();
    // The member's rows again, after the member data was reloaded.
    void UID_LOAD();
    void Handler_ACT(runtime::Event& e);
    void Handler_CON(runtime::Event& e);
    void selectionChangingHandler(ui::IndexChangeEvent& e);
    void LIVE_UPDATE();
    void removing();

private:
    void buildGuestList();
    void buildMemberList();
    std::shared_ptr<model::MENUModel> guestUserRow() const;
    std::shared_ptr<model::MENUModel> memberUserRow(const model::LANGModel& before,
                                                    const model::LANGModel& after) const;
    std::shared_ptr<model::MENUModel> memberAccountRow(const model::LANGModel& title,
                                                       const model::LANGModel& idPrefix) const;
    // Clears the list's selection `delayMs` from now, on a one-shot timer of its own.
    void deselectLater(double delayMs);

    std::vector<std::unique_ptr<runtime::Timer>> m_deselectTimers;
};

} // namespace views
