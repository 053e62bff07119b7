#include "views/UID_REG2_FORM.h"

namespace views {

UID_REG2_FORM::UID_REG2_FORM() {}

} // namespace views
