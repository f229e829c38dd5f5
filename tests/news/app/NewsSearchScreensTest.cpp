/*
 * Shows the search screens without the modal around them: the results list, the filter table and
 * the save form. A search is given to the list either when it is created or later through
 * setParameters(), and the tests wait until the list or its provider controller holds an answer
 * before they look at rows. A keyword search fills one headline list, while a ticker-list search
 * swaps in a provider controller that keeps headlines per company. The tests also cover a story
 * marked as read outside the screen and a search with no hits.
 */
#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Headlines/F2NewsHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/NewsSearch/F2NewsSaveSearch.h"
#include "src/news/ui/NewsSearch/F2NewsSearchFilterFactory.h"
#include "src/news/ui/NewsSearch/F2NewsSearchHeadlineListViewController.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "tests/news/app/NewsAppTestSupport.h"

namespace news_app_test {
namespace {

class NewsSearchScreensTest : public NewsAppTest {};

// The search list over the gateway's corpus, a search set later, the filter and save screens.
TEST_F(NewsSearchScreensTest, TheSearchListRunsItsSearchAndTheRefineScreensShowTheirRows) {
    auto parameters = F2NewsSearchParameters::createWithDefaultParameters();
    parameters->setKeywords({F2ListItem::itemWithName(std::string("Demo"), std::string("Demo"))});
    // The last argument is the search to start with. It is null here, so the screen can be shown
    // first and proved to send nothing until setParameters() is called.
    auto screen = F2NewsSearchHeadlineListViewController::controllerWithUserContext(userContext_, app_->provider(),
                                                                                   app_->tickerListModel(), nullptr, nullptr);
    screen->setTitle("News Search");
    auto navigation = platform::ui::NavigationController::create(screen);
    // The window is kept because it has to be hidden later, before the filter screen is pictured.
    auto listWindow = harness_->show(navigation);
    harness_->pump();
    EXPECT_EQ(listRequestCount("NewsSqrlRequest"), 0u) << "no search before one is given";
    screen->setParameters(F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(parameters));
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != nullptr; }));
    EXPECT_GE(screen->headlineList()->articleInfoList().size(), 10u);
    // Exactly one: showing the screen sent nothing, and setting the parameters must not run the
    // search twice.
    EXPECT_EQ(listRequestCount("NewsSqrlRequest"), 1u);
    harness_->pump();
    harness_->savePng("news-search-list-phone");

    // A ticker-list search shows the list's companies, each with its headlines as it comes into view.
    auto tickers = F2NewsSearchParameters::createWithDefaultParameters();
    tickers->setTickerList(F2PrambleItem::itemWithName(std::string("Demo Tech"), std::string("TL-DEMO-TECH")));
    screen->setParameters(F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(tickers));
    // The kind of search decides the kind of provider controller, so it is fetched after the new
    // parameters are set. The cast is checked here first, which is what allows the static cast on
    // the next line.
    ASSERT_TRUE(std::dynamic_pointer_cast<F2NewsPrambleItemHeadlineListProviderController>(screen->providerController()));
    auto companies = std::static_pointer_cast<F2NewsPrambleItemHeadlineListProviderController>(screen->providerController());
    ASSERT_TRUE(waitUntil([&] { return !companies->companyData().empty(); }));
    // A company is listed before its headlines, which stay null until they are loaded. The pump
    // inside the condition keeps the table laying out its rows, and a row coming into view is what
    // starts the load.
    ASSERT_TRUE(waitUntil([&] {
        harness_->pump();
        return companies->companyData()[0]->headlines != nullptr;
    }));
    harness_->pump();
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Demo Machines Corp")));
    harness_->savePng("news-search-ticker-list-phone");

    auto apply = platform::ui::BarButtonItem::create("Apply");
    // The filter works on a copy, so changes made in its table do not reach the parameters held by
    // this test.
    auto filter = F2TableViewController::create(userContext_, F2NewsSearchFilterFactory::tableForNSEWithParameters(parameters->copy(), apply));
    listWindow->setHidden(true);  // one screen per picture
    auto filterWindow = harness_->show(platform::ui::NavigationController::create(filter));
    harness_->pump();
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Major Only")));
    harness_->savePng("news-search-filter-phone");

    auto save = std::make_shared<F2NewsSaveSearchViewController>(userContext_, F2NewsSaveSearchViewStyleSave);
    // The name is given before the screen is shown, so that the form already has it when the
    // picture is taken.
    save->setSavedSearchName("Demo");
    filterWindow->setHidden(true);
    harness_->show(platform::ui::NavigationController::create(save));
    harness_->pump();
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Save As:")));
    harness_->savePng("news-save-search-phone");
}

