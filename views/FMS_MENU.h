#pragma once

#include "ui/view.h"

namespace views {

// The menu screen. So far an empty screen: it is shown by the home view's state of the same screen
// and has no content or behaviour yet.
class FMS_MENU : public ui::View {
    Q_OBJECT
public:
    FMS_MENU();
};

} // namespace views
