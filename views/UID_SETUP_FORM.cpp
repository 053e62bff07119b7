#include "views/UID_SETUP_FORM.h"

namespace views {

UID_SETUP_FORM::UID_SETUP_FORM() {}

} // namespace views
