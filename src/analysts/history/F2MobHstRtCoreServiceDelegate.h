#pragma once

#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

class F2MobHstRtCoreService;

// What the historical-data service tells its owner, on whichever thread the reply arrived.
class F2MobHstRtCoreServiceDelegate {
public:
    virtual ~F2MobHstRtCoreServiceDelegate() = default;
    // The reply's "fieldData" as it came (null when the reply has none).
    virtual void mobHstRtCoreServiceDidGetHistRtData(F2MobHstRtCoreService& service, const platform::Value& fieldData,
                                                     const std::string& tickerString, platform::Date requestDate) = 0;
    virtual void mobHstRtCoreServiceDidNotGetHistRtData(F2MobHstRtCoreService& service, const std::string& message,
                                                        int failCode) = 0;
};
