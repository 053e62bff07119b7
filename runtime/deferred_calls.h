#pragma once

#include <QObject>

#include <functional>

namespace runtime {

// Work deferred past the event being handled, with one guarantee the event loop alone does not
// give: it runs before the next network result is delivered. Components finish their creation
// this way, so a screen built while one bus event or network result is handled is complete (its
// listeners registered) before any later result reaches it, even one already waiting in the
// event queue.
//
// callLater() work runs in posting order from the event loop, or earlier when a network result
// is about to be delivered (postNetworkResult) or runPendingCalls() is called. Work whose context
// has been destroyed is skipped.
void callLater(QObject* context, std::function<void()> work);

// Runs every pending callLater() work now, in posting order, including work posted meanwhile.
// Does nothing when called from inside such work (the outer run goes on with the rest).
void runPendingCalls();
bool hasPendingCalls();

// Posts the delivery of a network result (a status event, a responder's answer, a loaded
// picture) to the event loop. When it runs, pending callLater() work runs first. A delivery whose
// context has been destroyed is dropped, also when that pending work destroyed it.
void postNetworkResult(QObject* context, std::function<void()> delivery);

} // namespace runtime
