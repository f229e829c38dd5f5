#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/transport/TarvoTransport/TarvoTransportStateSession.h"

// The moment after a successful login: sends a pending market-data unlock, records the last user
// and hands its request manager on to a Running state at once, so it never stays current.
class TarvoTransportStateStartup : public TarvoTransportStateSession {
public:
    // The user default that names the user of the last session that reached Running.
    static constexpr const char* kLastSeenUserKey = "com.kestrolan.KXA.lastSeenUser.2";

    // Both make and start a new request manager for the state.
    static std::shared_ptr<TarvoTransportStateStartup> startup();
    static std::shared_ptr<TarvoTransportStateStartup> startupWithMarketDataUnlock(const std::string& password);

    // Removes the user default and forgets the last user seen since launch.
    static void clearLastSeenUser();
    // Forgets the last user seen since launch only.
    static void clearLastSeenUserSinceStart();
    // The user of the last session that reached Running since launch, if any.
    static std::optional<std::string> lastSeenUserSinceStart();

    // Hands the manager to a new Running state (after sending the pending unlock).
    TarvoTransportTransitionPtr tarvoTransportStateDidBecomeActive() override;
    // Records the last user and tells the start-up observers that the launch is complete.
    TarvoTransportTransitionPtr tarvoTransportStateWillBecomeInactive() override;

    struct Passkey;
    TarvoTransportStateStartup(const Passkey&, std::optional<std::string> marketDataUnlockPassword);

private:
    std::optional<std::string> mNeedsMarketDataUnlockPassword;
};
