#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform::security {
struct KeychainItem;
struct KeychainQuery;
}  // namespace platform::security

// The access group shared with the other applications of the same maker.
inline constexpr const char kTarvoTransportKeychainAccessGroupShared[] = "com.kestrolan.mobile.shared";

// Short texts kept as generic-password items of the platform keychain, per user and key, with an
// optional access group. Items are written in the current layout (service "<bundle id>.<key>",
// label the same, readable after the first unlock on this device only); items that earlier
// versions wrote in the older layout are still read, and the older layout is the fall-back of
// every operation that fails in the current one.
//
// A missing user, key or value (nullopt) answers nullopt or false without touching the keychain.
// Keychain failures never raise: they are logged (TRANSPORT, ERROR) and answered as nullopt or
// false. No state of its own: safe from any thread.
class TarvoTransportKeychain {
public:
    using Text = std::optional<std::string>;

    // What the current layout looks for. The platform's query knows service, account and group;
    // label and accessibility are part of the layout too, so an item of the older layout (which
    // has neither) does not count as found.
    struct Query {
        std::string account;
        std::string service;
        std::string label;
        std::string accessibility;
        std::string accessGroup;  // prefixed; empty: any group

        platform::security::KeychainQuery keychainQuery() const;
        bool matches(const platform::security::KeychainItem& item) const;
    };

    // Per-user items.
    static Text getItemForUser(const Text& user, const Text& key);
    static bool storeItemForUser(const Text& user, const Text& key, const Text& value);
    static bool storeItemForUser(const Text& user, const Text& key, const Text& value, const Text& accessGroup);
    static bool deleteItemForUser(const Text& user, const Text& key);

    // Global items (user "").
    static Text getItemWithKey(const Text& key);
    static bool storeItemWithKey(const Text& key, const Text& value);
    static bool storeItemWithKey(const Text& key, const Text& value, const Text& accessGroup);
    static bool deleteItemWithKey(const Text& key);

    // The current layout's query; nullopt for a missing user or key.
    static std::optional<Query> searchQueryWithUser(const Text& user, const Text& key, const Text& accessGroup);
    // "<prefix>.<group>" with the configured application-identifier prefix; nullopt for no group.
    static Text prefixedAccessGroupForGroup(const Text& group);

    // The older layout: items found by service and account alone.
    static Text oldGetItemForUser(const Text& user, const Text& key);
    static bool oldStoreItemForUser(const Text& user, const Text& key, const Text& value, const Text& accessGroup);
    static bool oldDeleteItemForUser(const Text& user, const Text& key);

    // One user's items, for the per-user key stores of other subsystems. The instance forms of
    // the global operations carry no "WithKey" so that they do not clash with the class forms.
    static std::shared_ptr<TarvoTransportKeychain> keychainWithUsername(const Text& userName);
    static std::shared_ptr<TarvoTransportKeychain> create(const Text& userName) { return keychainWithUsername(userName); }

    const Text& userName() const { return m_userName; }
    Text getItem(const Text& key) const;
    bool storeItem(const Text& key, const Text& value) const;
    bool storeItem(const Text& key, const Text& value, const Text& accessGroup) const;
    bool deleteItemWith(const Text& key) const;

    explicit TarvoTransportKeychain(Text userName) : m_userName(std::move(userName)) {}

private:
    Text m_userName;
};
