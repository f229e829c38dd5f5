/*
 * Builds the body of a market view request and the key that identifies it. The prepare call stores
 * the key parts and sets the body together, so it has to come before requestKey() is used: until
 * then both parts of the key are empty.
 */
#include "src/markets/MarketData/F2MarketDataViewServiceRequest.h"

std::shared_ptr<F2MarketDataViewServiceRequest> F2MarketDataViewServiceRequest::create() {
    return std::make_shared<F2MarketDataViewServiceRequest>();
}

void F2MarketDataViewServiceRequest::prepareViewRequest(const platform::Value& viewSpec, const std::string& viewSpecKey,
                                                        std::int32_t period, const std::string& group,
                                                        const std::string& caller) {
    viewSpecKey_ = viewSpecKey;
    period_ = period;
    group_ = group;
    // Works on its own copy, so the caller's view is not changed by the group. Anything but a
    // dictionary becomes an empty one, to which "groups" can still be added.
    platform::Value spec = viewSpec.isDictionary() ? viewSpec : platform::Value(platform::Value::Dictionary{});
    // An empty group leaves the view's own "groups" as they are.
    if (!group.empty()) {
        spec["groups"] = platform::Value::array({platform::Value::dictionary(
            {{"criteria", group}, {"headers", platform::Value::array({platform::Value::dictionary({{"type", "BLANK"}})})}})});
    }
    setRequestDictionary(platform::Value::dictionary({{"viewDataRequest",
        platform::Value::dictionary({{"caller", caller},
                                     {"viewSpec", std::move(spec)},
                                     {"callState", platform::Value::dictionary({{"requestType", "INITIAL"}, {"lastUpdate", 0}})}})}}));
}

// View key "k1" with group "G" ends in "[viewSpecKey: k1] [group: G]"; the caller is not part of
// it either.
std::string F2MarketDataViewServiceRequest::requestKey() const {
    return "F2MarketDataViewServiceRequest [version: 1] [viewSpecKey: " + viewSpecKey_ + "] [group: " + group_ + "]";
}

bool F2MarketDataViewServiceRequest::isSuccessResponse(const platform::Value& response) const {
    return response.contains(kReplyKey);
}
