// The consensus fields of the demo history service merged by the consensus model: the request
// the chart sends, a date with a negative target left out, a total of 0 kept with shares of 0.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/analysts/F2ANRDataChartModel.h"
#include "tests/analysts/AnalystsTestSupport.h"

namespace {

using analysts_test::waitFor;

class ANRConsensusGatewayTest : public analysts_test::HistoryScenario {
protected:
    F2ANRDataChartModel consensus(const std::string& ticker, std::int32_t from, std::int32_t to, std::int32_t period) {
        auto delegate = std::make_shared<analysts_test::RecordingHistoryDelegate>();
        auto core = F2MobHstRtCore::create(requester());
        core->setDelegate(delegate);
        core->retrieveHistRtData(ticker, {"PR005", "EE202", "EE203", "EE204", "EE205", "BE090"}, from, to, period);
        EXPECT_TRUE(waitFor([&] { return !delegate->lines.empty(); }));
        F2ANRDataChartModel model;
        if (!delegate->data.empty()) model.initFromModel(delegate->data.back());
        return model;
    }
};

TEST_F(ANRConsensusGatewayTest, DemoEquitiesMergeIntoNodes) {
    const auto year = consensus("ABC US Equity", 20140101, 20141231, 2);
    EXPECT_EQ(history_->requests().back(), R"({"dataRequest":{"fieldIds":["PR005","EE202","EE203","EE204","EE205","BE090"],)"
                                           R"("fromTime":20140101,"period":"HR_MONTHLY","symbol":"ABC US Equity","toTime":20141231}})");
    EXPECT_EQ(year.nodes().size(), 11u);  // March has a negative target
    for (const auto& node : year.nodes()) {
        EXPECT_GT(node.targetPrice, node.price);
        EXPECT_GT(node.recommendation.buyPercentage, node.recommendation.sellPercentage);
        EXPECT_GE(node.price, year.minValue());
        EXPECT_LE(node.targetPrice, year.maxValue());
    }
    const auto quarters = consensus("XYZ US Equity", 20160101, 20161231, 3);
    ASSERT_EQ(quarters.nodes().size(), 4u);
    EXPECT_EQ(quarters.nodes()[1].recommendation.buyPercentage, 0);  // June 2016: no analysts counted
    EXPECT_GT(quarters.nodes()[1].price, 0);
    EXPECT_TRUE(consensus("DEF US Equity", 20140101, 20141231, 2).nodes().empty());
}

}  // namespace
