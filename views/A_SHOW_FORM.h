#pragma once

#include "ui/mobile/view.h"

namespace views {

// The host profile. An empty view: the home view shows it in its state of the same name.
class A_SHOW_FORM : public ui::View {
    Q_OBJECT
public:
    A_SHOW_FORM();
};

} // namespace views
