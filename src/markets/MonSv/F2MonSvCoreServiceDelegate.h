#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Date.h"

namespace platform {
class Value;
}
class F2MonSvOption;

// What the monitor-service request client reports, on the thread the data requester answers on
// (a background queue; an offline answer inside the request call).
class F2MonSvCoreServiceDelegate {
public:
    virtual ~F2MonSvCoreServiceDelegate() = default;
    virtual void didGetLayoutsReponse(const platform::Value& layoutsResponse, const std::string& componentID,
                                      platform::Date requestDate) = 0;
    virtual void didGetLayoutDetailsResponse(const platform::Value& layoutDetailsResponse, const std::string& layoutID,
                                             platform::Date requestDate) = 0;
    virtual void didGetGridDetailsReponse(const platform::Value& gridDetailsResponse, const std::string& gridID,
                                          const std::string& layoutID, const std::vector<F2MonSvOption>& options,
                                          platform::Date requestDate) = 0;
    virtual void didNotGetLayoutsResponse() = 0;
    virtual void didNotGetLayoutDetailsResponse() = 0;
    virtual void didNotGetGridDetailsResponse(const std::string& gridID) = 0;
    virtual void didEncounterError(const std::string& message, int failCode) = 0;
};
