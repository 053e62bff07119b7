#pragma once

#include "ui/mobile/view.h"

namespace views {

// The sign-in form. An empty view: the home view shows it in its state of the same name.
class UID_LOGON_FORM : public ui::View {
    Q_OBJECT
public:
    UID_LOGON_FORM();
};

} // namespace views
