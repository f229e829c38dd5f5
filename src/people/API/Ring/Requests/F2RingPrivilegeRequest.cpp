#include "src/people/API/Ring/Requests/F2RingPrivilegeRequest.h"

#include "src/people/API/Ring/F2RingDataService.h"
#include "src/people/Communications/F2TarvoSenderQuery.h"
#include "src/people/Model/F2PeopleJsonReads.h"

F2RingPrivilegeRequest::F2RingPrivilegeRequest(std::shared_ptr<const F2TarvoSenderQuery> query, const char* replyMember, Answer answer,
                                               Failure failure)
    : F2TarvoSenderJsonRequest(std::move(query), F2RingDataService::kAppId), replyMember_(replyMember), answer_(std::move(answer)),
      failure_(std::move(failure)) {}

void F2RingPrivilegeRequest::handleResponse(const platform::Value& reply) {
    if (const auto error = F2RingDataService::responseError(reply)) {
        failure_(*error);
        return;
    }
    const auto* response = F2PeopleJsonReads::object(reply, replyMember_);
    answer_(response && F2PeopleJsonReads::truth(*response, "HasAccess"));
}
