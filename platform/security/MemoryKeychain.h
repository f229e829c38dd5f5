#pragma once

#include <memory>
#include <mutex>

#include "platform/security/Keychain.h"
#include "platform/security/KeychainItemSet.h"

namespace platform::security {

// A keychain that lives as long as the object: for tests, and the default until the
// application installs the file-backed one.
class MemoryKeychain : public Keychain {
public:
    static std::shared_ptr<MemoryKeychain> create();

    KeychainStatus add(const KeychainItem& item) override;
    KeychainStatus update(const KeychainQuery& query, const KeychainUpdate& changes) override;
    std::vector<KeychainItem> search(const KeychainQuery& query) const override;
    KeychainStatus removeMatching(const KeychainQuery& query) override;
    KeychainStatus removeAllItems() override;

private:
    mutable std::mutex itemsMutex_;  // guards items_
    KeychainItemSet items_;
};

}  // namespace platform::security
