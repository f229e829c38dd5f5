/*
 * Builds the body that asks for the covered companies; create alone sets none, so
 * prepareCompanyDetailsServiceRequest has to run before sending.
 */
#include "src/markets/IBCM/F2IBCMCompanyDetailsServiceRequest.h"

using platform::Value;

std::shared_ptr<F2IBCMCompanyDetailsServiceRequest> F2IBCMCompanyDetailsServiceRequest::create() {
    return std::make_shared<F2IBCMCompanyDetailsServiceRequest>();
}

void F2IBCMCompanyDetailsServiceRequest::prepareCompanyDetailsServiceRequest() {
    setRequestDictionary(Value::dictionary({{"companyDetailsRequest", Value::dictionary()}}));
}
