#include "src/datacore/TarvoUtil/Async.h"

#include <exception>

#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"

namespace Tarvo::Async {

void schedule(std::function<void()> function) {
    if (!function) return;
    platform::dispatch::Queue::global(platform::dispatch::Priority::Default)->async([function = std::move(function)] {
        try {
            function();
        } catch (const std::exception& e) {
            // The reason may quote data (a request, a statement); it goes to the debug level only.
            KXLOG_ERROR(KXConsoleCategory::TARVOQ, "Scheduled task ended with an exception");
            KXLOG_DEBUG(KXConsoleCategory::TARVOQ, "Scheduled task exception: %s", e.what());
        } catch (...) {
            KXLOG_ERROR(KXConsoleCategory::TARVOQ, "Scheduled task ended with an unknown exception");
        }
    });
}

}  // namespace Tarvo::Async
