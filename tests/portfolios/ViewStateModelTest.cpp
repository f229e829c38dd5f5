#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/dataservices/ViewLib/ViewData.h"
#include "src/portfolios/Model/F2PrtViewStateModel.h"
#include "src/portfolios/Model/F2PrtViewStateModelDelegate.h"
#include "src/portfolios/Model/PrtParameters.h"
#include "src/portfolios/Model/PrtViewState.h"
#include "testing/gateway/portfolios/PortfolioServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"
#include "tests/portfolios/PortfolioFixture.h"

namespace {

using testgateway::PortfolioServices;

struct Outcome {
    bool success = false;
    bool current = false;
    bool changed = false;
    std::string reason;
    int type = -1;
    double timestamp = 0;
};

class Recorder : public F2PrtViewStateModelDelegate {
public:
    void prtViewStateModelRefreshSucceeded(F2PrtViewStateModel&, bool current, bool changed, double timestamp) override {
        outcomes.push_back({true, current, changed, {}, -1, timestamp});
    }
    void prtViewStateModelRefreshFailed(F2PrtViewStateModel&, const std::string& reason, std::int32_t type) override {
        outcomes.push_back({false, false, false, reason, type, 0});
    }
    std::vector<Outcome> outcomes;
};

class PrtViewStateModelTest : public dataservices_test::TransactionLayerScenario {
protected:
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        services_ = PortfolioServices::install(*gateway_);
        ASSERT_TRUE(login());
    }

    std::shared_ptr<F2PrtViewStateModel> model(const std::string& key = PortfolioServices::kGrowthKey) {
        auto made = F2PrtViewStateModel::create(key, "Linux");
        made->setDelegate(recorder_);
        return made;
    }
    // Refreshes and waits for the live outcome (a stored reply of the same request may come first).
    Outcome refreshed(F2PrtViewStateModel& model, bool force = true) {
        const std::size_t before = recorder_->outcomes.size();
        model.refresh(force);
        EXPECT_TRUE(dataservices_test::waitFor([&] {
            return recorder_->outcomes.size() > before && (recorder_->outcomes.back().current || !recorder_->outcomes.back().success);
        }));
        if (recorder_->outcomes.size() == before) return {};
        // What the live reply changed counts from the first outcome of this refresh.
        Outcome outcome = recorder_->outcomes.back();
        outcome.changed = recorder_->outcomes[before].changed;
        return outcome;
    }
    // The arguments of the last view-and-data request.
    std::map<std::string, std::string> lastArguments() const {
        for (const auto& request : [&] { auto all = services_->requests(); std::reverse(all.begin(), all.end()); return all; }())
            if (request.functionId == PortfolioServices::kViewAndDataFunctionId) return {request.arguments.begin(), request.arguments.end()};
        return {};
    }

    std::shared_ptr<PortfolioServices> services_;
    std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
};

