#include "src/people/API/F2PeopleKxdpRequest.h"

#include "platform/foundation/Value.h"
#include "src/people/API/F2PeopleDataServiceDelegate.h"
#include "src/people/API/F2PeopleKxdpQuery.h"
#include "src/people/Model/F2PeopleJsonReads.h"
#include "src/people/Model/F2Person.h"

std::shared_ptr<F2PeopleKxdpRequest> F2PeopleKxdpRequest::initWithQuery(const F2PeopleKxdpQuery& query,
                                                                        std::shared_ptr<F2PeopleDataServiceDelegate> delegate,
                                                                        std::shared_ptr<Tarvo::Sender> sender, const std::string& deviceId) {
    auto request = std::make_shared<F2PeopleKxdpRequest>(std::move(sender));
    request->setDelegate(std::move(delegate));
    // The handlers hold the request until its answer has been delivered.
    request->prepareWithRequest(
        query.requestStringForDeviceId(deviceId), [request, query](const platform::Value& reply) { request->kxdpData(reply, query); },
        [request, query](Tarvo::Sender::Error kind) { request->failedWithQuery(query, transportError(kind)); });
    return request;
}

void F2PeopleKxdpRequest::kxdpData(const platform::Value& reply, const F2PeopleKxdpQuery& query) {
    const auto& target = delegate();
    if (!target) return;
    if (const auto error = responseErrorFromJson(reply)) {
        target->failedToGetKxdpData(query, *error);
        return;
    }
    const auto* profile = F2PeopleJsonReads::object(reply, query.replyMember());
    target->didGetKxdpData(F2Person::fromJson(profile ? *profile : platform::Value::null()), query);
}

void F2PeopleKxdpRequest::failedWithQuery(const F2PeopleKxdpQuery& query, const platform::Error& error) {
    if (const auto& target = delegate()) target->failedToGetKxdpData(query, error);
}
