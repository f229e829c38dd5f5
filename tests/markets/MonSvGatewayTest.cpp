#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Value.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datagrid/marketview/F2MarketViewData.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/markets/MonSv/F2MonSvComponentService.h"
#include "src/markets/MonSv/F2MonSvComponentServiceDelegate.h"
#include "src/markets/MonSv/F2MonSvComponentsRequest.h"
#include "src/markets/MonSv/F2MonSvCore.h"
#include "src/markets/MonSv/F2MonSvCoreDelegate.h"
#include "src/markets/MonSv/F2MonSvCoreService.h"
#include "src/markets/MonSv/F2MonSvCoreServiceDelegate.h"
#include "src/markets/MonSv/F2MonSvGridDetailsRequest.h"
#include "src/markets/MonSv/F2MonSvLayoutDetailsRequest.h"
#include "src/markets/MonSv/F2MonSvLayoutsRequest.h"
#include "src/markets/MonSv/F2MonSvOptionDefList.h"
#include "testing/gateway/markets/MonitorServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using platform::Value;
using transport_test::waitFor;
using Script = testgateway::MonitorServices::Script;

std::string body(F2ServiceRequest& request) { return platform::JsonSerialization::write(request.requestDictionary()); }

TEST(MonSvRequestsTest, BodiesAsTheServiceReadsThem) {
    auto components = [](std::optional<std::string> security) {
        auto r = F2MonSvComponentsRequest::create();
        r->prepareLayoutsRequestWithSecurity(security);
        return body(*r);
    };
    EXPECT_EQ(components(std::nullopt), R"({"componentsRequest":{"capabilities":["SOVR"]}})");
    EXPECT_EQ(components(""), components(std::nullopt));
    EXPECT_EQ(components("IBM US"), R"({"componentsRequest":{"capabilities":["SOVR"],"security":"IBM US"}})");

    auto layouts = F2MonSvLayoutsRequest::create();
    layouts->prepareLayoutsRequest("WCDS", "");
    EXPECT_EQ(body(*layouts), R"({"layoutsRequest":{"componentId":"WCDS","gridFormat":{"gridDataType":"VIEWDATA"},"security":""}})");
    auto details = F2MonSvLayoutDetailsRequest::create();
    details->prepareLayoutDetailsRequest("WCDS", "WCDS_EMEA", std::nullopt);
    EXPECT_EQ(body(*details), R"({"layoutDetailsRequest":{"componentId":"WCDS","gridFormat":{"gridDataType":"VIEWDATA"},"layoutId":"WCDS_EMEA"}})");

    const std::vector<F2MonSvOption> options{F2MonSvOption("period", F2MonSvOptionValueTypeString, {Value("1W")}),
                                             F2MonSvOption("typeless", F2MonSvOptionValueTypeNone, {Value(1)})};
    auto grid = [&](std::optional<std::string> subscription, bool autoRefresh, const std::vector<F2MonSvOption>& with) {
        auto r = F2MonSvGridDetailsRequest::create();
        r->prepareGridDetailsRequest("WCDS", "L", "G", with, subscription, std::nullopt, autoRefresh);
        return r;
    };
    EXPECT_EQ(body(*grid(std::nullopt, true, {})),
              R"({"gridDetailsRequest":{"componentId":"WCDS","fromAutoRefresh":true,"gridFormat":{"gridDataType":"VIEWDATA"},)"
              R"("gridInfo":[{"gridId":"G"}],"layoutId":"L","optionList":{"options":[]}}})");
    EXPECT_NE(body(*grid("S1", false, options)).find(R"("gridInfo":[{"gridId":"G","subscriptionId":"S1"}])"), std::string::npos);
    EXPECT_NE(body(*grid(std::nullopt, false, options)).find(R"("options":[{"optionId":"period","value":{"stringValue":["1W"]}}])"),
              std::string::npos);  // the option without a value type is left out
    EXPECT_NE(grid(std::nullopt, true, {})->requestKey(), grid(std::nullopt, false, {})->requestKey());
}

