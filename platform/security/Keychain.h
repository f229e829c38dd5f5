#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/security/KeychainItem.h"
#include "platform/security/KeychainQuery.h"
#include "platform/security/KeychainStatus.h"
#include "platform/security/KeychainUpdate.h"

namespace platform::security {

// The stand-in for the device keychain's generic-password items. Implementations are
// thread-safe. Searches return items in (account, access group) order.
class Keychain {
public:
    virtual ~Keychain() = default;

    // DuplicateItem if an item with the same service, account and access group exists.
    virtual KeychainStatus add(const KeychainItem& item) = 0;
    // Changes every matching item; ItemNotFound if none matches.
    virtual KeychainStatus update(const KeychainQuery& query, const KeychainUpdate& changes) = 0;
    virtual std::vector<KeychainItem> search(const KeychainQuery& query) const = 0;
    // Removes every matching item; ItemNotFound if none matches.
    virtual KeychainStatus removeMatching(const KeychainQuery& query) = 0;
    // Removes every item of every service (the application's whole keychain); Success also when
    // there was nothing to remove.
    virtual KeychainStatus removeAllItems() = 0;

    // The one item of (service, account) in `accessGroup`, or in any group when it is empty.
    std::optional<KeychainItem> find(const std::string& service, const std::string& account,
                                     const std::string& accessGroup = {}) const;
    std::vector<KeychainItem> findAll(const std::string& service) const;
    KeychainStatus remove(const std::string& service, const std::string& account, const std::string& accessGroup = {});
    KeychainStatus removeAll(const std::string& service);

    // A set of changes made together (see ChangeSet): a keychain that writes a file may hold them
    // back and write them once when the outermost set ends, while the changes of other threads
    // wait. endChanges tells whether they reached the store; when a held-back write fails, every
    // change of the set is dropped. Keychains that write nothing (or write each change at once)
    // keep the defaults.
    virtual void beginChanges() {}
    virtual KeychainStatus endChanges() { return KeychainStatus::Success; }

    // Begins a set of changes on `keychain` and ends it at commit() or, at the latest, on
    // destruction.
    class ChangeSet {
    public:
        explicit ChangeSet(Keychain& keychain) : keychain_(&keychain) { keychain_->beginChanges(); }
        ~ChangeSet() { commit(); }
        ChangeSet(const ChangeSet&) = delete;
        ChangeSet& operator=(const ChangeSet&) = delete;
        KeychainStatus commit() {
            if (!keychain_) return KeychainStatus::Success;
            Keychain* keychain = keychain_;
            keychain_ = nullptr;
            return keychain->endChanges();
        }

    private:
        Keychain* keychain_;
    };

    // The keychain of this process: the application installs the file-backed one of the device
    // home, tests an in-memory one. Until one is installed, an in-memory keychain.
    static std::shared_ptr<Keychain> shared();
    static void setShared(std::shared_ptr<Keychain> keychain);
};

}  // namespace platform::security
