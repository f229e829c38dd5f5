#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "src/dataservices/Request/F2ServiceRequestImplementation.h"

// The base of JSON service requests: a body (a JSON object) for one application id, sent as
// compact JSON, whose text is also the request's key. Both a live and an offline reply are
// allowed until the caller says otherwise.
//
// A feature's request derives from it, sets its body and overrides what differs (the key, the
// reply tests, the expiry). The defaults: every reply object without "error" is a success and may
// be kept offline, and the kept reply never expires. The class name is the dynamic type's name.
// Thread-safe.
class F2ServiceRequest : public F2ServiceRequestImplementation {
public:
    static std::shared_ptr<F2ServiceRequest> create(std::int32_t appId);

    // With an empty body ({}); for subclasses and make_shared.
    explicit F2ServiceRequest(std::int32_t appId);
    ~F2ServiceRequest() override;
    F2ServiceRequest(const F2ServiceRequest&) = delete;
    F2ServiceRequest& operator=(const F2ServiceRequest&) = delete;

    platform::Value requestDictionary() const;
    // Replaces the body and forgets the key worked out for the old one.
    void setRequestDictionary(platform::Value dictionary);

    void setCanGetLiveResponse(bool can) { canGetLiveResponse_.store(can); }
    void setCanGetOfflineResponse(bool can) { canGetOfflineResponse_.store(can); }

    // F2ServiceRequestImplementation.
    bool canGetOfflineResponse() const override { return canGetOfflineResponse_.load(); }
    bool canGetLiveResponse() const override { return canGetLiveResponse_.load(); }
    std::int32_t appId() const override { return appId_; }
    // The body's compact JSON text (keys sorted), worked out once per body under the lock; empty
    // when the body holds values JSON cannot (data, dates).
    std::string requestKey() const override;
    // The same text as bytes.
    platform::Data requestData() const override;
    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override;
    std::string className() const override;

    // The reply as a JSON object, or none (no JSON, or JSON that is no object).
    static std::optional<platform::Value> toDictionaryFromData(const platform::Data& data);
    // The reply's bytes as text.
    static std::string toStringFromData(const platform::Data& data);
    // Whether the reply carries "errorMarketDataLocked".
    static bool isMarketDataLockedResponse(const platform::Value& response);
    // The "message" of the reply's "errorMarketDataLocked" member (or the reply's own "message"),
    // else "".
    static std::string marketDataLockMessageFromResponse(const platform::Value& response);

private:
    const std::int32_t appId_;
    std::atomic<bool> canGetLiveResponse_{true};
    std::atomic<bool> canGetOfflineResponse_{true};
    mutable std::mutex dictionaryMutex_;  // guards dictionary_ and key_
    platform::Value dictionary_;
    mutable std::optional<std::string> key_;
};