class CoreRecorder : public F2MonSvCoreDelegate {
public:
    void didGetLayoutsWithGridData(const std::shared_ptr<F2MarketViewData>& data, const std::optional<std::string>& gridID,
                                   const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options,
                                   platform::Date) override {
        check();
        add("layouts " + gridID.value_or("-") + " " + gridName.value_or("-") + " " + std::to_string(options.size()) + rows(data));
    }
    void didNotGetLayouts() override { check(), add("no layouts"); }
    void didGetLayoutDetailsWithGridData(const std::shared_ptr<F2MarketViewData>& data, const std::optional<std::string>& gridID,
                                         const std::optional<std::string>&, const std::vector<F2MonSvOption>&, platform::Date) override {
        check();
        add("layout " + gridID.value_or("-") + rows(data));
    }
    void didNotGetLayoutDetails() override { check(), add("no layout"); }
    void didGetGridData(const std::shared_ptr<F2MarketViewData>& data, const std::string& gridID, const std::optional<std::string>&,
                        const std::vector<F2MonSvOption>&, platform::Date) override {
        check();
        add("grid " + gridID + rows(data));
    }
    void didNotGetGridData(const std::string& gridID) override { check(), add("no grid " + gridID); }

    std::vector<std::string> lines;
    bool offMain = false;

private:
    static std::string rows(const std::shared_ptr<F2MarketViewData>& data) {
        return data ? " rows " + std::to_string(data->dataRows()) : "";
    }
    void check() { offMain |= !platform::isMainThread(); }
    void add(std::string line) { lines.push_back(std::move(line)); }
};

class ComponentRecorder : public F2MonSvComponentServiceDelegate {
public:
    void didGetComponentsReponse(const Value& components) override {
        std::lock_guard guard(mutex);
        lines.push_back("components " + std::to_string(components["components"].size()));
    }
    void didEncounterError(const std::string& message, int code) override {
        std::lock_guard guard(mutex);
        lines.push_back(message + " " + std::to_string(code));
    }
    std::vector<std::string> snapshot() {
        std::lock_guard guard(mutex);
        return lines;
    }
    std::mutex mutex;  // guards lines (the live answer comes on a background queue)
    std::vector<std::string> lines;
};

class MonSvGatewayTest : public transport_test::GatewayScenario {
protected:
    static constexpr std::int64_t kOwner = 3380;
    void SetUp() override {
        GatewayScenario::SetUp();
        services_ = testgateway::MonitorServices::install(*gateway_);
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        ASSERT_TRUE(login());
        requester_ = F2DataRequester::create(transport_, owner_);
    }
    void TearDown() override {
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        requester_.reset();
        owner_.reset();
        GatewayScenario::TearDown();
    }
    std::shared_ptr<F2MonSvCore> core(const std::shared_ptr<CoreRecorder>& recorder, const std::string& component) {
        return F2MonSvCore::create(requester_, F2MarketViewData::maker(), recorder, component, std::nullopt);
    }
    bool heard(const CoreRecorder& recorder, std::size_t count) {
        return waitFor([&] { return recorder.lines.size() >= count; });
    }

    std::shared_ptr<testgateway::MonitorServices> services_;
    std::shared_ptr<KXATarvoManager> owner_;
    std::shared_ptr<F2DataRequester> requester_;
};

