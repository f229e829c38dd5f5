#include "src/transport/TarvoTransport/TarvoTransportKeychain.h"

#include <utility>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Value.h"
#include "platform/security/Keychain.h"
#include "platform/security/KeychainItem.h"
#include "platform/security/KeychainQuery.h"
#include "platform/security/KeychainStatus.h"
#include "platform/security/KeychainUpdate.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"

namespace {

using platform::security::Keychain;
using platform::security::KeychainItem;
using platform::security::KeychainQuery;
using platform::security::KeychainStatus;

// The status numbers the logs show, in the device keychain's own numbering, so that a line of
// this system reads like one of the earlier versions.
int tarvoKeychainErrorCode(KeychainStatus status) {
    switch (status) {
        case KeychainStatus::Success: return 0;
        case KeychainStatus::ItemNotFound: return -25300;
        case KeychainStatus::DuplicateItem: return -25299;
        case KeychainStatus::Failure: return -36;  // an input/output error of the store
    }
    return -36;
}

// The access group for a log line: "(null)" when there is none.
const char* tarvoKeychainLoggedGroup(const std::string& group) { return group.empty() ? nullptr : group.c_str(); }

std::string tarvoKeychainService(const std::string& key) {
    return platform::Bundle::main().objectForInfoKey("CFBundleIdentifier").stringValue() + "." + key;
}

// The older layout asked for service and account only, in every group.
KeychainQuery tarvoKeychainOldQuery(const std::string& user, const std::string& key) {
    return KeychainQuery{tarvoKeychainService(key), user, {}};
}

// The items of the current layout that `query` finds. The platform keychain should not throw;
// should a store do so anyway, it counts as a failure of the store.
KeychainStatus tarvoKeychainFindCurrent(const Keychain& keychain, const TarvoTransportKeychain::Query& query,
                                        std::vector<KeychainItem>& found) {
    try {
        for (auto& item : keychain.search(query.keychainQuery()))
            if (query.matches(item)) found.push_back(std::move(item));
    } catch (...) {
        return KeychainStatus::Failure;
    }
    return found.empty() ? KeychainStatus::ItemNotFound : KeychainStatus::Success;
}

template <typename Operation>
KeychainStatus tarvoKeychainGuarded(Operation operation) {
    try {
        return operation();
    } catch (...) {
        return KeychainStatus::Failure;
    }
}

std::string tarvoKeychainText(const platform::Data& data) { return std::string(data.begin(), data.end()); }

platform::Data tarvoKeychainData(const std::string& text) { return platform::Data(text.begin(), text.end()); }

}  // namespace

KeychainQuery TarvoTransportKeychain::Query::keychainQuery() const { return KeychainQuery{service, account, accessGroup}; }

bool TarvoTransportKeychain::Query::matches(const KeychainItem& item) const {
    return keychainQuery().matches(item) && item.label == label && item.accessibility == accessibility;
}

std::optional<TarvoTransportKeychain::Query> TarvoTransportKeychain::searchQueryWithUser(const Text& user,
                                                                                           const Text& key,
                                                                                           const Text& accessGroup) {
    if (!user || !key) return std::nullopt;
    Query query;
    query.account = *user;
    query.service = tarvoKeychainService(*key);
    query.label = query.service;
    query.accessibility = std::string(platform::security::kAccessibleAfterFirstUnlockThisDeviceOnly);
    query.accessGroup = prefixedAccessGroupForGroup(accessGroup).value_or(std::string());
    return query;
}

TarvoTransportKeychain::Text TarvoTransportKeychain::prefixedAccessGroupForGroup(const Text& group) {
    if (!group) return std::nullopt;
    return TarvoTransportSettings::keychainAccessGroupPrefix() + "." + *group;
}

// Current layout

