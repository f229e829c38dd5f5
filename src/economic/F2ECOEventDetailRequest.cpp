/*
 * Wraps a schedule id in the nested body the event service is asked with, and judges a reply by
 * one key alone; the header applies the same test before a reply is stored offline.
 */
#include "src/economic/F2ECOEventDetailRequest.h"

#include "src/economic/Model/F2ECOEventParameters.h"

std::shared_ptr<F2ECOEventDetailRequest> F2ECOEventDetailRequest::initWithParameters(const F2ECOEventParameters& parameters) {
    auto request = std::make_shared<F2ECOEventDetailRequest>();
    request->setRequestDictionary(platform::Value::dictionary(
        {{"eventDetailRequest", platform::Value::dictionary({{"scheduleId", parameters.eventId}})}}));
    return request;
}

F2ECOEventDetailRequest::F2ECOEventDetailRequest() : F2ServiceRequest(kAppId) {}

bool F2ECOEventDetailRequest::isSuccessResponse(const platform::Value& response) const {
    return !response.contains("errorResponse");
}
