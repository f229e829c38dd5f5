// The overview table: its sections in a fixed order whatever the layout's order, loaded one after
// the other, and the grid section's heights and market-data lock.
#include "tests/industryresearch/app/IndustryResearchAppFixture.h"

#include <json/value.h>

#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/industryresearch/API/Requests/F2QJGridQuery.h"
#include "src/industryresearch/Model/F2QJChapter.h"
#include "src/industryresearch/Model/F2QJGrowth.h"
#include "src/industryresearch/Model/F2QJViewData.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJOverview.h"
#include "src/industryresearch/Model/F2QJPeriod.h"
#include "src/industryresearch/Model/F2QJRegion.h"
#include "src/industryresearch/Model/F2QJSqrl.h"
#include "src/industryresearch/Model/F2QJView.h"
#include "src/industryresearch/Utils/F2QJOfflineDataProvider.h"
#include "src/industryresearch/ui/App/F2QJUserOfflineDataProvider.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewDataSource.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewDataSourceSection.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewChapterSection.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewGridSection.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewSqrlNewsSection.h"
#include "src/industryresearch/ui/ViewControllers/Views/F2QJGridCell.h"
#include "src/tables/F2TableView/F2TableView.h"

namespace {

using industryresearch_app_test::IndustryResearchAppTest;
namespace ui = platform::ui;

std::shared_ptr<F2QJView> annualView(bool withPeerGroup = true, const std::string& viewId = "V1") {
    auto view = F2QJView::create();
    auto annual = F2QJPeriod::initWithPeriodType("A", "Annual");
    annual->setPeriodCount(5);
    auto growth = F2QJGrowth::create();
    growth->addPossibleValue("YOY", "Year on Year");
    view->addViewId(viewId, growth, annual, withPeerGroup ? std::optional<std::string>("P1") : std::nullopt, "STD", "USD", true);
    return view;
}

// An overview closed while its first section's headlines are still asked for: the rest of the
// load waits in that request's callbacks, which end on a worker once the reply is in. They neither
// go on loading the closed overview's grids nor keep its sections, whose cells end on the main
// thread.
TEST_F(IndustryResearchAppTest, AnOverviewClosedWhileItLoadsAsksNothingMoreAndEndsItsCellsOnTheMainThread) {
    auto overview = F2QJOverview::initWithTitle("Overview");
    overview->setView(annualView(true, "V1"), "Valuation");
    overview->setOverviewSqrl(F2QJSqrl::initWithSqrl("QJ OVERVIEW", "Overview"));
    const std::size_t lists = lists_->listRequests().size();
    gateway_->setHoldReplies(true);
    {
        auto table = F2TableView::create(ui::Rect{0, 0, 700, 600});
        auto source = F2QJOverviewDataSource::initWithOverview(overview, F2QJIndustry::initWithIndustryCode("KQAUTO", "Autos"),
                                                               F2QJRegion::initWithRegion(2), table, userContext_);
        table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(source));
        ASSERT_TRUE(waitUntil([&] { return lists_->listRequests().size() > lists; })) << "the headlines are asked for";
        ASSERT_TRUE(source->isLoading());
    }
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitUntil([&] { return isQuiet(); }));
    EXPECT_EQ(requestCount("viewDataRequest"), 0u) << "the closed overview's grid is not loaded";
}

