#pragma once

#include <QLoggingCategory>

// Warnings of the media pipeline: a frame skipped, a codec refused, a sound device missing.
Q_DECLARE_LOGGING_CATEGORY(lcMedia)
