/*
 * Sends a request with an empty body, since a saved-search fetch takes no parameters, and packs
 * failure text into an error under the class's own domain.
 */
#include "src/news/API/F2NewsTerminalSavedSearchRequest.h"

#include "src/news/API/F2NewsAppIds.h"

F2NewsTerminalSavedSearchRequest::F2NewsTerminalSavedSearchRequest() : F2ServiceRequest(F2NewsAppIds::tarvoNews()) {
    setCanGetLiveResponse(true);
    setCanGetOfflineResponse(true);
    setRequestDictionary(platform::Value::dictionary({{"SavedSearchRequest", platform::Value::dictionary()}}));
}

platform::Error F2NewsTerminalSavedSearchRequest::errorWithMessage(const std::string& message) {
    return platform::Error(kErrorDomain, -1, platform::Value::dictionary({{"message", message}}));
}
