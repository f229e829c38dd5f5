/*
 * Converts preferences between JSON item text and immutable preference objects. Reading takes two
 * steps: the text becomes a JSON object, which is then checked field by field and turned into a
 * preference, or into null if unusable on this device. Writing builds the same fields from a
 * preference. The id is not among them, so the caller supplies it when reading.
 */
#include "src/dataservices/TarvoPref/TarvoPrefEnrichment.h"

#include <json/json.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/foundation/JsonSerialization.h"
#include "platform/text/Utf16.h"

namespace TarvoPref {

namespace {

// JSON text is UTF-8, but its reader passes broken bytes (and escaped lone surrogates) through.
// Such a field would come back changed from the item this device writes, under the same id.
bool prefEnrichmentWellFormed(const Json::Value& field) {
    if (!field.isString()) return true;
    const std::string text = field.asString();
    return platform::text::fromUtf16(platform::text::toUtf16(text)) == text;
}

}  // namespace

// Arrays and bare values fail like broken text, and `out` keeps its old content on failure.
bool TarvoPrefEnrichment::parse(std::string_view text, Json::Value& out) {
    auto parsed = platform::JsonSerialization::tryParseJsonCpp(text);
    if (!parsed || !parsed->isObject()) return false;
    out = std::move(*parsed);
    return true;
}

std::shared_ptr<const TarvoPrefPreference> TarvoPrefEnrichment::preference(const Json::Value& item,
                                                                           const std::string& id,
                                                                           const std::string& deviceId) {
    // The object test comes first because JsonCpp lookups by name need an object or null.
    if (!item.isObject() || !item["name"].isString()) return nullptr;
    for (const char* field : {"name", "device", "value", "updatedBy"}) {
        // A missing field reads as null and passes here.
        if (!prefEnrichmentWellFormed(item[field])) return nullptr;
    }
    // Only a JSON true counts: 1 or "true" gives a shared preference.
    const bool deviceSpecific = item["deviceSpecific"].isBool() && item["deviceSpecific"].asBool();
    // Another device's own preference, or one naming no device, is rejected.
    if (deviceSpecific && (!item["device"].isString() || item["device"].asString() != deviceId)) return nullptr;
    std::optional<std::string> value;
    if (item["value"].isString()) value = item["value"].asString();
    const double updated = item["updated"].isNumeric() ? item["updated"].asDouble() : 0;
    const std::string updatedBy = item["updatedBy"].isString() ? item["updatedBy"].asString() : std::string();
    // 3.0 gives version 3, while 3.5 or "3" gives 0.
    const std::int64_t version = item["version"].isIntegral() ? item["version"].asInt64() : 0;
    return std::make_shared<const TarvoPrefPreference>(
        KXATarvoPrefPreferenceKeyPair(item["name"].asString(), deviceSpecific), std::move(value), id,
        platform::Date{updated}, updatedBy, version);
}

Json::Value TarvoPrefEnrichment::enrichment(const TarvoPrefPreference& preference, const std::string& deviceId) {
    Json::Value item(Json::objectValue);
    item["name"] = preference.prefKey().name;
    item["deviceSpecific"] = preference.prefKey().deviceSpecific;
    if (preference.prefKey().deviceSpecific) item["device"] = deviceId;
    // An unset value is written as null, which reads back as unset, unlike an empty text.
    item["value"] = preference.prefValue() ? Json::Value(*preference.prefValue()) : Json::Value(Json::nullValue);
    item["updated"] = preference.updated().secondsSince1970;
    item["updatedBy"] = preference.updatedBy();
    item["version"] = Json::Int64(preference.version());
    return item;
}

}  // namespace TarvoPref
