#pragma once

#include "ui/mobile/view.h"

namespace views {

// The terms confirmation. So far an empty screen: it is shown by the home view's state of the same
// screen and has no content or behaviour yet.
class UID_REG_FORM_CONFORM : public ui::View {
    Q_OBJECT
public:
    UID_REG_FORM_CONFORM();
};

} // namespace views
