/*
 * Runs two kinds of headline list provider controller with a recording delegate in place of a
 * screen. A test builds search parameters, gives them to a controller together with the delegate,
 * asks for data and waits on the delegate's success count before it reads the controller's table
 * model. Requests are counted by name, which tells a dropped request from one that was sent.
 * Loading more is triggered by calling the table callback directly.
 */
#include <gtest/gtest.h>

#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/NewsSearch/F2NewsHeadlineListProviderControllers.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "tests/news/ui/NewsScreenTestSupport.h"

namespace {

// The counters only grow, so controllers that share one screen add to the same totals. Segues are
// ignored.
struct RecordingScreen : F2NewsHeadlineListProviderControllerDelegate {
    void performSegue(const std::shared_ptr<F2Segue>&, bool) override {}
    void providerControllerRefreshSucceededAtDate(F2NewsHeadlineListProviderControllerProtocol&, platform::Date) override { ++succeeded; }
    void providerControllerFailedWithError(F2NewsHeadlineListProviderControllerProtocol&, const platform::Error&) override { ++failed; }
    void providerControllerBeganRequest(F2NewsHeadlineListProviderControllerProtocol&) override { ++began; }
    int succeeded = 0;
    int failed = 0;
    int began = 0;
};

// An empty string sets no keywords at all and leaves the default parameters. That serves both as a
// search with nothing to ask for and as a base for a ticker list.
std::shared_ptr<F2NewsSearchHeadlineListParameters> searchFor(const std::string& keywords) {
    auto search = F2NewsSearchParameters::createWithDefaultParameters();
    if (!keywords.empty()) search->setKeywords({F2ListItem::itemWithName(keywords, keywords)});
    return F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(search);
}

class ProviderControllersTest : public news_ui_test::NewsScreenTest {
protected:
    std::shared_ptr<RecordingScreen> screen_ = std::make_shared<RecordingScreen>();
};

TEST_F(ProviderControllersTest, ThePlainListDropsRequestsWhilePendingAndLeavesAFailedPage) {
    auto empty = F2NewsCommandHeadlineListProviderController::create(model_->provider, searchFor(""), screen_);
    // Without keywords the call ends before anything starts: the delegate hears nothing, no
    // request goes out and the table gets no model.
    empty->requestDataCached(true);
    EXPECT_EQ(screen_->began, 0);
    EXPECT_EQ(listRequestCount("NewsSqrlRequest"), 0u);
    EXPECT_FALSE(empty->tableController()->model());

    auto list = F2NewsCommandHeadlineListProviderController::create(model_->provider, searchFor("Demo"), screen_);
    list->requestDataCached(true);
    // Arrives while the first request is still pending and is dropped, so both the began count and
    // the request count stay at 1.
    list->requestDataCached(true);
    EXPECT_EQ(screen_->began, 1);
    ASSERT_TRUE(waitUntil([&] { return screen_->succeeded == 1; }));
    EXPECT_EQ(listRequestCount("NewsSqrlRequest"), 1u);
    ASSERT_TRUE(list->tableController()->model());
    auto section = list->tableController()->model()->newsSectionForSection(0);
    ASSERT_TRUE(section);
    // A page that failed is not asked for again by scrolling.
    section->setError(platform::Error("failed to request headlines", -1));
    list->tableControllerLoadMoreForSection(*list->tableController(), section, 0);
    EXPECT_FALSE(list->refreshMoreTask());
    // Clearing the error is the only change between the two calls, so the task that now appears
    // shows that the error was what held loading back.
    section->setError(std::nullopt);
    list->tableControllerLoadMoreForSection(*list->tableController(), section, 0);
    EXPECT_TRUE(list->refreshMoreTask());
}

TEST_F(ProviderControllersTest, ATickerListLoadsItsCompaniesThenEachCompanysHeadlinesOnce) {
    auto parameters = searchFor("");
    parameters->searchParameters()->setTickerList(F2PrambleItem::itemWithName(std::string("Demo Tech"), std::string("TL-DEMO-TECH")));
    auto list = F2NewsPrambleItemHeadlineListProviderController::create(model_->provider, nullptr, parameters, screen_);
    // The ticker list set on the parameters passed in is absent from the ones used for the
    // companies.
    EXPECT_FALSE(list->companySearchParameters()->searchParameters()->tickerList());
    list->requestDataCached(true);
    ASSERT_TRUE(waitUntil([&] { return screen_->succeeded == 1; }));
    ASSERT_GE(list->companyData().size(), 3u);
    EXPECT_EQ(listRequestCount("SortedCompanyDataRequest"), 1u);
    // Either request name is accepted for a company's headlines, so the sum is compared. It is
    // taken after the list has loaded, to count only what loading more causes.
    const auto before = listRequestCount("NewsFunctionRequest") + listRequestCount("NewsSqrlRequest");
    auto section = list->tableController()->model()->newsSectionForSection(0);
    ASSERT_TRUE(section);
    list->tableControllerLoadMoreForSection(*list->tableController(), section, 0);
    list->tableControllerLoadMoreForSection(*list->tableController(), section, 0);
    ASSERT_TRUE(waitUntil([&] { return list->companyData()[0]->headlines != nullptr; }));
    // The two calls above cover a load still pending, this one a load already finished. The pump
    // gives a surplus request time to show before the total is compared with before + 1.
    list->tableControllerLoadMoreForSection(*list->tableController(), section, 0);
    harness_->pump();
    EXPECT_EQ(listRequestCount("NewsFunctionRequest") + listRequestCount("NewsSqrlRequest"), before + 1);
}

// A list the ticker-list picker offers (the security-list service's "Major US") has companies too.
TEST_F(ProviderControllersTest, AListOfThePickerHasCompanies) {
    auto parameters = searchFor("");
    parameters->searchParameters()->setTickerList(F2PrambleItem::itemWithName(std::string("Major US"), std::string("IDX:1")));
    auto list = F2NewsPrambleItemHeadlineListProviderController::create(model_->provider, nullptr, parameters, screen_);
    list->requestDataCached(true);
    ASSERT_TRUE(waitUntil([&] { return screen_->succeeded == 1; }));
    EXPECT_FALSE(list->companyData().empty());
}

}  // namespace
