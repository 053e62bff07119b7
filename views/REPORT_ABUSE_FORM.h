#pragma once

#include "ui/mobile/view.h"

namespace views {

// The abuse report form. An empty view: the home view shows it in its state of the same name.
class REPORT_ABUSE_FORM : public ui::View {
    Q_OBJECT
public:
    REPORT_ABUSE_FORM();
};

} // namespace views
