#include "runtime/media/media_log.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdarg>
#include <mutex>

namespace runtime {

namespace {

void fromLibraries(void* context, int level, const char* format, va_list arguments) {
    if (level > AV_LOG_WARNING || !lcMedia().isDebugEnabled())
        return;
    char line[1024];
    int prefix = 1;
    av_log_format_line2(context, level, format, arguments, line, sizeof line, &prefix);
    qCDebug(lcMedia) << "ffmpeg:" << QByteArray(line).trimmed();
}

} // namespace

void routeLibraryLog() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(fromLibraries); });
}

} // namespace runtime
