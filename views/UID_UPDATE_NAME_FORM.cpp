#include "views/UID_UPDATE_NAME_FORM.h"

namespace views {

UID_UPDATE_NAME_FORM::UID_UPDATE_NAME_FORM() {}

} // namespace views
