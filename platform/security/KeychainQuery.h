#pragma once

#include <optional>
#include <string>

namespace platform::security {

struct KeychainItem;

// Which items an operation applies to: one service (or, with `anyService`, every one); one account or all of them; one
// access group or, when `accessGroup` is empty, every group (as a query without a group does on
// the device).
struct KeychainQuery {
    std::string service;
    std::optional<std::string> account;
    std::string accessGroup;
    // Matches the items of every service (the account and group still filter).
    bool anyService = false;

    bool matches(const KeychainItem& item) const;
};

}  // namespace platform::security
