/*
 * Defines an empty constructor, leaving all set-up to the base view.
 */
#include "views/REPORT_ABUSE_FORM.h"

namespace views {

REPORT_ABUSE_FORM::REPORT_ABUSE_FORM() {}

} // namespace views
