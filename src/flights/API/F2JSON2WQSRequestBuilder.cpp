/*
 * Builds the JSON text of a service request. Callers gather parameters with setValue, then
 * requestString checks the service's identity, wraps the parameters through envelope and writes
 * the result. Writing changes nothing in the builder, so parameters can be changed and the text
 * written again.
 */
#include "src/flights/API/F2JSON2WQSRequestBuilder.h"

#include <stdexcept>

#include "platform/foundation/JsonSerialization.h"

F2JSON2WQSRequestBuilder F2JSON2WQSRequestBuilder::builderForDuzRequest(std::string requestName) {
    return F2JSON2WQSRequestBuilder(kDuzServiceId, kDuzServiceName, kDuzServiceVersion, std::move(requestName));
}

F2JSON2WQSRequestBuilder::F2JSON2WQSRequestBuilder(std::int64_t svcId, std::string appName, std::string appVersion, std::string requestName)
    : m_svcId(svcId), m_appName(std::move(appName)), m_appVersion(std::move(appVersion)), m_requestName(std::move(requestName)) {}

void F2JSON2WQSRequestBuilder::setValue(platform::Value value, const std::string& key) {
    // Null means absence, so a null is not stored and the parameter is missing from the text
    // instead of being written as null.
    if (value.isNull()) {
        removeValueForKey(key);
        return;
    }
    m_parameters[key] = std::move(value);
}

std::optional<platform::Value> F2JSON2WQSRequestBuilder::removeValueForKey(const std::string& key) {
    // m_parameters starts as a dictionary and is not replaced by another kind of value, which this
    // access relies on.
    auto& dictionary = m_parameters.asDictionary();
    const auto found = dictionary.find(key);
    if (found == dictionary.end()) return std::nullopt;
    // Moved out before the erase, which destroys the entry that `found` points to.
    platform::Value old = std::move(found->second);
    dictionary.erase(found);
    return old;
}

platform::Value F2JSON2WQSRequestBuilder::envelope() const {
    // For the name "scd" and a parameter "ver" of 3, this level is
    // {"parameter":{"ver":3},"name":"scd"}.
    auto request = platform::Value::dictionary({{"parameter", m_parameters}, {"name", platform::Value(m_requestName)}});
    auto service = platform::Value::dictionary({{"id", platform::Value(m_svcId)},
                                                {"responseName", platform::Value("response")},
                                                {"requestName", platform::Value("request")},
                                                {"version", platform::Value(m_appVersion)},
                                                {"name", platform::Value(m_appName)},
                                                {"request", request}});
    return platform::Value::dictionary({{"WQS-Service", service}});
}

std::string F2JSON2WQSRequestBuilder::requestString() const {
    // envelope does not make this check, and an empty request name passes it.
    if (m_appName.empty() || m_svcId == 0 || m_appVersion.empty())
        throw std::logic_error("Name or AppId are not set. Please set the app name and ID of this request.");
    return platform::JsonSerialization::write(envelope());
}
