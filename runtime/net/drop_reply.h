#pragma once

class QNetworkReply;

namespace runtime {

// Lets go of an HTTP reply whose answer nobody waits for any more: deletes it at once, which
// stops its exchange. It is not aborted first: the network layer may already have queued the
// reply's failure (a host that cannot be found, a refused connection), and that failure would
// then reach the aborted reply as a second one, which the layer reports as an internal fault.
// Deleting it drops what was queued for it. The caller disconnects what it listened to first
// and never drops a reply from inside one of that reply's own signals.
void dropReply(QNetworkReply* reply);

} // namespace runtime
