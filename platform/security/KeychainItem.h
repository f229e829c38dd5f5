#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform::security {

// When an item may be read, as the device's keychain offers it. The stand-in stores the value
// with the item and hands it back; it does not lock anything itself.
inline constexpr std::string_view kAccessibleWhenUnlocked = "when unlocked";
inline constexpr std::string_view kAccessibleAfterFirstUnlock = "after first unlock";
inline constexpr std::string_view kAccessibleAlways = "always";
inline constexpr std::string_view kAccessibleWhenPasscodeSetThisDeviceOnly = "when passcode set, this device only";
inline constexpr std::string_view kAccessibleWhenUnlockedThisDeviceOnly = "when unlocked, this device only";
inline constexpr std::string_view kAccessibleAfterFirstUnlockThisDeviceOnly = "after first unlock, this device only";
inline constexpr std::string_view kAccessibleAlwaysThisDeviceOnly = "always, this device only";

// A generic-password item. (service, account, accessGroup) identifies it; `data` is the secret.
struct KeychainItem {
    std::string service;
    std::string account;
    std::string accessGroup;
    std::string label;
    std::string accessibility{kAccessibleWhenUnlocked};
    Data data;

    bool operator==(const KeychainItem&) const = default;
};

}  // namespace platform::security
