#pragma once

#include <QLoggingCategory>

// Warnings of the media pipeline: a frame skipped, a codec refused, a sound device missing.
Q_DECLARE_LOGGING_CATEGORY(lcMedia)

namespace runtime {

// FFmpeg's messages go to lcMedia's debug output rather than to the terminal.
void routeLibraryLog();

} // namespace runtime
