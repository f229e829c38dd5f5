/*
 * Builds the body, leaving out an absent or empty security, and allows the offline answer, which a
 * caller can switch off only afterwards.
 */
#include "src/markets/MonSv/F2MonSvComponentsRequest.h"

void F2MonSvComponentsRequest::prepareLayoutsRequestWithSecurity(const std::optional<std::string>& security) {
    platform::Value request = platform::Value::dictionary({{"capabilities", platform::Value::array({"SOVR"})}});
    if (security && !security->empty()) request["security"] = *security;
    setRequestDictionary(platform::Value::dictionary({{"componentsRequest", std::move(request)}}));
    setCanGetOfflineResponse(true);
}
