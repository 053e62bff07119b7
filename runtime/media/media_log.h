#pragma once

#include <QLoggingCategory>

// Warnings of the media pipeline: a frame skipped, a codec refused, a sound device missing.
// Defined here, in the header, so that the media module (which shares no library with the
// runtime) reports under the same category name as the rest of the client.
inline const QLoggingCategory& lcMedia() {
    static const QLoggingCategory category("zovante.media", QtWarningMsg);
    return category;
}

namespace runtime {

// FFmpeg's messages go to lcMedia's debug output rather than to the terminal.
void routeLibraryLog();

} // namespace runtime
