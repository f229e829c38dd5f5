/*
 * Maps a status to a fixed string literal, so the returned view stays valid for the whole run.
 */
#include "platform/security/KeychainStatus.h"

namespace platform::security {

std::string_view toString(KeychainStatus status) {
    switch (status) {
        case KeychainStatus::Success: return "success";
        case KeychainStatus::ItemNotFound: return "item not found";
        case KeychainStatus::DuplicateItem: return "duplicate item";
        case KeychainStatus::Failure: return "failure";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "failure";
}

}  // namespace platform::security
