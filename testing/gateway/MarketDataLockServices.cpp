#include "testing/gateway/MarketDataLockServices.h"

#include <algorithm>
#include <cctype>

namespace testgateway {

namespace {

std::string marketDataLockLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::shared_ptr<MarketDataLockServices> MarketDataLockServices::install(TestGateway& gateway) {
    auto services = std::make_shared<MarketDataLockServices>(Passkey());
    services->setAtDesktop(kLockedUser, true);
    std::weak_ptr<MarketDataLockServices> weak = services;
    gateway.addTerminalLockObserver([weak](const std::string& user) {
        if (auto self = weak.lock()) self->terminalLocked(user);
    });
    return services;
}

User MarketDataLockServices::lockedDemoUser() {
    User user;
    user.user = kLockedUser;
    user.password = "demo";
    user.firm = 1;
    user.uuid = 1001;
    user.fullName = "Locked Demo User";
    user.email = "locked@example.com";
    return user;
}

MarketDataLockServices::MarketDataLockServices(const Passkey&) {}

void MarketDataLockServices::setAtDesktop(const std::string& user, bool atDesktop) {
    std::lock_guard guard(marketDataLockMutex_);
    if (atDesktop) {
        atDesktop_.insert(marketDataLockLower(user));
    } else {
        atDesktop_.erase(marketDataLockLower(user));
    }
}

bool MarketDataLockServices::isLocked(const std::string& user) const {
    std::lock_guard guard(marketDataLockMutex_);
    return atDesktop_.count(marketDataLockLower(user)) != 0;
}

int MarketDataLockServices::terminalLocks() const {
    std::lock_guard guard(marketDataLockMutex_);
    return terminalLocks_;
}

void MarketDataLockServices::terminalLocked(const std::string& user) {
    std::lock_guard guard(marketDataLockMutex_);
    ++terminalLocks_;
    atDesktop_.erase(marketDataLockLower(user));
}

}  // namespace testgateway
