#include "views/A_SHOW_FORM.h"

namespace views {

A_SHOW_FORM::A_SHOW_FORM() {}

} // namespace views
