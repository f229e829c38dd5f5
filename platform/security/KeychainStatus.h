#pragma once

#include <string_view>

namespace platform::security {

// The outcome of a keychain operation. Expected outcomes (no such item, the item exists
// already) are statuses, not exceptions.
enum class KeychainStatus {
    Success,
    ItemNotFound,
    DuplicateItem,
    Failure,  // the store could not be written (the change was not made)
};

// "success", "item not found", "duplicate item", "failure".
std::string_view toString(KeychainStatus status);

}  // namespace platform::security