TarvoTransportKeychain::Text TarvoTransportKeychain::getItemForUser(const Text& user, const Text& key) {
    const auto query = searchQueryWithUser(user, key, std::nullopt);
    if (!query) return std::nullopt;

    std::vector<KeychainItem> found;
    const KeychainStatus status = tarvoKeychainFindCurrent(*Keychain::shared(), *query, found);
    if (status == KeychainStatus::Success) return tarvoKeychainText(found.front().data);

    // An item that was never stored (a first run, a signed-out user) is an answer, not a fault.
    if (status == KeychainStatus::ItemNotFound) {
        KXLOG_DEBUG(KXConsoleCategory::TRANSPORT,
                    "getItemForUser failed with error %d for account: %@ service: %@ accessGroup: %@",
                    tarvoKeychainErrorCode(status), query->account, query->service,
                    tarvoKeychainLoggedGroup(query->accessGroup));
    } else {
        KXLOG_ERROR(KXConsoleCategory::TRANSPORT,
                    "getItemForUser failed with error %d for account: %@ service: %@ accessGroup: %@",
                    tarvoKeychainErrorCode(status), query->account, query->service,
                    tarvoKeychainLoggedGroup(query->accessGroup));
    }
    return oldGetItemForUser(user, key);
}

bool TarvoTransportKeychain::storeItemForUser(const Text& user, const Text& key, const Text& value) {
    return storeItemForUser(user, key, value, std::nullopt);
}

bool TarvoTransportKeychain::storeItemForUser(const Text& user, const Text& key, const Text& value,
                                              const Text& accessGroup) {
    if (!value) return false;
    const auto query = searchQueryWithUser(user, key, accessGroup);
    if (!query) return false;

    const auto keychain = Keychain::shared();
    std::vector<KeychainItem> found;
    if (tarvoKeychainFindCurrent(*keychain, *query, found) != KeychainStatus::Success) {
        KeychainItem item;
        item.service = query->service;
        item.account = query->account;
        item.accessGroup = query->accessGroup;
        item.label = query->label;
        item.accessibility = query->accessibility;
        item.data = tarvoKeychainData(*value);
        const KeychainStatus status = tarvoKeychainGuarded([&] { return keychain->add(item); });
        if (status != KeychainStatus::Success) {
            KXLOG_ERROR(KXConsoleCategory::TRANSPORT,
                        "storeItemForUser add failed with error %d for account: %@ service: %@ accessGroup: %@",
                        tarvoKeychainErrorCode(status), query->account, query->service,
                        tarvoKeychainLoggedGroup(query->accessGroup));
            return oldStoreItemForUser(user, key, value, accessGroup);
        }
        return true;
    }

    const KeychainItem& item = found.front();
    platform::security::KeychainUpdate changes;
    changes.data = tarvoKeychainData(*value);
    const KeychainStatus status = tarvoKeychainGuarded(
        [&] { return keychain->update(KeychainQuery{item.service, item.account, item.accessGroup}, changes); });
    if (status != KeychainStatus::Success) {
        KXLOG_ERROR(KXConsoleCategory::TRANSPORT,
                    "storeItemForUser update failed with error %d for account: %@ service: %@ accessGroup: %@",
                    tarvoKeychainErrorCode(status), query->account, query->service,
                    tarvoKeychainLoggedGroup(query->accessGroup));
        return oldStoreItemForUser(user, key, value, accessGroup);
    }
    return true;
}

bool TarvoTransportKeychain::deleteItemForUser(const Text& user, const Text& key) {
    const auto query = searchQueryWithUser(user, key, std::nullopt);
    if (!query) return false;

    const auto keychain = Keychain::shared();
    std::vector<KeychainItem> found;
    KeychainStatus status = tarvoKeychainFindCurrent(*keychain, *query, found);
    // Only the items of the current layout: the platform's query cannot tell the layouts apart,
    // so each found item goes by its own group.
    for (const auto& item : found) {
        if (status != KeychainStatus::Success) break;
        status = tarvoKeychainGuarded([&] { return keychain->remove(item.service, item.account, item.accessGroup); });
        // An earlier removal without a group may have taken this one already.
        if (status == KeychainStatus::ItemNotFound) status = KeychainStatus::Success;
    }
    if (status == KeychainStatus::Success) return true;

    KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "deleteItemForUser failed with error %d for account: %@ service: %@ accessGroup: %@",
                tarvoKeychainErrorCode(status), query->account, query->service,
                tarvoKeychainLoggedGroup(query->accessGroup));
    return oldDeleteItemForUser(user, key);
}

// Global items

TarvoTransportKeychain::Text TarvoTransportKeychain::getItemWithKey(const Text& key) {
    return getItemForUser(std::string(), key);
}

