#pragma once

#include <QString>

namespace ui {
class HGroup;
class Label;
class Rect;
} // namespace ui

namespace views {

// The tab row of the free and busy host lists, shared by the host list screen and the room's
// callout list: "空閒中" and "忙線中" with two divider lines between them, in the free look.
struct HostListTabs {
    ui::HGroup* row = nullptr;
    ui::Label* free = nullptr;
    ui::Label* busy = nullptr;
    ui::Rect* line1 = nullptr;
    ui::Rect* line2 = nullptr;

    static HostListTabs make();
    // The free tab highlighted (the look at creation) or the busy one.
    void showFree() const;
    void showBusy() const;
};

// The 1-high line under the tab row.
ui::Rect* makeTabUnderline();

} // namespace views
