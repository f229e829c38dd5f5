/*
 * Builds the body of a layouts request and allows an offline answer to it.
 */
#include "src/markets/MonSv/F2MonSvLayoutsRequest.h"

void F2MonSvLayoutsRequest::prepareLayoutsRequest(const std::string& componentID, const std::optional<std::string>& security) {
    platform::Value request = platform::Value::dictionary(
        {{"componentId", componentID}, {"gridFormat", platform::Value::dictionary({{"gridDataType", "VIEWDATA"}})}});
    // With no security the key is left out entirely rather than sent as null.
    if (security) request["security"] = *security;
    setRequestDictionary(platform::Value::dictionary({{"layoutsRequest", std::move(request)}}));
    setCanGetOfflineResponse(true);
}
