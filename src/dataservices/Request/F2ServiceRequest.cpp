#include "src/dataservices/Request/F2ServiceRequest.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <utility>

#include "src/datacore/Json/F2JSONSerialization.h"

std::shared_ptr<F2ServiceRequest> F2ServiceRequest::create(std::int32_t appId) {
    return std::make_shared<F2ServiceRequest>(appId);
}

F2ServiceRequest::F2ServiceRequest(std::int32_t appId) : appId_(appId), dictionary_(platform::Value::dictionary()) {}

F2ServiceRequest::~F2ServiceRequest() = default;

platform::Value F2ServiceRequest::requestDictionary() const {
    std::lock_guard guard(dictionaryMutex_);
    return dictionary_;
}

void F2ServiceRequest::setRequestDictionary(platform::Value dictionary) {
    std::lock_guard guard(dictionaryMutex_);
    dictionary_ = std::move(dictionary);
    key_.reset();
}

std::string F2ServiceRequest::requestKey() const {
    std::lock_guard guard(dictionaryMutex_);
    if (!key_) key_ = F2JSONSerialization::stdStringWithJSONObject(dictionary_, 0, nullptr).value_or(std::string());
    return *key_;
}

platform::Data F2ServiceRequest::requestData() const {
    // The body's JSON text, also when a subclass keys its offline copy otherwise.
    const std::string text = F2ServiceRequest::requestKey();
    return platform::Data(text.begin(), text.end());
}

bool F2ServiceRequest::isSuccessResponse(const platform::Value&) const { return true; }

bool F2ServiceRequest::canStoreOfflineResponse(const platform::Value&) const { return true; }

std::string F2ServiceRequest::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

std::optional<platform::Value> F2ServiceRequest::toDictionaryFromData(const platform::Data& data) {
    auto parsed = F2JSONSerialization::JSONObjectWithData(data, 0, nullptr);
    if (!parsed || !parsed->isDictionary()) return std::nullopt;
    return parsed;
}

std::string F2ServiceRequest::toStringFromData(const platform::Data& data) {
    return std::string(data.begin(), data.end());
}

bool F2ServiceRequest::isMarketDataLockedResponse(const platform::Value& response) {
    return response.isDictionary() && response.contains("errorMarketDataLocked");
}

std::string F2ServiceRequest::marketDataLockMessageFromResponse(const platform::Value& response) {
    if (const auto* message = response["errorMarketDataLocked"]["message"].string()) return *message;
    if (const auto* message = response["message"].string()) return *message;
    return std::string();
}
