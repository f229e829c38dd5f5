#pragma once

#include "src/dataservices/Request/F2ServiceRequest.h"

// The base of the headline-list requests of the news service: a reply is a success (and kept
// offline, without expiry) when it has "HeadlineListResponse"; the key is the body's JSON text.
class F2NewsHeadlinesRequestBase : public F2ServiceRequest {
public:
    F2NewsHeadlinesRequestBase();

    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
};
