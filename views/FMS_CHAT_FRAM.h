#pragma once

#include "ui/mobile/view.h"

namespace ui {
class Callout;
}

namespace views {

// The chat room: an empty view with its one host-list pop-up, which the home view closes when the
// application goes to the background from the room.
class FMS_CHAT_FRAM : public ui::View {
    Q_OBJECT
public:
    FMS_CHAT_FRAM();

    // The room's host-list pop-up: made on first use and kept for the life of the client.
    static ui::Callout* CALLOUT();
};

} // namespace views
