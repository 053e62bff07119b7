#include "views/UID_LOGON_FORM.h"

namespace views {

UID_LOGON_FORM::UID_LOGON_FORM() {}

} // namespace views
