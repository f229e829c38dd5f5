/*
 * Creates the user groups request and fills its body, whose inner dictionary is empty: it carries
 * no parameters.
 */
#include "src/markets/IBCM/F2IBCMUserGroupsServiceRequest.h"

using platform::Value;

std::shared_ptr<F2IBCMUserGroupsServiceRequest> F2IBCMUserGroupsServiceRequest::create() {
    return std::make_shared<F2IBCMUserGroupsServiceRequest>();
}

void F2IBCMUserGroupsServiceRequest::prepareUserGroupsServiceRequest() {
    setRequestDictionary(Value::dictionary({{"userGroupsRequest", Value::dictionary()}}));
}
