#pragma once

#include "ui/mobile/view.h"

namespace views {

// The display name and sex form. So far an empty screen: it is shown by the home view's state of
// the same screen and has no content or behaviour yet.
class UID_UPDATE_NAME_FORM : public ui::View {
    Q_OBJECT
public:
    UID_UPDATE_NAME_FORM();
};

} // namespace views
