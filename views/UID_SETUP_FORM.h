#pragma once

#include "ui/mobile/view.h"

namespace views {

// The account settings. An empty view: the home view shows it in its state of the same name.
class UID_SETUP_FORM : public ui::View {
    Q_OBJECT
public:
    UID_SETUP_FORM();
};

} // namespace views
