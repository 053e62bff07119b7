#pragma once

#include "ui/view.h"

namespace views {

// The host list screen. So far an empty screen that declares the four list states the home view
// sets on it
// ("FMS_LIST", "FMS_BUSY", "FMS_MY", "FMS_TRADE"); the lists themselves are not built yet.
class FMS_FRAM : public ui::View {
    Q_OBJECT
public:
    FMS_FRAM();
};

} // namespace views