// A ticker-list search greys a company headline as soon as the story is read elsewhere.
TEST_F(NewsSearchScreensTest, ATickerListSearchShowsAStoryReadElsewhereAsRead) {
    auto tickers = F2NewsSearchParameters::createWithDefaultParameters();
    tickers->setTickerList(F2PrambleItem::itemWithName(std::string("Demo Tech"), std::string("TL-DEMO-TECH")));
    // Here the search is passed at creation, so showing the screen is enough to run it and
    // setParameters() is not needed.
    auto screen = F2NewsSearchHeadlineListViewController::controllerWithUserContext(
        userContext_, app_->provider(), app_->tickerListModel(), nullptr,
        F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(tickers));
    harness_->show(platform::ui::NavigationController::create(screen));
    harness_->pump();
    ASSERT_TRUE(std::dynamic_pointer_cast<F2NewsPrambleItemHeadlineListProviderController>(screen->providerController()));
    auto companies = std::static_pointer_cast<F2NewsPrambleItemHeadlineListProviderController>(screen->providerController());
    ASSERT_TRUE(waitUntil([&] {
        harness_->pump();
        // The order matters: the list of companies is empty at first, and element 0 may be read
        // only once the first half has passed.
        return !companies->companyData().empty() && companies->companyData()[0]->headlines != nullptr;
    }));
    harness_->runUntil([] { return false; }, 0.5);  // every company's headlines in
    const auto& headlines = companies->companyData()[0]->headlines->articleInfoList();
    ASSERT_FALSE(headlines.empty());
    const auto story = headlines[0]->header();
    // The story has to start unread, or marking it would change nothing and the colours could not
    // differ.
    ASSERT_FALSE(story->isRead());
    // Finds the label anew at each call, by its headline text, because the row may be rebuilt
    // between the two readings and a kept label could then be stale.
    const auto headlineColour = [&] {
        return harness_->require<platform::ui::Label>(testing_support::ViewQuery::text(story->headline()))->textColor();
    };
    const auto unreadColour = headlineColour();
    // The mark goes through the provider, by the story's link, and the screen is not told
    // directly. It has to notice the change by itself and recolour the row by the next pump.
    app_->provider()->setStoryWithSuidAsRead(story->link());
    harness_->pump();
    // Compares the two readings with each other and names no colour, so a change of theme does not
    // break the test.
    EXPECT_NE(headlineColour(), unreadColour);
}

// A search that finds nothing is an empty table: no message of its own, the overlay gone and the
// refresh counted as done.
TEST_F(NewsSearchScreensTest, ASearchThatFindsNothingIsAnEmptyList) {
    auto parameters = F2NewsSearchParameters::createWithDefaultParameters();
    parameters->setKeywords({F2ListItem::itemWithName(std::string("Qxzzyv"), std::string("Qxzzyv"))});
    auto screen = F2NewsSearchHeadlineListViewController::controllerWithUserContext(
        userContext_, app_->provider(), app_->tickerListModel(), nullptr,
        F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(parameters));
    harness_->show(platform::ui::NavigationController::create(screen));
    // A null list means that no answer has come yet, while a search without hits gives a list that
    // exists and is empty. Waiting for the object therefore works here too, where waiting for
    // headlines would not end.
    ASSERT_TRUE(waitUntil([&] { return screen->headlineList() != nullptr; }));
    harness_->pump();
    EXPECT_TRUE(screen->headlineList()->articleInfoList().empty());
    // Finding nothing is not a failure, so the refresh must count as done. The two texts below are
    // looked for to make sure that neither an empty-result message nor the loading overlay is left
    // on screen.
    EXPECT_TRUE(screen->lastRefreshSucceeded());
    EXPECT_FALSE(harness_->find(testing_support::ViewQuery::text("No results found")));
    EXPECT_FALSE(harness_->find(testing_support::ViewQuery::text("Loading Headlines...")));
}

}  // namespace
}  // namespace news_app_test
