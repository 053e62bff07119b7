#pragma once

#include "ui/mobile/view.h"

namespace views {

// The password recovery form. An empty view: the home view shows it in its state of the same name.
class UID_PASSWORD_FORM : public ui::View {
    Q_OBJECT
public:
    UID_PASSWORD_FORM();
};

} // namespace views
