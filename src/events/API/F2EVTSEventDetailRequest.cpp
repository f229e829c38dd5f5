/*
 * Builds the service request for the details of a single event and decides whether its answer
 * counts as a success.
 */
#include "src/events/API/F2EVTSEventDetailRequest.h"

#include "src/events/Model/F2EVTSEventParameters.h"

F2EVTSEventDetailRequest::F2EVTSEventDetailRequest() : F2ServiceRequest(kAppId) {}

std::shared_ptr<F2EVTSEventDetailRequest> F2EVTSEventDetailRequest::initWithParameters(const F2EVTSEventParameters& parameters) {
    auto request = std::make_shared<F2EVTSEventDetailRequest>();
    // The event id goes in as the only element of the key array, and the four flags ask for the
    // call, group, document and event information sections in the same answer.
    request->setRequestDictionary(platform::Value::dictionary({{"GetDetailsV8", platform::Value::dictionary({
                                                                                    {"Keys", platform::Value::array({parameters.eventId})},
                                                                                    {"ProvideCallDetails", true},
                                                                                    {"ProvideGroupDetails", true},
                                                                                    {"ProvideDocDetails", true},
                                                                                    {"ProvideEventInfoDetails", true},
                                                                                })}}));
    return request;
}

// An answer can pass the general service check and still carry an error entry at its top level, so
// both conditions must hold; the entry counts as failure whatever it contains.
bool F2EVTSEventDetailRequest::isSuccessResponse(const platform::Value& response) const {
    return F2ServiceRequest::isSuccessResponse(response) && !response.contains("ErrorResponse");
}
