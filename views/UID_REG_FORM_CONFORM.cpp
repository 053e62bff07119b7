#include "views/UID_REG_FORM_CONFORM.h"

namespace views {

UID_REG_FORM_CONFORM::UID_REG_FORM_CONFORM() {}

} // namespace views
