#include "views/APP_HTML.h"

namespace views {

APP_HTML::APP_HTML() {}

} // namespace views
