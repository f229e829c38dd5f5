#pragma once

#include <optional>
#include <string>

// Per-user secret items of the remote terminal in the keychain: one generic-password item per
// (current user, key), the current user being the user default "userKey" that the transport
// writes at login. Class operations only; main thread (the keychain itself is thread-safe).
class KXACitrixKeychainAccessor {
public:
    KXACitrixKeychainAccessor() = delete;

    static constexpr const char* kUserKey = "userKey";

    // The user default "userKey"; none when unset or empty.
    static std::optional<std::string> defaultUsername();
    // The item's value as UTF-8 text; none without a current user, a key or an item.
    static std::optional<std::string> getItemForCurrentUserWithKey(const std::string& key);
    // A none value deletes the item. False without a current user or a key, or when the keychain
    // refuses; an equal value already stored is not written again.
    static bool storeItemForCurrentUserWithKey(const std::string& key, const std::optional<std::string>& value);
    static bool deleteItemForCurrentUserWithKey(const std::string& key);
    // Deletes every item whose account is the current user, whatever its key; nothing without a
    // current user. A refusal is logged.
    static void deleteAllItemsForCurrentUser();
    // The same for a named user (the log-off wipe runs after the current user is gone).
    static std::optional<std::string> getItemForUserWithKey(const std::string& user, const std::string& key);
    static bool storeItemForUserWithKey(const std::string& user, const std::string& key, const std::string& value);
    static bool deleteItemForUserWithKey(const std::string& user, const std::string& key);
};
