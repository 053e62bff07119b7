/*
 * Turns an instant into wall-clock date and time by adding a cached UTC offset. Each thread has
 * its own cache, so no lock is needed. The zone must be resolved before the span, because the span
 * and its offset belong to that zone.
 */
#include "runtime/local_time.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimeZone>

#include <cstdlib>
#include <limits>
#include <string>

namespace runtime {

namespace {

constexpr qint64 kZoneRecheckMs = 60'000;

struct ZoneCache {
    bool resolved = false;
    bool tzSet = false;
    std::string tz;
    QElapsedTimer age;
    QTimeZone zone;
    // The instants [spanFrom, spanTo) share `offset` (seconds east of UTC).
    qint64 spanFrom = 0;
    qint64 spanTo = 0;
    int offset = 0;
};

bool tzChanged(const ZoneCache& cache) {
    const char* tz = std::getenv("TZ");
    // An unset TZ differs from an empty one, so presence is compared before the text.
    return (tz != nullptr) != cache.tzSet || (tz && cache.tz != tz);
}

void resolveZone(ZoneCache& cache) {
    const char* tz = std::getenv("TZ");
    cache.tzSet = tz != nullptr;
    cache.tz = tz ? tz : "";
    cache.zone = QTimeZone::systemTimeZone();
    cache.resolved = true;
    cache.age.start();
    // An empty span holds no instant, which forces resolveSpan before the offset is used with the
    // new zone.
    cache.spanFrom = cache.spanTo = 0;
}

void resolveSpan(ZoneCache& cache, qint64 ms) {
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
    cache.offset = cache.zone.offsetFromUtc(at);
    // The search is for transitions strictly earlier, so the extra millisecond lets an instant
    // exactly on a transition start its own span.
    const QTimeZone::OffsetData previous = cache.zone.previousTransition(at.addMSecs(1));
    const QTimeZone::OffsetData next = cache.zone.nextTransition(at);
    cache.spanFrom = previous.atUtc.isValid() ? previous.atUtc.toMSecsSinceEpoch()
                                              : std::numeric_limits<qint64>::min();
    cache.spanTo =
        next.atUtc.isValid() ? next.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
}

} // namespace

LocalTime localTime(qint64 msSinceEpoch) {
    thread_local ZoneCache cache;
    if (!cache.resolved || cache.age.hasExpired(kZoneRecheckMs) || tzChanged(cache))
        resolveZone(cache);
    if (!cache.zone.isValid()) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::LocalTime);
        return {local.date(), local.time()};
    }
    if (msSinceEpoch < cache.spanFrom || msSinceEpoch >= cache.spanTo)
        resolveSpan(cache, msSinceEpoch);
    // Read as UTC, the shifted instant shows local fields: with offset 3600, instant 0 gives 01:00
    // on 1970-01-01.
    const QDateTime wall = QDateTime::fromMSecsSinceEpoch(
        msSinceEpoch + qint64(cache.offset) * 1000, QTimeZone::utc());
    return {wall.date(), wall.time()};
}

} // namespace runtime