TEST_F(MonSvGatewayTest, LayoutsThenGridsOnTheMainThreadInOrder) {
    auto recorder = std::make_shared<CoreRecorder>();
    auto wcds = core(recorder, "WCDS");
    wcds->requestLayouts();
    ASSERT_TRUE(heard(*recorder, 1));
    EXPECT_EQ(recorder->lines[0], "layouts WCDS_AMER_CORP Corporates 2 rows 7");
    EXPECT_TRUE(wcds->hasLayouts());
    EXPECT_EQ(wcds->currentLayoutID(), "WCDS_AMER");
    EXPECT_EQ(wcds->layoutNameForID("WCDS_FIN"), "Financials");  // two levels down
    EXPECT_EQ(wcds->layouts().size(), 2u);
    ASSERT_TRUE(wcds->optionDefs());
    EXPECT_TRUE(F2MonSvOptionDef::isBooleanSwitchOptionDef(*wcds->optionDefs()->optionDefWithOptionID("movers_mode")));
    auto options = wcds->currentLayoutOptions();
    EXPECT_TRUE(wcds->gridDataWithGridID("WCDS_AMER_CORP", options));  // the initial grid is cached

    options[1] = *wcds->optionDefs()->optionDefWithOptionID("period")->optionWithItemID("1W");
    // Two requests in flight are two transactions, answered in whatever order the server likes:
    // each answer is waited for before the next is asked.
    wcds->requestGrid("WCDS_AMER_SOV", options, true);
    ASSERT_TRUE(heard(*recorder, 2));
    EXPECT_EQ(recorder->lines[1], "grid WCDS_AMER_SOV rows 4");
    wcds->requestLayoutDetails("WCDS_EMEA");
    ASSERT_TRUE(heard(*recorder, 3));
    EXPECT_EQ(recorder->lines[2], "layout WCDS_EMEA_CORP rows 3");
    EXPECT_FALSE(recorder->offMain);
    auto grids = services_->requestsOfKind("gridDetails");
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_NE(grids[0].find(R"("fromAutoRefresh":false)"), std::string::npos);
    EXPECT_NE(grids[0].find(R"("stringValue":["1W"])"), std::string::npos);

    // A later layouts answer keeps the layout the user chose.
    wcds->requestLayouts();
    ASSERT_TRUE(heard(*recorder, 4));
    EXPECT_EQ(wcds->currentLayoutID(), "WCDS_EMEA");
}

TEST_F(MonSvGatewayTest, AnOvertakenGridAnswerIsDroppedAndADuplicateIsNotSent) {
    auto recorder = std::make_shared<CoreRecorder>();
    auto wcds = core(recorder, "WCDS");
    wcds->requestLayouts();
    ASSERT_TRUE(heard(*recorder, 1));
    const auto options = wcds->currentLayoutOptions();
    // The first grid's answer waits on the server while the second is answered at once.
    services_->setDelay("gridDetails", 2);
    wcds->requestGrid("WCDS_AMER_SOV", options, false);
    wcds->requestGrid("WCDS_AMER_SOV", options, false);  // the same request in flight: not sent again
    ASSERT_TRUE(waitFor([&] { return services_->requestsOfKind("gridDetails").size() == 1; }));
    services_->setDelay("gridDetails", 0);
    wcds->requestGrid("WCDS_AMER_IDX", options, false);
    ASSERT_TRUE(heard(*recorder, 2));
    EXPECT_EQ(recorder->lines, (std::vector<std::string>{"layouts WCDS_AMER_CORP Corporates 2 rows 7", "grid WCDS_AMER_IDX rows 2"}));
    EXPECT_EQ(countLines("Dropped GridDetails request "), 0u) << "the second answer came first";
    // The first answer comes last and is dropped: the screen shows the grid asked last.
    EXPECT_TRUE(waitForLines("Dropped GridDetails request "));
    EXPECT_EQ(recorder->lines.size(), 2u);
    EXPECT_EQ(countLines("ignored grid details request: "), 1u);
    EXPECT_EQ(countLines("Cleared inflight GridDetails request "), 1u);
    EXPECT_NE(services_->requestsOfKind("gridDetails")[0].find(R"("fromAutoRefresh":true)"), std::string::npos);
}

