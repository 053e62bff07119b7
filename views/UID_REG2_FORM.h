#pragma once

#include "ui/mobile/view.h"

namespace views {

// Registration, step 2: phone and e-mail. So far an empty screen: it is shown by the home view's
// state of the same screen and has no content or behaviour yet.
class UID_REG2_FORM : public ui::View {
    Q_OBJECT
public:
    UID_REG2_FORM();
};

} // namespace views
