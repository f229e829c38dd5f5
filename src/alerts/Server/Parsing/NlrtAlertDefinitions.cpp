/*
 * Reads and writes a list of news-alert definitions, treating an absent list as an empty one.
 */
#include "src/alerts/Server/Parsing/NlrtAlertDefinitions.h"

#include <utility>

namespace ACMobAlCatHttp {

void NlrtAlertDefinitions::fromJson(const Json::Value& value) {
    m_definitions.clear();
    if (has(value, "definitions")) {
        const Json::Value& array = value["definitions"];
        // A value of another type is passed over without an error and leaves the list empty.
        if (array.isArray()) {
            // The list gets its full size before parsing. If the second of three elements throws,
            // three entries remain, the last still at its defaults.
            m_definitions.resize(array.size());
            for (Json::ArrayIndex i = 0; i < array.size(); ++i) m_definitions[i].fromJson(array[i]);
        }
    }
}

Json::Value NlrtAlertDefinitions::toJson() const {
    Json::Value out(Json::objectValue);
    // An empty list writes no member, so the result is {}.
    if (!m_definitions.empty()) {
        Json::Value array(Json::arrayValue);
        for (const auto& element : m_definitions) array.append(element.toJson());
        out["definitions"] = array;
    }
    return out;
}

}  // namespace ACMobAlCatHttp
