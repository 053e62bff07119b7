#pragma once

#include "ui/mobile/view.h"

namespace views {

// Registration, step 1: account and password. An empty view: the home view shows it in its state of
// the same name.
class UID_REG1_FORM : public ui::View {
    Q_OBJECT
public:
    UID_REG1_FORM();
};

} // namespace views
