/*
 * Declares the request that fetches details for chosen topics of a security. Create it, fill it
 * through the prepare method, then send it; the reply is judged by its key alone.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/dataservices/Request/F2ServiceRequest.h"

// {"topicDetailsRequest":{"parseKey":K,["ticker":T,]["exchange":E,]"topicId":[...]}}; live only.
// A success holds "topicDetailsResponse"; nothing is kept.
class F2PIBTopicDetailsRequest : public F2ServiceRequest {
public:
    static constexpr const char* kRequestKey = "topicDetailsRequest";
    static constexpr const char* kReplyKey = "topicDetailsResponse";

    static std::shared_ptr<F2PIBTopicDetailsRequest> create();
    F2PIBTopicDetailsRequest();

    void prepareF2PIBTopicDetailsRequest(const std::string& parseKey, const std::optional<std::string>& ticker,
                                         const std::optional<std::string>& exchange,
                                         const std::vector<std::string>& topicIds);

    bool isSuccessResponse(const platform::Value& response) const override;
    // Refuses successful replies as well. This pairs with the prepare method turning offline
    // answers off; changing only one of them would store replies that are not asked for, or ask
    // for replies that were not stored.
    bool canStoreOfflineResponse(const platform::Value&) const override { return false; }
    std::string className() const override { return "F2PIBTopicDetailsRequest"; }
};