TEST_F(MonSvGatewayTest, FailuresAndForeignAnswersReachTheScreenAsDidNotGet) {
    auto recorder = std::make_shared<CoreRecorder>();
    auto sovr = core(recorder, "SOVR");
    services_->setScript("layouts", Script::NoReplyKey);
    sovr->requestLayouts();
    ASSERT_TRUE(heard(*recorder, 1));
    EXPECT_EQ(recorder->lines[0], "no layouts");
    EXPECT_FALSE(sovr->hasLayouts());
    // Without a current layout every grid answer is dropped.
    sovr->requestGrid("SOVR_EM", {}, true);
    services_->setScript("layouts", Script::Normal);
    sovr->requestLayouts();
    ASSERT_TRUE(heard(*recorder, 2));
    EXPECT_EQ(recorder->lines[1].rfind("layouts SOVR_EUROPE", 0), 0u);
    auto history = sovr->currentLayoutOptions();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].JSONSafeValues()[0].stringValue(), "2014-03-05+14:30");

    // A layout answer overtaken by a later choice is logged and dropped.
    gateway_->setHoldReplies(true);
    sovr->requestLayoutDetails("SOVR_MAIN");
    sovr->requestLayoutDetails("SOVR_OTHER");
    ASSERT_TRUE(waitFor([&] { return services_->requestsOfKind("layoutDetails").size() == 2; }));
    gateway_->setHoldReplies(false);
    EXPECT_TRUE(waitForLines("Ignored unexpected layoutDetailsResponse, expected SOVR_OTHER and got SOVR_MAIN"));
    ASSERT_TRUE(heard(*recorder, 3));
    EXPECT_EQ(recorder->lines[2], "no layout");  // the unknown layout's error reply
    recorder->lines.pop_back();

    services_->setScript("gridDetails", Script::Error);
    sovr->requestLayoutDetails("SOVR_MAIN");
    ASSERT_TRUE(heard(*recorder, 3));
    recorder->lines.pop_back();
    sovr->requestGrid("SOVR_EM", history, true);
    ASSERT_TRUE(heard(*recorder, 3));
    EXPECT_EQ(recorder->lines[2], "no grid SOVR_EM");
    services_->setScript("gridDetails", Script::Normal);
    sovr->requestGrid("SOVR_EM", history, true);
    ASSERT_TRUE(heard(*recorder, 4));
    EXPECT_EQ(recorder->lines[3], "grid SOVR_EM rows 3");
    EXPECT_NE(services_->requestsOfKind("gridDetails").back().find(R"("dateValue":["2014-03-05+14:30"])"), std::string::npos);
}

TEST_F(MonSvGatewayTest, ComponentsStoredThenLiveAndForcedLiveOnly) {
    auto recorder = std::make_shared<ComponentRecorder>();
    auto service = F2MonSvComponentService::create(requester_, recorder);
    service->requestComponents(false);
    ASSERT_TRUE(waitFor([&] { return recorder->snapshot().size() == 1; }));
    EXPECT_EQ(recorder->snapshot()[0], "components 5");  // three groups, the empty one, and the orphan

    auto again = std::make_shared<ComponentRecorder>();
    auto second = F2MonSvComponentService::create(F2DataRequester::create(transport_, owner_), again);
    second->requestComponents(false);
    ASSERT_FALSE(again->snapshot().empty());  // the stored answer, at once (inside the call)
    EXPECT_EQ(again->snapshot()[0], "components 5");
    ASSERT_TRUE(waitFor([&] { return again->snapshot().size() == 2; }));

    auto forced = std::make_shared<ComponentRecorder>();
    auto third = F2MonSvComponentService::create(F2DataRequester::create(transport_, owner_), forced);
    services_->setScript("components", Script::Error);
    third->requestComponents(true);  // no stored answer: only the live failure comes
    ASSERT_TRUE(waitFor([&] { return forced->snapshot().size() == 1; }));
    EXPECT_EQ(forced->snapshot()[0], "Could not obtain components 0");
}

