#include "platform/security/Keychain.h"

#include <mutex>
#include <utility>

#include "platform/security/MemoryKeychain.h"

namespace platform::security {

namespace {

std::mutex& sharedKeychainMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<Keychain>& sharedKeychainSlot() {  // guarded by sharedKeychainMutex()
    static std::shared_ptr<Keychain> keychain;
    return keychain;
}

}  // namespace

std::optional<KeychainItem> Keychain::find(const std::string& service, const std::string& account,
                                           const std::string& accessGroup) const {
    auto items = search(KeychainQuery{service, account, accessGroup});
    if (items.empty()) return std::nullopt;
    return std::move(items.front());
}

std::vector<KeychainItem> Keychain::findAll(const std::string& service) const {
    return search(KeychainQuery{service, std::nullopt, {}});
}

KeychainStatus Keychain::remove(const std::string& service, const std::string& account,
                                const std::string& accessGroup) {
    return removeMatching(KeychainQuery{service, account, accessGroup});
}

KeychainStatus Keychain::removeAll(const std::string& service) {
    return removeMatching(KeychainQuery{service, std::nullopt, {}});
}

std::shared_ptr<Keychain> Keychain::shared() {
    std::lock_guard lock(sharedKeychainMutex());
    auto& slot = sharedKeychainSlot();
    if (!slot) slot = MemoryKeychain::create();
    return slot;
}

void Keychain::setShared(std::shared_ptr<Keychain> keychain) {
    std::shared_ptr<Keychain> previous;
    {
        std::lock_guard lock(sharedKeychainMutex());
        previous = std::exchange(sharedKeychainSlot(), std::move(keychain));
    }
    // `previous` may be the last reference: let it go outside the lock.
}

}  // namespace platform::security
