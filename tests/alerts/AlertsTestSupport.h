/*
 * Builds queue entries as JSON text for the alert tests. A metadata builder makes the object for
 * one application, and entry() wraps it with a time and optional flags and display text. Times
 * come as text for a second within one fixed hour, or as an offset from kBase.
 */
#pragma once

#include <string>
#include <vector>

#include <json/value.h>

#include "src/alerts/Gen/Entity.h"
#include "src/alerts/Utils/Json.h"

// Entry texts of the three alert applications, as the synced queues carry them.
namespace alerts_test {

inline std::string compact(const Json::Value& value) {
    std::string text = DurirUzidido::DataLayer::Utils::WriteCompactJson(value);
    // Cuts the one character the writer leaves after the JSON, so that results compare equal to
    // plain literals.
    text.pop_back();
    return text;
}

inline Json::Value strings(const std::vector<std::string>& texts) {
    Json::Value array(Json::arrayValue);
    for (const auto& t : texts) array.append(t);
    return array;
}

inline std::string entry(const Json::Value& metadata, const std::string& timestamp,
                         const std::vector<std::string>& flags = {}, const std::string& displayText = "") {
    Json::Value e(Json::objectValue);
    e["timestamp"] = timestamp;
    // The metadata goes in as a string holding JSON, not as a nested object, so a reader has to
    // parse twice.
    e["itemMetaData"] = compact(metadata);
    if (!flags.empty()) e["flags"] = strings(flags);
    if (!displayText.empty()) e["displayText"] = displayText;
    return compact(e);
}

inline Json::Value alrtMeta(const std::string& hex) {
    Json::Value m(Json::objectValue);
    m["alcfAlertIdHex"] = hex;
    return m;
}

inline Json::Value nlrtMeta(const std::string& suid, const std::string& cluster) {
    Json::Value m(Json::objectValue);
    m["Suid"] = suid;
    m["ClassNum"] = 1;
    m["PreviewText"] = "preview";
    m["WireName"] = "Wire";
    m["WireMnemonic"] = "WIR";
    m["WireNum"] = 7;
    m["ClusterId"] = cluster;
    return m;
}

inline Json::Value ecoMeta(long long alertType, long long scheduleId) {
    Json::Value m(Json::objectValue);
    for (const char* key : {"revised", "prior", "countryCalendarCode", "securityName", "surveyStdDeviation",
                            "surveyHigh", "surveyLow", "survey", "country", "surveyMean", "observationPeriod"}) {
        m[key] = "x";
    }
    // Json::Value has several numeric constructors; the cast names one, as a bare long long can be
    // ambiguous between them.
    m["alertType"] = Json::Int64(alertType);
    m["scheduleId"] = Json::Int64(scheduleId);
    m["releaseDatetime"] = "2014-03-05T10:20:30.000+00:00";
    return m;
}

inline std::string timestampAt(int second) {
    char buffer[40];
    // Seconds carry into minutes but not into hours: 75 gives 10:01:15, and 3599 is the last value
    // that gives a valid time.
    std::snprintf(buffer, sizeof buffer, "2014-03-05T10:%02d:%02d.000+00:00", second / 60, second % 60);
    return buffer;
}

// 2014-03-05 10:00:00 UTC: the virtual clock's start in the store tests.
constexpr long kBase = 1394013600;

// The entry time kBase + offset seconds.
inline std::string at(long offset) {
    return DurirUzidido::Gen::Entity::formatDate(kBase + offset);
}

}  // namespace alerts_test
