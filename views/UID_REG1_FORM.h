#pragma once

#include "ui/mobile/view.h"

namespace views {

// Registration, step 1: account and password. So far an empty screen: it is shown by the home
// view's state of the same screen and has no content or behaviour yet.
class UID_REG1_FORM : public ui::View {
    Q_OBJECT
public:
    UID_REG1_FORM();
};

} // namespace views