TEST(MonSvCoreCacheTest, KeepsTheNewestFourAndReplacesInPlace) {
    auto core = F2MonSvCore::create(nullptr, nullptr, {}, "WCDS", std::nullopt);
    const std::vector<F2MonSvOption> options{F2MonSvOption("period", F2MonSvOptionValueTypeString, {Value("1D")})};
    auto grid = [](const std::string& id) {
        auto g = std::make_shared<GridDetails>();
        g->gridID = id;
        return std::shared_ptr<const GridDetails>(g);
    };
    for (int i = 0; i < 6; ++i) core->addGridToCache({grid("G" + std::to_string(i))}, "L", options, false);
    auto ids = [&] {
        std::string out;
        for (const auto& entry : core->cachedGrids()) out += entry.grid->gridID + " ";
        return out;
    };
    EXPECT_EQ(ids(), "G2 G3 G4 G5 ");
    auto fresh = grid("G3");
    core->addGridToCache({fresh}, "L", options, false);
    EXPECT_EQ(ids(), "G2 G3 G4 G5 ");
    const std::vector<F2MonSvOption> sameValues{F2MonSvOption("period", F2MonSvOptionValueTypeString, {Value("1D")})};
    EXPECT_EQ(core->gridFromCacheWithGridID("G3", "L", sameValues), fresh);
    const std::vector<F2MonSvOption> other{F2MonSvOption("period", F2MonSvOptionValueTypeString, {Value("1W")})};
    EXPECT_EQ(core->gridFromCacheWithGridID("G3", "L", other), nullptr);
    EXPECT_EQ(core->gridFromCacheWithGridID("G3", "M", sameValues), nullptr);
    core->addGridToCache({grid("X")}, std::nullopt, options, true);  // no layout: nothing
    EXPECT_EQ(ids(), "G2 G3 G4 G5 ");
}

TEST(MonSvCoreCacheTest, TreesKeepOnlyValidNodesAndSearchDepthFirst) {
    auto layouts = F2MonSvCore::processLayouts(platform::JsonSerialization::parse(R"([
        {"layoutId":"A","name":"A","layouts":[{"layoutId":"A1","name":"A1"},{"layoutId":"A2"}]},
        {"layoutId":"B","name":"B","layouts":[{"layoutId":"X","name":"first X"}]},
        {"layoutId":"X","name":"second X"}])"));
    ASSERT_EQ(layouts.size(), 2u);  // A went with its child that lacks a name
    EXPECT_EQ(F2MonSvTreeNode::nodeWithID("X", layouts)->name(), "first X");
    auto grids = F2MonSvCore::processGrids(platform::JsonSerialization::parse(R"([
        {"gridId":"G","name":"G","grids":[{"name":"no id"},{"gridId":"G1","name":"G1","grids":[{"gridId":"G11","name":"deep"}]}]}])"));
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_EQ(grids[0]->children().size(), 1u);
    EXPECT_EQ(F2MonSvTreeNode::nodeWithID("G11", grids)->name(), "deep");
    EXPECT_FALSE(F2MonSvCore::processLayoutDetails(platform::JsonSerialization::parse(R"({"grids":[]})")).has_value());
}

TEST_F(MonSvGatewayTest, AGridAskedAgainBeforeItsAnswerIsShownWhenItComes) {
    // A, then B, then A again before either answer (a quick tap back): the second A is not sent,
    // and the first A's answer is the one the screen waits for; B's answer is the overtaken one.
    auto recorder = std::make_shared<CoreRecorder>();
    auto wcds = core(recorder, "WCDS");
    wcds->requestLayouts();
    ASSERT_TRUE(heard(*recorder, 1));
    const auto options = wcds->currentLayoutOptions();
    gateway_->setHoldReplies(true);
    wcds->requestGrid("WCDS_AMER_SOV", options, false);
    wcds->requestGrid("WCDS_AMER_IDX", options, false);
    wcds->requestGrid("WCDS_AMER_SOV", options, false);
    ASSERT_TRUE(waitFor([&] { return services_->requestsOfKind("gridDetails").size() == 2; }));
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(heard(*recorder, 2));
    EXPECT_EQ(recorder->lines[1], "grid WCDS_AMER_SOV rows 4");
    EXPECT_TRUE(waitForLines("Dropped GridDetails request "));  // B's answer, whenever it came
    EXPECT_EQ(recorder->lines.size(), 2u);
    EXPECT_EQ(countLines("ignored grid details request: "), 1u);
    EXPECT_EQ(services_->requestsOfKind("gridDetails").size(), 2u);
}

