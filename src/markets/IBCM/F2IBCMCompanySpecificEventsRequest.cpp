/*
 * Prepares a request for one company's events in two steps: create makes the bare object, then the
 * prepare call sets the body with companyID.
 */
#include "src/markets/IBCM/F2IBCMCompanySpecificEventsRequest.h"

using platform::Value;

std::shared_ptr<F2IBCMCompanySpecificEventsRequest> F2IBCMCompanySpecificEventsRequest::create() {
    return std::make_shared<F2IBCMCompanySpecificEventsRequest>();
}

void F2IBCMCompanySpecificEventsRequest::prepareCompanySpecificEventsRequestForSecurity(const std::string& uniqueId) {
    setRequestDictionary(Value::dictionary({{"companySpecificEventsRequest", Value::dictionary({{"companyID", Value(uniqueId)}})}}));
}
