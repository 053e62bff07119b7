#include "views/UID_UPDATE_FORM.h"

namespace views {

UID_UPDATE_FORM::UID_UPDATE_FORM() {}

} // namespace views
