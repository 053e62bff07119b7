#pragma once

#include <QDate>
#include <QTime>

namespace runtime {

struct LocalTime {
    QDate date;
    QTime time;
};

// The local date and time of an instant (ms since the epoch). The C library's local time
// checks the zone file on every conversion; here the system's zone is resolved once, again
// when TZ changes and at most once a minute besides (so a change of the system's zone shows
// within a minute), and its offset is kept for the span between two of its transitions.
LocalTime localTime(qint64 msSinceEpoch);

} // namespace runtime
