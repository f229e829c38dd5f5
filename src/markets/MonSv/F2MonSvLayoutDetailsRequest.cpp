/*
 * Builds the JSON body that asks for one layout of a component in the view-data grid format, and
 * lets the request be answered offline.
 */
#include "src/markets/MonSv/F2MonSvLayoutDetailsRequest.h"

void F2MonSvLayoutDetailsRequest::prepareLayoutDetailsRequest(const std::string& componentID, const std::string& layoutID,
                                                              const std::optional<std::string>& security) {
    platform::Value request = platform::Value::dictionary({{"componentId", componentID},
                                                           {"layoutId", layoutID},
                                                           {"gridFormat", platform::Value::dictionary({{"gridDataType", "VIEWDATA"}})}});
    // Without a security the key is absent, not null; it must be added before the move below.
    if (security) request["security"] = *security;
    setRequestDictionary(platform::Value::dictionary({{"layoutDetailsRequest", std::move(request)}}));
    setCanGetOfflineResponse(true);
}
