#pragma once

#include "ui/view.h"

namespace views {

// The disconnection screen. So far an empty screen: it is shown by the home view's state of the
// same screen and has no content or behaviour yet.
class APP_DISCONNECT : public ui::View {
    Q_OBJECT
public:
    APP_DISCONNECT();
};

} // namespace views
