/*
 * Builds the JSON body for one grid's data, turning the caller's options into entries and wrapping
 * everything under a single top-level key. The body also serves as the request's key, so whatever
 * is added here decides which requests count as duplicates.
 */
#include "src/markets/MonSv/F2MonSvGridDetailsRequest.h"

#include <atomic>

#include "src/foundation/logging/KXConsole.h"
#include "src/markets/MonSv/F2MonSvOption.h"

namespace {
// Whether an option without an entry form was logged already (once per process: the screens
// refresh every 30 s and would repeat it).
std::atomic<bool> loggedOptionWithoutForm{false};
}  // namespace

void F2MonSvGridDetailsRequest::prepareGridDetailsRequest(const std::string& componentID, const std::string& layoutID,
                                                          const std::string& gridID, const std::vector<F2MonSvOption>& options,
                                                          const std::optional<std::string>& subscriptionID,
                                                          const std::optional<std::string>& security, bool isAutoRefresh) {
    platform::Value gridInfo = platform::Value::dictionary({{"gridId", gridID}});
    // Left out rather than sent as null when there is no subscription; security below is handled
    // the same way.
    if (subscriptionID) gridInfo["subscriptionId"] = *subscriptionID;
    platform::Value::Array entries;
    entries.reserve(options.size());
    for (const F2MonSvOption& option : options) {
        // The exchange is reached just for an option without an entry, and it returns the old
        // value, so even with several threads one of them logs. The remaining options are still
        // sent.
        if (auto entry = option.requestEntry()) {
            entries.push_back(std::move(*entry));
        } else if (!loggedOptionWithoutForm.exchange(true)) {
            KXLOG_WARN(KXConsoleCategory::MARKETS, "Left option %s out of a grid request: it has no value type or no id",
                       option.optionID.c_str());
        }
    }
    platform::Value request = platform::Value::dictionary(
        {{"gridFormat", platform::Value::dictionary({{"gridDataType", "VIEWDATA"}})},
         {"componentId", componentID},
         {"layoutId", layoutID},
         {"gridInfo", platform::Value::array({std::move(gridInfo)})},
         {"fromAutoRefresh", isAutoRefresh},
         {"optionList", platform::Value::dictionary({{"options", platform::Value(std::move(entries))}})}});
    if (security) request["security"] = *security;
    // Moves the finished dictionary into the body, so optional fields have to be added before this
    // line.
    setRequestDictionary(platform::Value::dictionary({{"gridDetailsRequest", std::move(request)}}));
    setCanGetOfflineResponse(true);
}
