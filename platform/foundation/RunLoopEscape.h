#pragma once

#include <exception>

namespace platform {

// Whether `error` is an exception that escaped a block, a timer or a source handler run by a run
// loop on this thread (it goes on to the loop's caller as it was). A caller that answers its own
// failures (a driver's gesture that cannot be made) lets such an escape go on instead: it is the
// application's, and only the crash guard may end it.
bool runLoopWorkEscaped(const std::exception_ptr& error);

}  // namespace platform
