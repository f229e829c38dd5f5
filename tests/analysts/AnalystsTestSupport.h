#pragma once

// The historical-data service against the demo service of the test gateway: a logged-in
// transport, the demo history (355) and a recorder of what a facade's delegate hears.

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Thread.h"
#include "src/analysts/history/F2MobHstRtCore.h"
#include "src/analysts/history/F2MobHstRtCoreDelegate.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "testing/gateway/analysts/HistoricalDataServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace analysts_test {

using dataservices_test::waitFor;

// "data <ticker> <fields>" (or "data <ticker> none") and "fail <code>", each with whether it came
// on the main thread.
class RecordingHistoryDelegate : public F2MobHstRtCoreDelegate {
public:
    void mobHstRtCoreDidGetHistRtData(F2MobHstRtCore&, const platform::Value& fieldData, const std::string& ticker,
                                      platform::Date) override {
        std::string line = "data " + ticker + " " + (fieldData.isArray() ? std::to_string(fieldData.size()) : "none");
        lines.push_back(line);
        onMain.push_back(platform::isMainThread());
        data.push_back(fieldData);
    }
    void mobHstRtCoreDidNotGetHistRtData(F2MobHstRtCore&, int failCode) override {
        lines.push_back("fail " + std::to_string(failCode));
        onMain.push_back(platform::isMainThread());
        data.emplace_back();
    }
    std::vector<std::string> lines;
    std::vector<bool> onMain;
    std::vector<platform::Value> data;
};

class HistoryScenario : public dataservices_test::TransactionLayerScenario {
protected:
    static constexpr std::int64_t kOwner = 3555;

    void SetUp() override {
        TransactionLayerScenario::SetUp();
        history_ = testgateway::HistoricalDataServices::install(*gateway_);
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        ASSERT_TRUE(login());
    }
    void TearDown() override {
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        owner_.reset();
        TransactionLayerScenario::TearDown();
    }
    std::shared_ptr<F2DataRequester> requester() { return F2MobHstRtCore::makeDataRequester(transport_, owner_); }

    std::shared_ptr<testgateway::HistoricalDataServices> history_;
    std::shared_ptr<KXATarvoManager> owner_;
};

}  // namespace analysts_test
