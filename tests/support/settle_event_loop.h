#pragma once

// Runs this thread's event loop until it has nothing left to do now: for work that stays on this
// thread (in-process servers, deferred calls, posted events, due timers), the deterministic way to
// show that nothing more happens. Bytes still in a socket or work on another thread are not
// "now": wait for the event that ends them first (a round trip, a closed connection, an ended
// network reply), then settle.
namespace testing_support {

// Repeats passes over the deferred calls, the posted events (deferred deletes included), the
// ready sockets and the due timers until a pass delivers nothing; timers not yet due are left
// alone. False when the loop is still busy after `maxPasses` (something keeps posting work).
[[nodiscard]] bool settleEventLoop(int maxPasses = 10000);

} // namespace testing_support
