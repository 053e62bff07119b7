#include "views/A_GIFT_FORM.h"

namespace views {

A_GIFT_FORM::A_GIFT_FORM() {}

} // namespace views
