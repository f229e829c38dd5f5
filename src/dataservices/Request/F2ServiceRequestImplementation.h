#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

// What every JSON service request answers to the data requester. The tests a request class makes
// of a reply are virtual functions of the request itself, so they see the request and its body.
class F2ServiceRequestImplementation {
public:
    virtual ~F2ServiceRequestImplementation() = default;

    virtual bool canGetOfflineResponse() const = 0;
    virtual bool canGetLiveResponse() const = 0;
    virtual std::int32_t appId() const = 0;
    // The key of the offline copy; with the class name, of the in-flight check.
    virtual std::string requestKey() const = 0;
    // The body sent on the transport.
    virtual platform::Data requestData() const = 0;

    // Whether a reply object (one without "error") is a success.
    virtual bool isSuccessResponse(const platform::Value& response) const = 0;
    // Whether a successful reply may be kept as the offline copy.
    virtual bool canStoreOfflineResponse(const platform::Value& response) const = 0;
    // The kept reply's lifetime in seconds; none: it never expires.
    virtual std::optional<double> responseCacheExpiryTimeInSeconds() const { return std::nullopt; }

    // The request's class name, the first half of its in-flight key ("<class name>-<request key>").
    virtual std::string className() const = 0;
};
