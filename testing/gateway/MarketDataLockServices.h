#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

// The per-user market-data lock of the demo services: while a user's market data is "at the
// desktop" (held by the user's desktop terminal session), the demo data-request and view
// services answer that user locked (docs/settings.md), until a terminal lock of that user
// succeeds on the gateway; the desktop can take it back (`setAtDesktop`). Users are matched
// without regard to case. The demo user LOCKED (password "demo") starts at the desktop.
class MarketDataLockServices : public std::enable_shared_from_this<MarketDataLockServices> {
public:
    static constexpr const char* kLockedUser = "LOCKED";
    static constexpr const char* kLockedMessage =
        "Your market data is in use at your desktop terminal. If you choose to continue your terminal will be locked.";

    // Follows the gateway's terminal locks (holding the services weakly). `LOCKED` starts at the
    // desktop.
    static std::shared_ptr<MarketDataLockServices> install(TestGateway& gateway);
    // The demo user who starts at the desktop: LOCKED / demo.
    static User lockedDemoUser();

    void setAtDesktop(const std::string& user, bool atDesktop);
    bool isLocked(const std::string& user) const;
    // How many terminal locks the gateway granted.
    int terminalLocks() const;

    struct Passkey;
    explicit MarketDataLockServices(const Passkey&);

private:
    void terminalLocked(const std::string& user);

    mutable std::mutex marketDataLockMutex_;  // guards atDesktop_ and terminalLocks_
    std::set<std::string> atDesktop_;         // lower-case user names
    int terminalLocks_ = 0;
};

struct MarketDataLockServices::Passkey {
private:
    Passkey() = default;
    friend class MarketDataLockServices;
};

}  // namespace testgateway
