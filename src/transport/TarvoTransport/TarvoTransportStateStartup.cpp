#include "src/transport/TarvoTransport/TarvoTransportStateStartup.h"

#include <mutex>

#include "platform/foundation/UserDefaults.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "src/transport/TarvoTransport/TarvoTransportRequestManager.h"
#include "src/transport/TarvoTransport/TarvoTransportStateRunning.h"

namespace {

// The last user seen since launch: one value for the process.
std::mutex& startupLastSeenMutex() {
    static std::mutex mutex;
    return mutex;
}
std::optional<std::string>& startupLastSeenUser() {
    static std::optional<std::string> user;  // guarded by startupLastSeenMutex()
    return user;
}

}  // namespace

struct TarvoTransportStateStartup::Passkey {};

TarvoTransportStateStartup::TarvoTransportStateStartup(const Passkey&, std::optional<std::string> password)
    : mNeedsMarketDataUnlockPassword(std::move(password)) {}

std::shared_ptr<TarvoTransportStateStartup> TarvoTransportStateStartup::startup() {
    auto state = std::make_shared<TarvoTransportStateStartup>(Passkey{}, std::nullopt);
    state->mRequests = TarvoTransportRequestManager::create(state);
    state->mRequests->start();
    return state;
}

std::shared_ptr<TarvoTransportStateStartup> TarvoTransportStateStartup::startupWithMarketDataUnlock(
    const std::string& password) {
    auto state = std::make_shared<TarvoTransportStateStartup>(Passkey{}, password);
    state->mRequests = TarvoTransportRequestManager::create(state);
    state->mRequests->start();
    return state;
}

void TarvoTransportStateStartup::clearLastSeenUser() {
    platform::UserDefaults::standard().remove(kLastSeenUserKey);
    clearLastSeenUserSinceStart();
}

void TarvoTransportStateStartup::clearLastSeenUserSinceStart() {
    std::lock_guard guard(startupLastSeenMutex());
    startupLastSeenUser().reset();
}

std::optional<std::string> TarvoTransportStateStartup::lastSeenUserSinceStart() {
    std::lock_guard guard(startupLastSeenMutex());
    return startupLastSeenUser();
}

TarvoTransportTransitionPtr TarvoTransportStateStartup::tarvoTransportStateDidBecomeActive() {
    if (mNeedsMarketDataUnlockPassword) {
        // Its outcome is not reported to anyone.
        sendTerminalLock(*mNeedsMarketDataUnlockPassword, [](int, int) {});
        mNeedsMarketDataUnlockPassword.reset();
    }
    auto running = TarvoTransportStateRunning::runningStateWithRequestManager(mRequests);
    mRequests.reset();
    return TarvoTransportTransition::transitionToState(running);
}

TarvoTransportTransitionPtr TarvoTransportStateStartup::tarvoTransportStateWillBecomeInactive() {
    const std::string username = transport() ? transport()->loggedInUsername() : std::string();
    platform::UserDefaults::standard().set(kLastSeenUserKey, username);
    {
        std::lock_guard guard(startupLastSeenMutex());
        startupLastSeenUser() = username;
    }
    for (auto& observer : observersFor<TarvoTransportStateStartupObserver>()) observer->launchStateDidComplete();
    return nullptr;
}
