#pragma once

#include <optional>
#include <string>

namespace platform {
class Value;
}

// The name of a synced preference: its name text and whether the value is this device's own
// (device-specific) or the one shared by all the user's devices.
//
// Callers also pass keys as a "key dictionary": exactly one entry, the name mapped to a boolean
// whose truth is the device-specific flag ({"enable.alerts": false}).
struct KXATarvoPrefPreferenceKeyPair {
    std::string name;
    bool deviceSpecific = false;

    KXATarvoPrefPreferenceKeyPair() = default;
    KXATarvoPrefPreferenceKeyPair(std::string name, bool deviceSpecific)
        : name(std::move(name)), deviceSpecific(deviceSpecific) {}

    static KXATarvoPrefPreferenceKeyPair keyWithKey(std::string name, bool deviceSpecific) {
        return {std::move(name), deviceSpecific};
    }

    // The key of a key dictionary; none unless it has exactly one entry whose value is a boolean
    // or a number (a number's truth is the flag).
    static std::optional<KXATarvoPrefPreferenceKeyPair> fromKeyDict(const platform::Value& keyDict);
    // {name: deviceSpecific}
    platform::Value keyDict() const;

    bool isEqualToKeyPair(const KXATarvoPrefPreferenceKeyPair& other) const { return *this == other; }
    friend bool operator==(const KXATarvoPrefPreferenceKeyPair& a, const KXATarvoPrefPreferenceKeyPair& b) {
        return a.deviceSpecific == b.deviceSpecific && a.name == b.name;
    }
    friend bool operator<(const KXATarvoPrefPreferenceKeyPair& a, const KXATarvoPrefPreferenceKeyPair& b) {
        return a.name != b.name ? a.name < b.name : a.deviceSpecific < b.deviceSpecific;
    }
};
