#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Error.h"
#include "src/dataservices/Request/F2ServiceRequest.h"

// {"SavedSearchRequest":{}}: the user's saved news searches kept by the terminal service. Any
// reply may be kept (cache time 0: every fetch asks the service, a kept reply serves offline).
class F2NewsTerminalSavedSearchRequest : public F2ServiceRequest {
public:
    static constexpr const char* kErrorDomain = "F2NewsTerminalSavedSearchRequest";

    // A failed or unreadable fetch: this domain, code -1, the text under "message".
    static platform::Error errorWithMessage(const std::string& message);

    F2NewsTerminalSavedSearchRequest();
    std::string requestKey() const override { return "F2NewsTerminalSavedSearchRequest"; }
    std::optional<double> responseCacheExpiryTimeInSeconds() const override { return 0.0; }
    bool isSuccessResponse(const platform::Value& response) const override { return !response.contains("ErrorResponse"); }
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    std::string className() const override { return "F2NewsTerminalSavedSearchRequest"; }
};