TEST_F(IndustryResearchAppTest, OverviewSectionsComeInAFixedOrder) {
    // Added in another order than shown: grids, a query string, then the overview's own. The two
    // grids ask different questions: with the same one, the second would be answered from the
    // first's stored reply whenever that reply is in before the second grid starts.
    auto overview = F2QJOverview::initWithTitle("Overview");
    overview->setView(annualView(true, "V1"), "Valuation");
    overview->setView(annualView(true, "V2"), "Earnings");
    overview->addSqrl(F2QJSqrl::initWithSqrl("QJ OVW NEWS", "Top News"));
    overview->addChapter(F2QJChapter::initWithChapterId("CH1", "Industry Primer"));
    overview->addChapter(F2QJChapter::initWithChapterId("CH2", "Outlook"));
    auto own = F2QJSqrl::initWithSqrl("QJ OVERVIEW", "Overview");
    own->setMaxHeadlines(1);
    own->setDisplayType("TOGGLER");
    overview->setOverviewSqrl(own);
    auto table = F2TableView::create(ui::Rect{0, 0, 700, 600});
    auto source = F2QJOverviewDataSource::initWithOverview(overview, F2QJIndustry::initWithIndustryCode("KQAUTO", "Autos"),
                                                           F2QJRegion::initWithRegion(2), table, userContext_);
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(source));
    std::vector<std::int32_t> kinds;
    for (std::size_t i = 0; i < source->sections().size(); ++i) kinds.push_back(source->typeOfSection(i));
    EXPECT_EQ(kinds, (std::vector<std::int32_t>{1, 2, 2, 0, 3, 3}));
    EXPECT_EQ(source->typeOfSection(99), 4);
    // Grids in the service's order, not by title.
    EXPECT_EQ(source->titleForHeader(*table, 4), "Valuation");
    EXPECT_EQ(source->titleForHeader(*table, 5), "Earnings");

    // One after the other: the headline lists first, each grid after the one before.
    ASSERT_TRUE(waitUntil([&] { return !source->isLoading(); }));
    ASSERT_TRUE(waitUntil([&] { return requestCount("viewDataRequest") >= 2; }));
    EXPECT_NE(lastRequest("viewDataRequest").find("\"V2\""), std::string::npos);
    const auto news = std::dynamic_pointer_cast<F2QJOverviewSqrlNewsSection>(source->sections()[3]);
    ASSERT_TRUE(news);
    ASSERT_TRUE(waitUntil([&] { return news->numberOfRowsInSection() > 0; }));
    EXPECT_LE(news->numberOfRowsInSection(), 10);
    // Each chapter section shows its chapter once its reply is in.
    ASSERT_TRUE(waitUntil([&] { return requestCount("chaptersRequest") >= 2; }));
    const auto primer = std::dynamic_pointer_cast<F2QJOverviewChapterSection>(source->sections()[1]);
    ASSERT_TRUE(primer);
    ASSERT_TRUE(waitUntil([&] { return !primer->isLoading(); }));
    EXPECT_EQ(primer->chapter()->bits().size(), 2u);
    EXPECT_EQ(primer->numberOfRowsInSection(), 1);
    EXPECT_FLOAT_EQ(primer->heightForRow(*table, 0), 196);
    // A chapter without industry or region sends nothing and does not enter loading.
    auto loose = F2QJOverviewChapterSection::initWithTitle("Loose", "CH1", nullptr, nullptr, 0, nullptr, userContext_);
    loose->loadSectionForce(false, {});
    EXPECT_FALSE(loose->isLoading());
    EXPECT_EQ(loose->numberOfRowsInSection(), 0);

    // The same overview again neither rebuilds nor reloads.
    const auto sections = source->sections();
    source->setOverview(overview);
    EXPECT_EQ(source->sections(), sections);
    EXPECT_FALSE(source->isLoading());
}

TEST_F(IndustryResearchAppTest, AGridAskedWhatWasJustAnsweredShowsTheStoredReply) {
    // The order a loaded machine can give the overview: the first grid's reply is in and stored
    // before a second grid of the same view starts. That grid shows the stored reply without
    // asking; a forced load, or a grid of another view, asks.
    const auto industry = F2QJIndustry::initWithIndustryCode("KQAUTO", "Autos");
    const auto region = F2QJRegion::initWithRegion(2);
    const auto offline = F2QJUserOfflineDataProvider::initWithUserContext(userContext_);
    const auto view = annualView();
    const auto period = view->defaultPeriods()->front();
    const auto peer = view->peerGroupsForPeriod(*period)->front();
    const auto key = F2QJGridQuery::initWithIndustry(industry, region, view, period, peer, view->growthForPeriod(*period, peer),
                                                     view->defaultCurrency(), offline)->offlineDataKey();
    ASSERT_TRUE(key);
    auto first = F2QJOverviewGridSection::initWithTitle("Valuation", view, industry, region, 4, offline, userContext_);
    first->loadSectionForce(false, {});
    ASSERT_TRUE(waitUntil([&] { return offline->fetchStringValueForKey(*key).has_value(); }));
    EXPECT_EQ(requestCount("viewDataRequest"), 1u);

    auto second = F2QJOverviewGridSection::initWithTitle("Earnings", annualView(), industry, region, 5, offline, userContext_);
    second->loadSectionForce(false, {});
    ASSERT_TRUE(waitUntil([&] { return second->dataGrid()->hasDataRows(); }));
    EXPECT_EQ(requestCount("viewDataRequest"), 1u);

    second->loadSectionForce(true, {});
    ASSERT_TRUE(waitUntil([&] { return requestCount("viewDataRequest") == 2; }));
    auto other = F2QJOverviewGridSection::initWithTitle("Earnings", annualView(true, "V2"), industry, region, 5, offline, userContext_);
    other->loadSectionForce(false, {});
    ASSERT_TRUE(waitUntil([&] { return requestCount("viewDataRequest") == 3; }));
    EXPECT_NE(lastRequest("viewDataRequest").find("\"V2\""), std::string::npos);
}

