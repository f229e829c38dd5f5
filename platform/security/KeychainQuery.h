#pragma once

#include <optional>
#include <string>

namespace platform::security {

struct KeychainItem;

// Which items an operation applies to: always one service; one account or all of them; one
// access group or, when `accessGroup` is empty, every group (as a query without a group does on
// the device).
struct KeychainQuery {
    std::string service;
    std::optional<std::string> account;
    std::string accessGroup;

    bool matches(const KeychainItem& item) const;
};

}  // namespace platform::security
