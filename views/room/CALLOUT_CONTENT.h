#pragma once

#include "model/LANGModel.h"
#include "ui/mobile/popup_container.h"

namespace ui {
class BitmapImage;
class ButtonBar;
class Group;
class HGroup;
class IndexChangeEvent;
class ViewNavigator;
} // namespace ui

namespace views {

// The chat room's host-list pop-up: it dims the whole screen and shows, below the room's action
// bar, a dark panel with three tabs (all hosts, favourites, hosts already paid for), a close
// mark and a small navigator whose only screen is the callout host list (CALL_FMS_FRAM). A tab
// sets the list screen's state and raises the list's command; choosing a host there leaves the
// room and enters the chosen one.
//
// The panel's geometry is computed once, at the first opening, from the stage's size and the
// two heights the opener wrote just before; later openings keep it. The first opening also makes
// the list screen and then selects the favourites.
class CALLOUT_CONTENT : public ui::SkinnablePopUpContainer {
    Q_OBJECT
public:
    static const model::LANGModel MXML_001;
    static const model::LANGModel MXML_002;
    static const model::LANGModel MXML_003;

    explicit CALLOUT_CONTENT(QWidget* parent = nullptr);
    ~CALLOUT_CONTENT() override;

    // Written by the opener before each opening; read by the first one only.
    int STATUS_BAR_H = 0;
    int ACTION_BAR_H = 0;

    // The panel's size and place, from the first opening on.
    int GROUP_W = 0;
    int GROUP_H = 0;
    int GROUP_Y = 0;

    ui::HGroup* TOP_BTN = nullptr;
    ui::ButtonBar* BTNBAR = nullptr;
    ui::BitmapImage* BI = nullptr;
    ui::ViewNavigator* viewNav = nullptr;
    // The panel group (no id of its own).
    ui::Group* panel() const { return m_panel; }

    void init();
    void init1();
    void BTNBAR_CHANGE(ui::IndexChangeEvent& e);

protected:
    void createChildren() override;

private:
    // Sets the list screen's state, then raises the list's command.
    void showList(const QString& state, const QString& command);

    ui::Group* m_panel = nullptr;
};

} // namespace views
