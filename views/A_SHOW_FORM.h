#pragma once

#include "ui/mobile/view.h"

namespace views {

// The host profile. So far an empty screen: it is shown by the home view's state of the same screen
// and has no content or behaviour yet.
class A_SHOW_FORM : public ui::View {
    Q_OBJECT
public:
    A_SHOW_FORM();
};

} // namespace views
