#pragma once

#include "ui/mobile/view.h"

namespace views {

// Registration, step 2: phone and e-mail. An empty view: the home view shows it in its state of the
// same name.
class UID_REG2_FORM : public ui::View {
    Q_OBJECT
public:
    UID_REG2_FORM();
};

} // namespace views
