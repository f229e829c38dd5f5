#pragma once

#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

class F2MobHstRtCore;

// What the historical-data facade tells its user, always on the main thread, never from inside
// the request call. The fail codes are the request layer's (F2DataRequester::FailCode).
class F2MobHstRtCoreDelegate {
public:
    virtual ~F2MobHstRtCoreDelegate() = default;
    virtual void mobHstRtCoreDidGetHistRtData(F2MobHstRtCore& core, const platform::Value& fieldData,
                                              const std::string& tickerString, platform::Date requestDate) = 0;
    virtual void mobHstRtCoreDidNotGetHistRtData(F2MobHstRtCore& core, int failCode) = 0;
};
