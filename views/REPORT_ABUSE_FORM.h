#pragma once

#include "ui/mobile/view.h"

namespace views {

// The abuse report form. So far an empty screen: it is shown by the home view's state of the same
// screen and has no content or behaviour yet.
class REPORT_ABUSE_FORM : public ui::View {
    Q_OBJECT
public:
    REPORT_ABUSE_FORM();
};

} // namespace views
