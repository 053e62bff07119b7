#include "views/FMS_MENU.h"

namespace views {

FMS_MENU::FMS_MENU() {}

} // namespace views
