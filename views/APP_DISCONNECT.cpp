#include "views/APP_DISCONNECT.h"

namespace views {

APP_DISCONNECT::APP_DISCONNECT() {}

} // namespace views
