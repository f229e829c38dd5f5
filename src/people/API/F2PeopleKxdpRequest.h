#pragma once

#include <memory>
#include <string>

#include "src/people/API/F2PeopleRequest.h"

class F2PeopleKxdpQuery;

// One person's profile: the profile or the failure go to the delegate it was made with.
class F2PeopleKxdpRequest final : public F2PeopleRequest {
public:
    static std::shared_ptr<F2PeopleKxdpRequest> initWithQuery(const F2PeopleKxdpQuery& query,
                                                             std::shared_ptr<F2PeopleDataServiceDelegate> delegate,
                                                             std::shared_ptr<Tarvo::Sender> sender, const std::string& deviceId);
    using F2PeopleRequest::F2PeopleRequest;

    void kxdpData(const platform::Value& reply, const F2PeopleKxdpQuery& query);
    void failedWithQuery(const F2PeopleKxdpQuery& query, const platform::Error& error);
};
