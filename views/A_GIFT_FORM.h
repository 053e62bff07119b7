#pragma once

#include "ui/mobile/view.h"

namespace views {

// The gift form. So far an empty screen: it is shown by the home view's state of the same screen
// and has no content or behaviour yet.
class A_GIFT_FORM : public ui::View {
    Q_OBJECT
public:
    A_GIFT_FORM();
};

} // namespace views
