#pragma once

// Waits for a condition by running this thread's event loop and checking it each time the loop
// has done its work, without sleeping in between. QTest::qWaitFor sleeps 10 ms between passes;
// a peer that answers through many small hops across threads (the web engine's pump posts one
// task after another to this thread) then waits those 10 ms at every hop, and a page load takes
// seconds instead of milliseconds.
#include <functional>

namespace testing_support {

// True as soon as `done` holds (checked first, and then whenever the loop is about to block or
// has woken up); false when it still does not after `timeoutMs`. Deferred calls are run at each
// check, as the application's loop runs them.
[[nodiscard]] bool waitUntil(const std::function<bool()>& done, int timeoutMs = 20000);

} // namespace testing_support
