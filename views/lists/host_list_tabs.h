#pragma once

#include <QString>

#include <functional>
#include <tuple>

class QObject;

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

    // A tap on a tab runs `onFree` or `onBusy` while `context` lives.
    static HostListTabs make(QObject* context, std::function<void()> onFree,
                             std::function<void()> onBusy);
    // The parts in the order of the fields, for a screen to keep in its own members.
    std::tuple<ui::HGroup*, ui::Label*, ui::Label*, ui::Rect*, ui::Rect*> parts() const;
    // The free tab highlighted (the look at creation) or the busy one; nothing before the row
    // exists.
    void showFree() const;
    void showBusy() const;
};

// The 1-high line under the tab row.
ui::Rect* makeTabUnderline();

} // namespace views
