#include "views/UID_REG1_FORM.h"

namespace views {

UID_REG1_FORM::UID_REG1_FORM() {}

} // namespace views
