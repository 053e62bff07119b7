#include "runtime/media/media_log.h"

Q_LOGGING_CATEGORY(lcMedia, "zovante.media")
