/*
 * Adds no set-up of its own; construction ends with the base view.
 */
#include "views/UID_PASSWORD_FORM.h"

namespace views {

UID_PASSWORD_FORM::UID_PASSWORD_FORM() {}

} // namespace views
