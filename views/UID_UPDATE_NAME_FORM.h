#pragma once

#include "ui/mobile/view.h"

namespace views {

// The display name and sex form. An empty view: the home view shows it in its state of the same
// name.
class UID_UPDATE_NAME_FORM : public ui::View {
    Q_OBJECT
public:
    UID_UPDATE_NAME_FORM();
};

} // namespace views
