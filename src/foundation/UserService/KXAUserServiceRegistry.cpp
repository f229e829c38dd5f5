/*
 * Drives the services through start, stop and wipe, with started_ marking how far the list has
 * been started. Each call goes through userServiceCall, so an exception from one service does not
 * keep the rest from their turn.
 */
#include "src/foundation/UserService/KXAUserServiceRegistry.h"

#include <exception>
#include <utility>

#include "src/foundation/UserService/KXAUserService.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

// Runs one call of one service; false (and a log line naming the service) when it threw.
template <typename Call>
bool userServiceCall(const KXAUserService& service, const char* what, Call call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::RUNLEVEL, "User service %s failed to %s: %s", service.userServiceName().c_str(),
                    what, e.what());
    } catch (...) {
        KXLOG_ERROR(KXConsoleCategory::RUNLEVEL, "User service %s failed to %s", service.userServiceName().c_str(),
                    what);
    }
    return false;
}

}  // namespace

KXAUserServiceRegistry::KXAUserServiceRegistry() = default;

KXAUserServiceRegistry::~KXAUserServiceRegistry() = default;

void KXAUserServiceRegistry::add(std::shared_ptr<KXAUserService> service) {
    if (!service) return;
    services_.push_back(std::move(service));
    // During a start, this nested call starts the new service, and any others still waiting,
    // before add returns.
    if (running_) startAll();
}

void KXAUserServiceRegistry::startAll() {
    running_ = true;
    // Indexes, not iterators: a service may add another while it starts.
    while (started_ < services_.size()) {
        // The index moves before the call, so a nested startAll goes on with the next service
        // instead of repeating this one. A service whose start throws therefore counts as started
        // and is stopped later. The local shared_ptr stays valid if an add reallocates the vector.
        const auto service = services_[started_++];
        userServiceCall(*service, "start", [&] { service->start(); });
    }
}

void KXAUserServiceRegistry::stopAll() {
    // Cleared first, so a service added while others stop is not started.
    running_ = false;
    while (started_ > 0) {
        const auto service = services_[--started_];
        userServiceCall(*service, "stop", [&] { service->stop(); });
    }
}

std::vector<std::string> KXAUserServiceRegistry::wipe(KXAWipeStage stage) {
    std::vector<std::string> failed;
    // A copy: a wipe may reach back into the registry.
    const auto services = services_;
    for (auto it = services.rbegin(); it != services.rend(); ++it) {
        const auto& service = *it;
        if (service->wipeStage() != stage) continue;
        if (!userServiceCall(*service, "wipe", [&] { service->wipe(); })) failed.push_back(service->userServiceName());
    }
    return failed;
}

std::vector<std::string> KXAUserServiceRegistry::logOff(bool wipe) {
    // Stopping comes first so that no started service is still at work during its wipe; it also
    // brings started_ back to 0, which must hold before the list is cleared.
    stopAll();
    std::vector<std::string> failed;
    if (wipe) {
        KXLOG_INFO(KXConsoleCategory::RUNLEVEL, "Wiping %d user services", static_cast<int>(services_.size()));
        for (const auto stage : kKXAWipeStages) {
            for (auto& name : this->wipe(stage)) failed.push_back(std::move(name));
        }
    }
    services_.clear();
    return failed;
}
