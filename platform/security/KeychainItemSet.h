#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/security/ByteView.h"
#include "platform/security/KeychainItem.h"
#include "platform/security/KeychainQuery.h"
#include "platform/security/KeychainStatus.h"
#include "platform/security/KeychainUpdate.h"

namespace platform::security {

// The items of a keychain and the rules of its operations, shared by the in-memory and the
// file-backed keychains. Not thread-safe: its owner locks. Items are kept in (service, account,
// access group) order, which is the order searches return them in.
class KeychainItemSet {
public:
    KeychainStatus add(const KeychainItem& item);
    KeychainStatus update(const KeychainQuery& query, const KeychainUpdate& changes);
    std::vector<KeychainItem> search(const KeychainQuery& query) const;
    KeychainStatus remove(const KeychainQuery& query);
    std::size_t size() const { return items_.size(); }

    // A compact length-prefixed form of every item (secrets included: encrypt it before it goes
    // anywhere), and back. `deserialize` rejects anything malformed rather than guess.
    Data serialize() const;
    static std::optional<KeychainItemSet> deserialize(ByteView bytes);

private:
    using Key = std::tuple<std::string, std::string, std::string>;  // service, account, group

    std::map<Key, KeychainItem> items_;
};

}  // namespace platform::security
