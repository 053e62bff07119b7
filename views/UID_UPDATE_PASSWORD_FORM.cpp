#include "views/UID_UPDATE_PASSWORD_FORM.h"

namespace views {

UID_UPDATE_PASSWORD_FORM::UID_UPDATE_PASSWORD_FORM() {}

} // namespace views
