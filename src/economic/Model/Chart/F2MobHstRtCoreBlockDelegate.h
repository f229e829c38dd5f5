/*
 * Adapts the historical-data delegate interface to a pair of blocks: each override forwards its
 * arguments, without the core, if its block is set. The blocks can be assigned at any time, and
 * what they capture lives until they are replaced or this object goes.
 */
#pragma once

#include <functional>
#include <string>

#include "src/analysts/history/F2MobHstRtCoreDelegate.h"

// A historical-data delegate that calls blocks (either may be empty).
class F2MobHstRtCoreBlockDelegate : public F2MobHstRtCoreDelegate {
public:
    using SuccessBlock = std::function<void(const platform::Value& fieldData, const std::string& ticker, platform::Date requestDate)>;
    using FailBlock = std::function<void(int failCode)>;

    SuccessBlock successBlock;
    FailBlock failBlock;

    void mobHstRtCoreDidGetHistRtData(F2MobHstRtCore&, const platform::Value& fieldData, const std::string& tickerString,
                                      platform::Date requestDate) override {
        if (successBlock) successBlock(fieldData, tickerString, requestDate);
    }
    void mobHstRtCoreDidNotGetHistRtData(F2MobHstRtCore&, int failCode) override {
        if (failBlock) failBlock(failCode);
    }
};