TEST_F(PrtViewStateModelTest, FirstAndLaterRequestsCarryTheSessionAndTheBenchmark) {
    auto growth = model();
    growth->setBenchmarkToRequest("BIX:1", "ABC Index");  // before the first reply: dropped
    EXPECT_TRUE(growth->viewState()->awaitingData_);
    const auto first = refreshed(*growth);
    ASSERT_TRUE(first.success);
    EXPECT_TRUE(first.current);
    EXPECT_TRUE(first.changed);  // against "Default" and no aggregation
    EXPECT_FALSE(growth->viewState()->awaitingData_);
    EXPECT_EQ(services_->requests().front().functionId, PortfolioServices::kParametersFunctionId);
    EXPECT_EQ(lastArguments()["benchmarkLid"], "ABM:1");
    EXPECT_EQ(lastArguments()["sessionId"], "");
    std::string lid, name;
    growth->defaultBenchmarkLid(lid, name);
    EXPECT_EQ(lid, "ABM:1");
    EXPECT_EQ(name, "Alpha Global Equity");

    // The held reply's parameters, timestamp cleared and session kept; nothing changed.
    const std::string timestamp = growth->viewState()->parameters_->timestamp();
    EXPECT_FALSE(timestamp.empty());
    const auto second = refreshed(*growth);
    ASSERT_TRUE(second.success);
    EXPECT_FALSE(second.changed);
    EXPECT_EQ(lastArguments()["sessionId"], "S-1");
    EXPECT_EQ(lastArguments()["timestamp"], "");
    EXPECT_EQ(lastArguments()["benchmarkLid"], "ABM:1");

    // A benchmark asked for after the first reply goes with every later request; the default stays.
    growth->setBenchmarkToRequest("BIX:1", "ABC Index");
    EXPECT_TRUE(refreshed(*growth).changed);
    EXPECT_EQ(lastArguments()["benchmarkLid"], "BIX:1");
    EXPECT_FALSE(refreshed(*growth).changed);
    EXPECT_EQ(lastArguments()["benchmarkName"], "ABC Index");
    growth->defaultBenchmarkLid(lid, name);
    EXPECT_EQ(lid, "ABM:1");

    // Closing the session clears it in the held reply too: the next request opens another.
    growth->cleanupSession();
    ASSERT_TRUE(dataservices_test::waitFor([&] { return services_->closedSessions().size() == 1; }));
    EXPECT_EQ(services_->closedSessions(), std::vector<std::string>{"S-1"});
    EXPECT_EQ(growth->viewState()->parameters_->sessionId(), "");
    growth->cleanupSession();  // no session: nothing sent
    EXPECT_TRUE(refreshed(*growth).success);
    EXPECT_EQ(lastArguments()["sessionId"], "");
    EXPECT_EQ(growth->viewState()->parameters_->sessionId(), "S-2");
    // A close sent before that request would have reached the service before it.
    EXPECT_EQ(services_->closedSessions(), std::vector<std::string>{"S-1"});
}

TEST_F(PrtViewStateModelTest, StoredRepliesRefreshesWhileLoadingAndTheCloseAtTheEnd) {
    const auto viewRequests = [&] {
        const auto all = services_->requests();
        return std::count_if(all.begin(), all.end(),
                             [](const auto& request) { return request.functionId == PortfolioServices::kViewAndDataFunctionId; });
    };
    auto growth = model();
    ASSERT_TRUE(refreshed(*growth).success);
    ASSERT_TRUE(refreshed(*growth).success);  // a reply for the parameters the next requests carry
    const auto sent = viewRequests();
    // Within the model's cache age the stored reply answers and nothing goes out.
    const auto cached = refreshed(*growth, false);
    EXPECT_TRUE(cached.success);
    EXPECT_TRUE(cached.current);
    EXPECT_EQ(viewRequests(), sent);
    growth->refresh(true);
    EXPECT_TRUE(refreshed(*growth, true).success);  // asked while the first still runs: dropped
    EXPECT_EQ(viewRequests(), sent + 1);
    // With no cache age every refresh asks the service.
    growth->setMaxCacheAge(0);
    EXPECT_TRUE(refreshed(*growth, false).success);
    EXPECT_EQ(viewRequests(), sent + 2);

    // A model that goes away closes its session.
    EXPECT_TRUE(services_->closedSessions().empty());
    growth.reset();
    EXPECT_TRUE(dataservices_test::waitFor([&] { return services_->closedSessions() == std::vector<std::string>{"S-1"}; }));
}

