#pragma once

#include "ui/mobile/view.h"

namespace views {

// The terms confirmation. An empty view: the home view shows it in its state of the same name.
class UID_REG_FORM_CONFORM : public ui::View {
    Q_OBJECT
public:
    UID_REG_FORM_CONFORM();
};

} // namespace views
