#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "src/dataservices/TarvoPref/TarvoPrefPreference.h"

namespace Json {
class Value;
}

namespace TarvoPref {

// The JSON form of a preference in the user's preference queue (an item's enrichment, and the
// copies a conflict keeps): {"name", "deviceSpecific", "device", "value", "updated", "updatedBy",
// "version"} (docs/tarvoprefs.md). Items come from the server: reading is strict about the shape
// and never throws.
class TarvoPrefEnrichment {
public:
    TarvoPrefEnrichment() = delete;

    // The JSON object of an enrichment text; false for anything else (too deep a nesting too).
    static bool parse(std::string_view text, Json::Value& out);
    // The preference the item describes, as the device `deviceId` sees it: none for an item with
    // no string "name", with a text field that is not well-formed UTF-8, and for another device's
    // device-specific value. A value that is not a
    // string counts as removed; an update time or version of the wrong type as 0.
    static std::shared_ptr<const TarvoPrefPreference> preference(const Json::Value& item, const std::string& id,
                                                                 const std::string& deviceId);
    // The item of a preference written by the device `deviceId`.
    static Json::Value enrichment(const TarvoPrefPreference& preference, const std::string& deviceId);
};

}  // namespace TarvoPref