// Replies handed to the model as its provider would, to tell which parameters count as a change.
TEST(PrtViewStateModelReplyTest, ChangesTablesAndTimestamps) {
    const auto parameters = [](std::vector<std::string> values) {
        auto made = PrtParameters::create();
        for (std::size_t i = 0; i < values.size(); ++i) made->get()[i]->setCurrentValue(values[i]);
        return made->get();
    };
    const std::vector<std::string> base{"Bench", "B:1", "SECTORS", "INDUSTRIES", "S-1", "T1"};
    const struct {
        const char* what;
        std::size_t position;
        bool changed;
    } cases[] = {{"benchmark name", 0, false}, {"benchmark list id", 1, true}, {"first aggregation", 2, true},
                 {"second aggregation", 3, true}, {"session", 4, false},          {"timestamp", 5, false}};
    const auto table = prt_test::fixtureTable(prt_test::basicColumns(), {prt_test::basicRow("TOTAL", "1", 0, 1)});
    for (const auto& c : cases) {
        auto model = F2PrtViewStateModel::create("PRT TEST", "Linux");
        auto recorder = std::make_shared<Recorder>();
        model->setDelegate(recorder);
        model->dataProviderLoadedViewData(*model->dataProvider(), ViewData::create("PRT TEST", 1, parameters(base), {}, {table}), 1000, true);
        auto next = base;
        next[c.position] += "x";
        model->dataProviderLoadedViewData(*model->dataProvider(), ViewData::create("PRT TEST", 1, parameters(next), {}, {table}), 2000, false);
        ASSERT_EQ(recorder->outcomes.size(), 2u) << c.what;
        EXPECT_EQ(recorder->outcomes[1].changed, c.changed) << c.what;
        EXPECT_FALSE(recorder->outcomes[1].current) << c.what;
        EXPECT_EQ(recorder->outcomes[1].timestamp, 2000) << c.what;
    }

    // A reply without a table is held, but the delegate hears nothing and the view state stays.
    auto model = F2PrtViewStateModel::create("PRT TEST", "Linux");
    auto recorder = std::make_shared<Recorder>();
    model->setDelegate(recorder);
    const auto bare = ViewData::create("PRT TEST", 1, parameters(base), {}, {});
    model->dataProviderLoadedViewData(*model->dataProvider(), bare, 1000, true);
    EXPECT_EQ(model->viewData(), bare);
    EXPECT_FALSE(model->viewState()->awaitingData_);
    EXPECT_FALSE(model->tableDataModel());
    EXPECT_FALSE(model->viewState()->hasParameters_);
    EXPECT_TRUE(recorder->outcomes.empty());
}

TEST_F(PrtViewStateModelTest, FailuresKeepTheHeldReply) {
    auto growth = model();
    growth->cleanupSession();  // before any reply: nothing to close
    const struct {
        int code;
        const char* text;
        int type;
    } cases[] = {{6, "Unknown portfolio", 2}, {1, "Bad request", 4}, {101, "Session expired", 5}};
    ASSERT_TRUE(refreshed(*growth).success);
    const auto table = growth->tableDataModel();
    for (const auto& c : cases) {
        services_->scriptError(c.code, c.text);
        const auto outcome = refreshed(*growth);
        EXPECT_FALSE(outcome.success) << c.code;
        EXPECT_EQ(outcome.type, c.type) << c.code;
        if (c.code == 101) {
            EXPECT_EQ(outcome.reason, c.text);
        }
        EXPECT_EQ(growth->tableDataModel(), table);
    }
    // An empty portfolio is refused by the server.
    auto closed = model(PortfolioServices::kClosedKey);
    const auto outcome = refreshed(*closed);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.type, 3);
    EXPECT_TRUE(services_->closedSessions().empty());
}

TEST_F(PrtViewStateModelTest, SortsThePositionsAfterEachReply) {
    auto growth = model();
    ASSERT_TRUE(refreshed(*growth).success);
    const auto tableOrder = growth->viewState()->holdings();
    growth->sortHoldings();  // no column: the table's order stays
    EXPECT_EQ(growth->viewState()->holdings(), tableOrder);

    growth->setSortHoldingsColumn(std::string("Market Value"));
    growth->setSortHoldingsDescending(true);
    ASSERT_TRUE(refreshed(*growth).success);
    const auto& holdings = growth->viewState()->holdings();
    EXPECT_NE(holdings, tableOrder);
    ASSERT_EQ(holdings.size(), 8u);
    for (std::size_t i = 1; i < holdings.size(); ++i)
        EXPECT_GE(PrtViewState::doubleFromRow(holdings[i - 1], growth->viewState()->columnMapping_.columnIndexMktValue_),
                  PrtViewState::doubleFromRow(holdings[i], growth->viewState()->columnMapping_.columnIndexMktValue_));
    growth->sortHoldingsByColumn("(security)Price", false);
    EXPECT_EQ(growth->viewState()->nameOfRow(holdings.front()), "FIN HOLDINGS");
}

}  // namespace
