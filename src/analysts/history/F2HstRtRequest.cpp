/*
 * Builds the dictionary of a historical-data request and accepts every reply it is asked about,
 * for use and for offline storage alike. Creating a request sets only its application id, so it
 * must be prepared before it is sent.
 */
#include "src/analysts/history/F2HstRtRequest.h"

std::shared_ptr<F2HstRtRequest> F2HstRtRequest::create() { return std::make_shared<F2HstRtRequest>(); }

F2HstRtRequest::F2HstRtRequest() : F2ServiceRequest(kAppId) {}

void F2HstRtRequest::prepareForTickerString(const std::string& ticker, const std::vector<std::string>& fieldIds,
                                            std::int32_t fromTime, std::int32_t toTime, std::int32_t period) {
    // Field ids keep the caller's order, and an empty list is sent as an empty array. The date
    // numbers go through unchecked, for example 20140315.
    platform::Value fields = platform::Value::array();
    for (const auto& field : fieldIds) fields.append(field);
    setRequestDictionary(platform::Value::dictionary({{"dataRequest", platform::Value::dictionary({
                                                                          {"symbol", ticker},
                                                                          {"fromTime", fromTime},
                                                                          {"toTime", toTime},
                                                                          {"fieldIds", std::move(fields)},
                                                                          {"period", getPeriod(period)},
                                                                      })}}));
}

std::string F2HstRtRequest::getPeriod(std::int32_t period) {
    // Weekly has no case of its own: code 1 reaches the default just as 9 or -1 does, so a period
    // added to the enum is sent as weekly until it gets a case here.
    switch (period) {
    case Daily: return "HR_DAILY";
    case Monthly: return "HR_MONTHLY";
    case Quarterly: return "HR_QUARTERLY";
    case SemiAnnually: return "HR_SEMI_ANNUALLY";
    case Annually: return "HR_ANNUALLY";
    default: return "HR_WEEKLY";
    }
}

bool F2HstRtRequest::isSuccessResponse(const platform::Value&) const { return true; }

bool F2HstRtRequest::canStoreOfflineResponse(const platform::Value&) const { return true; }
