#include "src/people/API/Core/F2PeopleCoreServiceRequest.h"

#include "platform/foundation/Value.h"

F2PeopleCoreServiceRequest::F2PeopleCoreServiceRequest(std::string replyMember)
    : F2ServiceRequest(kAppId), replyMember_(std::move(replyMember)) {
    setCanGetOfflineResponse(true);
}

bool F2PeopleCoreServiceRequest::isSuccessResponse(const platform::Value& response) const {
    return response.isDictionary() && response.contains(replyMember_);
}
