/*
 * Keeps one keychain item per user whose first data byte is the failure count, held between 0 and
 * kMaxFailures. Reading, counting and resetting all build the item's account name through
 * accountFor, so they meet at the same item however the user name was typed. The class itself
 * blocks nothing: it reports that the limit is reached, and the caller acts on it.
 */
#include "src/startup/screens/F2PasswordGuessLimit.h"

#include <algorithm>
#include <utility>

#include "platform/security/Keychain.h"
#include "src/startup/screens/F2LoginViewController.h"

namespace ps = platform::security;

namespace {

// User names are compared as the login screen shows them (upper case).
std::string accountFor(const std::string& username) {
    std::string account = username;
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(account.begin(), account.end(), account.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return account;
}

}  // namespace

F2PasswordGuessLimit::F2PasswordGuessLimit(std::shared_ptr<ps::Keychain> keychain) : m_keychain(std::move(keychain)) {}

std::shared_ptr<ps::Keychain> F2PasswordGuessLimit::keychain() const {
    return m_keychain ? m_keychain : ps::Keychain::shared();
}

platform::Error F2PasswordGuessLimit::limitReachedError() {
    return platform::Error("F2PasswordGuessLimit", 1,
                           platform::Value::dictionary({{std::string(platform::Error::kLocalizedDescriptionKey), kVFobRequiredMessage},
                                                        {F2LoginViewController::kVFobRequiredKey, true}}));
}

int F2PasswordGuessLimit::failureCount(const std::string& username) const {
    auto item = keychain()->find(kKeychainService, accountFor(username));
    if (!item || item->data.empty()) return 0;
    // The cap also covers a stored byte above the limit, so callers can rely on 0 to kMaxFailures.
    return std::min<int>(item->data.front(), kMaxFailures);
}

bool F2PasswordGuessLimit::recordFailure(const std::string& username) {
    auto store = keychain();
    // With 4 stored this gives 5 and the method returns true; a further failure stays at 5 and
    // returns true again. The cap also keeps the count within the single byte written below.
    int count = std::min(failureCount(username) + 1, kMaxFailures);
    platform::Data data{static_cast<std::uint8_t>(count)};
    std::string account = accountFor(username);
    ps::Keychain::ChangeSet changes(*store);
    // Existence is asked separately because a count of 0 may also come from an item with empty
    // data, which has to be updated, not added.
    if (store->find(kKeychainService, account)) {
        store->update(ps::KeychainQuery{kKeychainService, account, {}}, ps::KeychainUpdate{data, std::nullopt, std::nullopt});
    } else {
        ps::KeychainItem item;
        item.service = kKeychainService;
        item.account = account;
        // The count becomes readable after the first unlock following a restart and does not move
        // to another device with a backup.
        item.accessibility = std::string(ps::kAccessibleAfterFirstUnlockThisDeviceOnly);
        item.data = data;
        store->add(item);
    }
    changes.commit();
    return count >= kMaxFailures;
}

bool F2PasswordGuessLimit::limitReached(const std::string& username) const {
    return failureCount(username) >= kMaxFailures;
}

void F2PasswordGuessLimit::reset(const std::string& username) {
    keychain()->remove(kKeychainService, accountFor(username));
}
