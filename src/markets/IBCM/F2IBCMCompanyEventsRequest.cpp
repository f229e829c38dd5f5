/*
 * Builds the body that asks for one company's developments; the id is passed on unchecked, so an
 * empty one is sent too.
 */
#include "src/markets/IBCM/F2IBCMCompanyEventsRequest.h"

using platform::Value;

std::shared_ptr<F2IBCMCompanyEventsRequest> F2IBCMCompanyEventsRequest::create() {
    return std::make_shared<F2IBCMCompanyEventsRequest>();
}

void F2IBCMCompanyEventsRequest::prepareCompanySpecificEventsRequestForSecurity(const std::string& uniqueId) {
    setRequestDictionary(Value::dictionary({{"companySpecificEventsRequest", Value::dictionary({{"companyID", Value(uniqueId)}})}}));
}
