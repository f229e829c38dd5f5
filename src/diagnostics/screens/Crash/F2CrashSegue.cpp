#include "src/diagnostics/screens/Crash/F2CrashSegue.h"

#include <csignal>
#include <functional>

#include "platform/dispatch/Queue.h"
#include "platform/app/Exception.h"
#include "src/shell/F2App/F2App.h"

namespace {

std::shared_ptr<F2Segue> crashSegue(double delay, std::function<void()> crash) {
    auto segue = F2Segue::segueWithApp(kF2AppNameMessage);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([delay, crash](F2Segue&) {
        if (delay > 0) {
            platform::dispatch::Queue::main()->after(delay, crash);
        } else {
            crash();
        }
    });
    return segue;
}

}  // namespace

std::shared_ptr<F2Segue> F2CrashSegue::unhandledExceptionWithDelay(double delay) {
    return crashSegue(delay, [] { throw platform::Exception(kExceptionName, ""); });
}

std::shared_ptr<F2Segue> F2CrashSegue::badAccessWithDelay(double delay) {
    // Raising the signal gives the same fault as a jump to an invalid address, without the
    // undefined behaviour of really making one.
    return crashSegue(delay, [] { std::raise(SIGSEGV); });
}
