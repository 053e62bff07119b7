#pragma once

#include "ui/mobile/view.h"

namespace views {

// The gift form. An empty view: the home view shows it in its state of the same name.
class A_GIFT_FORM : public ui::View {
    Q_OBJECT
public:
    A_GIFT_FORM();
};

} // namespace views