bool TarvoTransportKeychain::storeItemWithKey(const Text& key, const Text& value) {
    return storeItemForUser(std::string(), key, value, std::nullopt);
}

bool TarvoTransportKeychain::storeItemWithKey(const Text& key, const Text& value, const Text& accessGroup) {
    return storeItemForUser(std::string(), key, value, accessGroup);
}

bool TarvoTransportKeychain::deleteItemWithKey(const Text& key) { return deleteItemForUser(std::string(), key); }

// Older layout

TarvoTransportKeychain::Text TarvoTransportKeychain::oldGetItemForUser(const Text& user, const Text& key) {
    if (!user || !key) return std::nullopt;
    const KeychainQuery query = tarvoKeychainOldQuery(*user, *key);
    std::vector<KeychainItem> found;
    const KeychainStatus status = tarvoKeychainGuarded([&] {
        found = Keychain::shared()->search(query);
        return found.empty() ? KeychainStatus::ItemNotFound : KeychainStatus::Success;
    });
    if (status == KeychainStatus::Success) return tarvoKeychainText(found.front().data);

    if (status == KeychainStatus::ItemNotFound) {
        KXLOG_DEBUG(KXConsoleCategory::TRANSPORT,
                    "oldGetItemForUser failed with error %d for account: %@ service: %@ accessGroup: %@",
                    tarvoKeychainErrorCode(status), *user, query.service, static_cast<const char*>(nullptr));
    } else {
        KXLOG_ERROR(KXConsoleCategory::TRANSPORT,
                    "oldGetItemForUser failed with error %d for account: %@ service: %@ accessGroup: %@",
                    tarvoKeychainErrorCode(status), *user, query.service, static_cast<const char*>(nullptr));
    }
    return std::nullopt;
}

bool TarvoTransportKeychain::oldStoreItemForUser(const Text& user, const Text& key, const Text& value,
                                                 const Text& accessGroup) {
    if (!user || !key || !value) return false;
    deleteItemForUser(user, key);

    KeychainItem item;
    item.service = tarvoKeychainService(*key);
    item.account = *user;
    item.label = item.service;
    item.accessibility = std::string(platform::security::kAccessibleAfterFirstUnlockThisDeviceOnly);
    item.accessGroup = prefixedAccessGroupForGroup(accessGroup).value_or(std::string());
    item.data = tarvoKeychainData(*value);
    const KeychainStatus status = tarvoKeychainGuarded([&] { return Keychain::shared()->add(item); });
    if (status == KeychainStatus::Success) return true;

    KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "oldStoreItemForUser Failed to store key chain item for user %@ and key %@, %ld",
                *user, *key, static_cast<long>(tarvoKeychainErrorCode(status)));
    return false;
}

bool TarvoTransportKeychain::oldDeleteItemForUser(const Text& user, const Text& key) {
    if (!user || !key) return false;
    const KeychainQuery query = tarvoKeychainOldQuery(*user, *key);
    const KeychainStatus status = tarvoKeychainGuarded([&] { return Keychain::shared()->removeMatching(query); });
    if (status == KeychainStatus::Success) return true;

    KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "oldDeleteItemForUser Failed to delete key chain item for user %@ and key %@, %ld",
                *user, *key, static_cast<long>(tarvoKeychainErrorCode(status)));
    return false;
}

// One user's items

std::shared_ptr<TarvoTransportKeychain> TarvoTransportKeychain::keychainWithUsername(const Text& userName) {
    return std::make_shared<TarvoTransportKeychain>(userName);
}

TarvoTransportKeychain::Text TarvoTransportKeychain::getItem(const Text& key) const {
    return getItemForUser(m_userName, key);
}

bool TarvoTransportKeychain::storeItem(const Text& key, const Text& value) const {
    return storeItemForUser(m_userName, key, value, std::nullopt);
}

bool TarvoTransportKeychain::storeItem(const Text& key, const Text& value, const Text& accessGroup) const {
    return storeItemForUser(m_userName, key, value, accessGroup);
}

bool TarvoTransportKeychain::deleteItemWith(const Text& key) const { return deleteItemForUser(m_userName, key); }
