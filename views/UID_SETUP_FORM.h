#pragma once

#include "ui/mobile/view.h"

namespace views {

// The account settings. So far an empty screen: it is shown by the home view's state of the same
// screen and has no content or behaviour yet.
class UID_SETUP_FORM : public ui::View {
    Q_OBJECT
public:
    UID_SETUP_FORM();
};

} // namespace views
