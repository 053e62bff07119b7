#pragma once

#include "ui/mobile/view.h"

namespace views {

// The contact data form. An empty view: the home view shows it in its state of the same name.
class UID_UPDATE_FORM : public ui::View {
    Q_OBJECT
public:
    UID_UPDATE_FORM();
};

} // namespace views