// Every outcome of the request client, as it tells them (from the requester's thread).
class ServiceRecorder : public F2MonSvCoreServiceDelegate {
public:
    void didGetLayoutsReponse(const Value&, const std::string& componentID, platform::Date) override { add("layouts " + componentID); }
    void didGetLayoutDetailsResponse(const Value&, const std::string& layoutID, platform::Date) override { add("layout " + layoutID); }
    void didGetGridDetailsReponse(const Value&, const std::string& gridID, const std::string&, const std::vector<F2MonSvOption>&,
                                  platform::Date) override {
        add("grid " + gridID);
    }
    void didNotGetLayoutsResponse() override { add("no layouts"); }
    void didNotGetLayoutDetailsResponse() override { add("no layout"); }
    void didNotGetGridDetailsResponse(const std::string& gridID) override { add("no grid " + gridID); }
    void didEncounterError(const std::string& message, int code) override { add(message + " " + std::to_string(code)); }
    std::vector<std::string> snapshot() {
        std::lock_guard guard(mutex);
        return lines;
    }

private:
    void add(std::string line) {
        std::lock_guard guard(mutex);
        lines.push_back(std::move(line));
    }
    std::mutex mutex;  // guards lines
    std::vector<std::string> lines;
};

TEST_F(MonSvGatewayTest, TheClientTellsEachFailureWithItsText) {
    struct Case {
        const char* kind;
        Script script;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        // A reply without its key is no success: the requester fails it with code 0.
        {"layouts", Script::NoReplyKey, {"no layouts", "Could not obtain layouts 0"}},
        {"layoutDetails", Script::NoReplyKey, {"no layout", "Could not obtain layout details 0"}},
        {"gridDetails", Script::NoReplyKey, {"no grid WCDS_AMER_SOV", "Could not obtain grid details 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        services_->setScript(c.kind, c.script);
        auto recorder = std::make_shared<ServiceRecorder>();
        auto service = F2MonSvCoreService::create(F2DataRequester::create(transport_, owner_), recorder);
        const std::string kind = c.kind;
        if (kind == "layouts") service->requestLayoutsForComponent("WCDS", std::nullopt);
        if (kind == "layoutDetails") service->requestLayoutDetails("WCDS_AMER", "WCDS", std::nullopt);
        if (kind == "gridDetails") service->requestGridDetails("WCDS_AMER_SOV", std::nullopt, "WCDS", "WCDS_AMER", {}, std::nullopt, false);
        ASSERT_TRUE(waitFor([&] { return recorder->snapshot().size() >= 2; }));
        EXPECT_EQ(recorder->snapshot(), c.heard);
        services_->setScript(c.kind, Script::Normal);
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
    }
}

TEST_F(MonSvGatewayTest, ALayoutsRequestLikeOneOutIsNeitherSentNorAnswered) {
    auto recorder = std::make_shared<ServiceRecorder>();
    auto service = F2MonSvCoreService::create(F2DataRequester::create(transport_, owner_), recorder);
    gateway_->setHoldReplies(true);
    service->requestLayoutsForComponent("WCDS", std::nullopt);
    service->requestLayoutsForComponent("WCDS", std::nullopt);
    ASSERT_TRUE(waitFor([&] { return services_->requestsOfKind("layouts").size() == 1; }));
    EXPECT_TRUE(waitForLines("ignored Layouts request: "));
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitFor([&] { return !recorder->snapshot().empty(); }));
    EXPECT_EQ(recorder->snapshot(), (std::vector<std::string>{"layouts WCDS"}));
    EXPECT_EQ(services_->requestsOfKind("layouts").size(), 1u);
}

}  // namespace
