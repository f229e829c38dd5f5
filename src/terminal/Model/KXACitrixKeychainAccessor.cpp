/*
 * Maps a user and a key to one keychain item, the key serving as the service and the user as the
 * account. The methods for the current user look up the name in the user defaults on every call
 * and pass it to those for a named user, so a change of login takes effect at once. Nothing is
 * cached here.
 */
#include "src/terminal/Model/KXACitrixKeychainAccessor.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keychain.h"
#include "src/foundation/logging/KXConsole.h"

namespace sec = platform::security;

std::optional<std::string> KXACitrixKeychainAccessor::defaultUsername() {
    auto name = platform::UserDefaults::standard().string(kUserKey);
    // An empty name counts as no user, so no item is ever filed under an empty account.
    if (!name || name->empty()) return std::nullopt;
    return name;
}

std::optional<std::string> KXACitrixKeychainAccessor::getItemForUserWithKey(const std::string& user, const std::string& key) {
    if (user.empty() || key.empty()) return std::nullopt;
    const auto item = sec::Keychain::shared()->find(key, user);
    if (!item) return std::nullopt;
    // An item with empty data gives an empty string, which differs from none.
    return std::string(item->data.begin(), item->data.end());
}

bool KXACitrixKeychainAccessor::storeItemForUserWithKey(const std::string& user, const std::string& key, const std::string& value) {
    if (user.empty() || key.empty()) return false;
    auto keychain = sec::Keychain::shared();
    const auto current = getItemForUserWithKey(user, key);
    // Spares the keychain a write when the value is unchanged, and still reports success.
    if (current && *current == value) return true;
    // Service and account identify a generic password, so adding a second one would be refused as
    // a duplicate; an existing item has to be updated.
    if (current) {
        sec::KeychainUpdate changes;
        changes.data = platform::Data(value.begin(), value.end());
        return keychain->update({.service = key, .account = user, .accessGroup = {}}, changes) == sec::KeychainStatus::Success;
    }
    sec::KeychainItem item;
    item.service = key;
    item.account = user;
    item.label = key;
    item.data = platform::Data(value.begin(), value.end());
    return keychain->add(item) == sec::KeychainStatus::Success;
}

bool KXACitrixKeychainAccessor::deleteItemForUserWithKey(const std::string& user, const std::string& key) {
    if (user.empty() || key.empty()) return false;
    return sec::Keychain::shared()->remove(key, user) == sec::KeychainStatus::Success;
}

std::optional<std::string> KXACitrixKeychainAccessor::getItemForCurrentUserWithKey(const std::string& key) {
    const auto user = defaultUsername();
    return user ? getItemForUserWithKey(*user, key) : std::nullopt;
}

bool KXACitrixKeychainAccessor::storeItemForCurrentUserWithKey(const std::string& key, const std::optional<std::string>& value) {
    // Comes before the user lookup because the delete does its own.
    if (!value) return deleteItemForCurrentUserWithKey(key);
    const auto user = defaultUsername();
    // The && stops before the dereference when there is no user.
    return user && storeItemForUserWithKey(*user, key, *value);
}

bool KXACitrixKeychainAccessor::deleteItemForCurrentUserWithKey(const std::string& key) {
    const auto user = defaultUsername();
    return user && deleteItemForUserWithKey(*user, key);
}

void KXACitrixKeychainAccessor::deleteAllItemsForCurrentUser() {
    const auto user = defaultUsername();
    if (!user) return;
    // With anyService set, the account alone selects the items and the empty service is no filter.
    const auto status = sec::Keychain::shared()->removeMatching({.service = {}, .account = *user, .accessGroup = {}, .anyService = true});
    // Finding nothing to delete is a normal outcome and is not logged.
    if (status != sec::KeychainStatus::Success && status != sec::KeychainStatus::ItemNotFound)
        KXLOG_ERROR(KXConsoleCategory::CITRIX, "Could not delete keychain items for user %@", *user);
}