TEST_F(IndustryResearchAppTest, GridSectionHeightsAndTheLockOncePerEpisode) {
    auto table = F2TableView::create(ui::Rect{0, 0, 700, 600});
    auto section = F2QJOverviewGridSection::initWithTitle("Valuation", annualView(), F2QJIndustry::initWithIndustryCode("KQAUTO", "Autos"),
                                                          F2QJRegion::initWithRegion(2), 0, nullptr, userContext_);
    EXPECT_EQ(section->typeOfSection(), 3);
    EXPECT_FLOAT_EQ(section->heightForRow(*table, 0), 200);  // no data yet
    bool loaded = false;
    section->loadSectionForce(false, [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(loaded);
    ASSERT_TRUE(waitUntil([&] { return section->dataGrid()->hasDataRows(); }));
    harness_->pump();
    EXPECT_FLOAT_EQ(section->heightForRow(*table, 0), static_cast<float>(section->dataGrid()->idealSize().height + 1));

    // The lock: told once while the episode lasts, again after a new request; 200 high meanwhile.
    section->didGetGridResponseMarketDataLockRequiredForQuery(nullptr);
    EXPECT_EQ(locks_->status(), 1);
    EXPECT_FLOAT_EQ(section->heightForRow(*table, 0), 200);
    locks_->setStatus(0);
    section->didGetGridResponseMarketDataLockRequiredForQuery(nullptr);
    EXPECT_EQ(locks_->status(), 0);
    section->requestGrid(true);
    EXPECT_FALSE(section->needMarketDataLock());
    section->didGetGridResponseMarketDataLockRequiredForQuery(nullptr);
    EXPECT_EQ(locks_->status(), 1);
    // Offline data never replaces what is on show; live data ends the episode.
    ASSERT_TRUE(section->dataGrid()->hasDataRows());
    section->didGetGridData(nullptr, nullptr, true);
    EXPECT_TRUE(section->dataGrid()->hasDataRows());
    EXPECT_TRUE(section->needMarketDataLock());
    section->didGetGridData(F2QJViewData::initWithJsonValue(Json::Value(Json::objectValue)), nullptr, false);
    EXPECT_FALSE(section->needMarketDataLock());

    // A view without a peer group sends nothing and shows an empty grid.
    ASSERT_TRUE(waitUntil([&] { return requestCount("viewDataRequest") >= 2; }));
    const auto before = requestCount("viewDataRequest");
    auto bare = F2QJOverviewGridSection::initWithTitle("Bare", annualView(false), F2QJIndustry::initWithIndustryCode("KQAUTO", "Autos"),
                                                       F2QJRegion::initWithRegion(2), 0, nullptr, userContext_);
    bare->loadSectionForce(false, {});
    // Requests reach the gateway in order: once a later section's has come, a request of the
    // bare one would have come before it.
    auto asked = F2QJOverviewGridSection::initWithTitle("Asked", annualView(true), F2QJIndustry::initWithIndustryCode("KQAUTO", "Autos"),
                                                        F2QJRegion::initWithRegion(2), 0, nullptr, userContext_);
    asked->loadSectionForce(true, {});
    ASSERT_TRUE(waitUntil([&] { return requestCount("viewDataRequest") > before; }));
    harness_->runUntil([] { return false; }, 0.2);
    EXPECT_EQ(requestCount("viewDataRequest"), before + 1);
    EXPECT_EQ(bare->cell()->grid(), bare->dataGrid());
    EXPECT_FLOAT_EQ(bare->heightForRow(*table, 0), 200);
}

}  // namespace
