/*
 * Puts a lock around a KeychainItemSet, which has none of its own. Each operation holds
 * itemsMutex_ until its result is ready; the mutex is not recursive, so one operation must not
 * call another while holding it.
 */
#include "platform/security/MemoryKeychain.h"

namespace platform::security {

std::shared_ptr<MemoryKeychain> MemoryKeychain::create() { return std::make_shared<MemoryKeychain>(); }

KeychainStatus MemoryKeychain::add(const KeychainItem& item) {
    std::lock_guard lock(itemsMutex_);
    return items_.add(item);
}

KeychainStatus MemoryKeychain::update(const KeychainQuery& query, const KeychainUpdate& changes) {
    std::lock_guard lock(itemsMutex_);
    return items_.update(query, changes);
}

std::vector<KeychainItem> MemoryKeychain::search(const KeychainQuery& query) const {
    std::lock_guard lock(itemsMutex_);
    // The result is a separate vector, so the caller can read it after the lock is released.
    return items_.search(query);
}

KeychainStatus MemoryKeychain::removeAllItems() {
    std::lock_guard lock(itemsMutex_);
    // Also a success when the set was empty already.
    items_ = KeychainItemSet{};
    return KeychainStatus::Success;
}

KeychainStatus MemoryKeychain::removeMatching(const KeychainQuery& query) {
    std::lock_guard lock(itemsMutex_);
    return items_.remove(query);
}

}  // namespace platform::security
